#include "requests/request_splitter.h"

#include <cstring>

namespace sueldara::batch {

namespace {

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// A request ends at the end of the line where its brackets close. While one is
// open, lines are added to it; a line that starts with "{" in its first column
// starts a new request instead (a pretty-printed request indents its inner
// lines), so a broken line cannot swallow the requests after it. A JSON text
// never holds a raw newline inside a string, so a line that ends inside one
// ends its request there, broken.

void RequestSplitter::feed(std::string_view bytes) { input_ = bytes; }

void RequestSplitter::finish() { finished_ = true; }

void RequestSplitter::resetScan() { depth_ = 0; }

RequestSplitter::LineEnd RequestSplitter::scan(std::string_view line) {
    // Most bytes of a request lie inside strings, so a string is crossed by
    // searching for its closing quote. A quote is escaped when an odd run of
    // backslashes stands before it.
    const char* const p = line.data();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = p[i++];
        if (c == '"') {
            for (;;) {
                const void* quote = std::memchr(p + i, '"', n - i);
                if (!quote) return LineEnd::broken;
                const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(quote) - p);
                std::size_t run = at;
                while (run > i && p[run - 1] == '\\') --run;
                i = at + 1;
                if ((at - run) % 2 == 0) break;
            }
        } else if (c == '{' || c == '[') {
            ++depth_;
        } else if (c == '}' || c == ']') {
            --depth_;
        }
    }
    return depth_ > 0 ? LineEnd::open : LineEnd::complete;
}

std::optional<RequestPiece> RequestSplitter::takeHeld() {
    given_ = std::move(held_);
    held_.clear();
    if (!given_.empty() && given_.back() == '\n') given_.pop_back();
    lineStart_ = 0;
    RequestPiece piece{given_, start_, false};
    start_ = 0;
    return piece;
}

std::optional<RequestPiece> RequestSplitter::tooLong() {
    RequestPiece piece{{}, start_ != 0 ? start_ : line_, true};
    held_.clear();
    lineStart_ = 0;
    start_ = 0;
    skipping_ = true;
    return piece;
}

std::optional<RequestPiece> RequestSplitter::next() {
    given_.clear();
    for (;;) {
        if (skipping_) {
            const auto nl = input_.find('\n');
            if (nl == std::string_view::npos) {
                input_ = {};
                return std::nullopt;
            }
            input_.remove_prefix(nl + 1);
            ++line_;
            skipping_ = false;
            continue;
        }
        // A new line starting with "{" while a request is open: the open one
        // ends before it.
        if (start_ != 0 && lineStart_ == held_.size() && !input_.empty() && input_.front() == '{') {
            return takeHeld();
        }

        // One whole line: a view into the input when nothing is held, else
        // the tail of the held bytes.
        std::string_view line;
        bool last = false;
        const long number = line_;
        const auto nl = input_.find('\n');
        if (nl == std::string_view::npos) {
            if (!input_.empty() && held_.size() + input_.size() > maxBytes_) return tooLong();
            held_.append(input_);
            input_ = {};
            if (!finished_ || held_.empty()) return std::nullopt;
            line = std::string_view(held_).substr(lineStart_);
            last = true;
        } else if (held_.empty()) {
            if (nl > maxBytes_) return tooLong();
            line = input_.substr(0, nl);
            input_.remove_prefix(nl + 1);
            ++line_;
        } else {
            if (held_.size() + nl > maxBytes_) return tooLong();
            held_.append(input_.substr(0, nl));
            held_.push_back('\n');
            input_.remove_prefix(nl + 1);
            ++line_;
            line = std::string_view(held_).substr(lineStart_);
        }

        if (start_ == 0) {
            if (blank(line)) {
                held_.clear();
                lineStart_ = 0;
                continue;
            }
            start_ = number;
            resetScan();
            // A line the reader accepts is whole, as the scan would find it.
            if (wholeValue_ && wholeValue_(line)) {
                if (!held_.empty()) return takeHeld();
                start_ = 0;
                return RequestPiece{line, number, false};
            }
        }
        if (scan(line) == LineEnd::open && !last) {
            if (held_.empty()) {
                held_.assign(line);
                held_.push_back('\n');
            }
            lineStart_ = held_.size();
            continue;
        }
        if (!held_.empty()) return takeHeld();
        RequestPiece piece{line, start_, false};
        start_ = 0;
        return piece;
    }
}

}  // namespace sueldara::batch
