#pragma once
// Cuts a stream of bytes into requests as the bytes arrive: one request a line
// (JSON Lines), or one JSON value written over several lines. Holds at most one
// request's bytes, whatever the length of the input.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sueldara::batch {

// Longest request the tool holds; a longer one is reported and skipped.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{1} << 20;

struct RequestPiece {
    std::string_view text;  // the request's bytes, without the last newline; empty when tooLong
    long line = 0;          // input line where the request starts, from 1
    bool tooLong = false;   // the request passed the limit and was skipped
};

class RequestSplitter {
public:
    explicit RequestSplitter(std::size_t maxBytes = kMaxRequestBytes) : maxBytes_(maxBytes) {}

    // A reader that can tell at once that a line holds a whole JSON value; it
    // spares the bracket scan of such lines. The batch loop passes its request
    // reader, so that the usual line is read once.
    void setWholeValueCheck(std::function<bool(std::string_view)> check) { wholeValue_ = std::move(check); }

    // Hands over the next bytes of the input. They must stay valid until
    // next() returns nothing.
    void feed(std::string_view bytes);
    // The input has ended: a request still open is handed out as it stands.
    void finish();

    // The next whole request, or nothing until more bytes are fed. A piece's
    // text stays valid until the next call.
    std::optional<RequestPiece> next();

private:
    enum class LineEnd { complete, open, broken };

    std::size_t maxBytes_;
    std::function<bool(std::string_view)> wholeValue_;
    std::string_view input_;
    bool finished_ = false;
    std::string held_;          // the open request: whole lines, then the start of one more
    std::size_t lineStart_ = 0;  // where the line being read starts in held_
    std::string given_;         // the last request handed out from held_
    long line_ = 1;             // line number of the next byte
    long start_ = 0;            // first line of the open request; 0 when none is open
    bool skipping_ = false;     // dropping bytes up to the next newline
    int depth_ = 0;             // brackets open in the open request

    void resetScan();
    LineEnd scan(std::string_view line);
    std::optional<RequestPiece> takeHeld();
    std::optional<RequestPiece> tooLong();
};

}  // namespace sueldara::batch
