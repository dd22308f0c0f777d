#pragma once
// The batch tool as a process, started without a shell: its arguments as they
// are, its three standard streams as pipes (or standard output to a file, or
// standard input from a pseudo-terminal), what it wrote on each and its exit
// status. The one way every test of the program runs it.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace sueldara::batch {

// The program as a process with its three standard streams as pipes.
class Program {
public:
    // With terminal set, standard input is a pseudo-terminal instead of a pipe;
    // with outputTerminal, standard output and error are one.
    explicit Program(std::vector<std::string> args, const char* stdoutPath = nullptr, bool terminal = false,
                     bool outputTerminal = false)
        : terminal_(terminal) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (terminal) {
            close(in[1]);
            in[1] = posix_openpt(O_RDWR | O_NOCTTY);
            if (in[1] < 0 || grantpt(in[1]) != 0 || unlockpt(in[1]) != 0) throw std::runtime_error("pty");
            terminalPath_ = ptsname(in[1]);
            posix_spawn_file_actions_addopen(&actions, 0, terminalPath_.c_str(), O_RDWR | O_NOCTTY, 0);
        } else {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        }
        std::string outputTerminalPath;
        int outputMaster = -1;
        if (outputTerminal) {
            outputMaster = posix_openpt(O_RDWR | O_NOCTTY);
            if (outputMaster < 0 || grantpt(outputMaster) != 0 || unlockpt(outputMaster) != 0)
                throw std::runtime_error("pty");
            outputTerminalPath = ptsname(outputMaster);
            posix_spawn_file_actions_addopen(&actions, 1, outputTerminalPath.c_str(), O_RDWR | O_NOCTTY, 0);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        } else {
            if (stdoutPath) posix_spawn_file_actions_addopen(&actions, 1, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            else posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        }
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        args.insert(args.begin(), SUELDARA_RECIBO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (const int e = posix_spawn(&pid_, SUELDARA_RECIBO, &actions, nullptr, argv.data(), environ); e != 0) {
            throw std::runtime_error(std::string("spawn: ") + strerror(e));
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        if (outputMaster >= 0) {
            // What the terminal shows is read as standard output; the pipe is
            // left with nothing to say.
            close(out_);
            out_ = outputMaster;
        }
    }
    ~Program() {
        closeInput();
        if (pid_ > 0) finish();
        close(out_);
        close(err_);
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(in_, bytes.data(), bytes.size());
            if (n <= 0) return;  // the program is gone
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // Standard output up to its next newline, waiting at most timeout; empty
    // when no whole line came.
    std::string readLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto nl = stdout_.find('\n'); nl != std::string::npos) {
                std::string line = stdout_.substr(0, nl);
                stdout_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return {};
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return {};
            stdout_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Closes the input, collects both outputs and returns the exit status. A
    // terminal stays open until the program has ended, as a hung-up terminal
    // is not the end of its input.
    int finish() {
        if (!terminal_) closeInput();
        bool outOpen = true, errOpen = true;
        while (outOpen || errOpen) {
            pollfd fds[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
            if (poll(fds, 2, 30000) <= 0) break;
            char buffer[4096];
            if (fds[0].revents) {
                const ssize_t n = read(out_, buffer, sizeof buffer);
                if (n <= 0) outOpen = false;
                else stdout_.append(buffer, static_cast<std::size_t>(n));
            }
            if (fds[1].revents) {
                const ssize_t n = read(err_, buffer, sizeof buffer);
                if (n <= 0) errOpen = false;
                else stderr_.append(buffer, static_cast<std::size_t>(n));
            }
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& output() const { return stdout_; }
    const std::string& errors() const { return stderr_; }

private:
    bool terminal_;
    std::string terminalPath_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string stdout_, stderr_;
};

struct Ended {
    int status;
    std::string out, err;
};

inline Ended runTool(std::vector<std::string> args, const std::string& input = {}, const char* stdoutPath = nullptr) {
    Program p(std::move(args), stdoutPath);
    p.write(input);
    const int status = p.finish();
    return {status, p.output(), p.errors()};
}


// The program with its standard output and error on a terminal: what the
// terminal showed is the output.
inline Ended runOnATerminal(std::vector<std::string> args) {
    Program p(std::move(args), nullptr, false, true);
    const int status = p.finish();
    return {status, p.output(), p.errors()};
}

// The text of a file, to give the program as its standard input.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace sueldara::batch
