#pragma once
// The batch tool as a process: its arguments through the shell, and what it
// writes (standard output and error together) with its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sueldara::batch {

inline std::string runProgram(const std::string& args, int& status, const char* redirect = "2>&1") {
    const std::string command = std::string(SUELDARA_RECIBO) + " " + args + " " + redirect;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    status = WEXITSTATUS(pclose(pipe));
    return out;
}

}  // namespace sueldara::batch
