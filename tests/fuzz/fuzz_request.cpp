// Any bytes as batch input: every request gives exactly one result line, which
// is valid JSON with the result's shape, and the input cut into chunks of any
// size gives the same results as the whole of it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "cli/batch.h"
#include "requests/request.h"
#include "requests/request_splitter.h"

using namespace sueldara::batch;

namespace {

struct Piece {
    std::string text;
    long line;
    bool tooLong;
    bool operator==(const Piece&) const = default;
};

// The input's requests, fed in chunks of the given size (0: all at once).
std::vector<Piece> split(std::string_view input, std::size_t chunk, std::size_t limit, bool readerCheck = false) {
    RequestSplitter splitter(limit);
    if (readerCheck) splitter.setWholeValueCheck([](std::string_view line) {
        return line.find('\0') == std::string_view::npos && nlohmann::json::accept(line.begin(), line.end());
    });
    std::vector<Piece> pieces;
    const auto take = [&] {
        while (const auto p = splitter.next()) pieces.push_back({std::string(p->text), p->line, p->tooLong});
    };
    if (chunk == 0) chunk = input.size() + 1;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        splitter.feed(input.substr(at, chunk));
        take();
    }
    splitter.finish();
    take();
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint8_t knob = size > 0 ? data[0] : 0;

    // One line on its own: a request or a bad request with a message.
    const ParsedRequest parsed = parseRequest(input);
    if (!parsed.request) CHECK(!parsed.bad.message.empty());

    // The splitter: a small limit so that long requests are met; the pieces
    // do not depend on how the bytes arrive.
    const std::size_t limit = 16 + knob % 64;
    const std::vector<Piece> whole = split(input, 0, limit);
    CHECK(split(input, 1, limit) == whole);
    CHECK(split(input, 1 + knob % 13, limit) == whole);
    // The reader's shortcut for lines of valid JSON cuts the same requests.
    CHECK(split(input, 1 + knob % 7, limit, true) == whole);
    long lines = 1;
    for (const char c : input) lines += c == '\n';
    long previous = 0;
    for (const Piece& p : whole) {
        CHECK(p.line > previous && p.line <= lines);
        CHECK(p.text.size() <= limit);
        CHECK(!p.tooLong || p.text.empty());
        CHECK(p.tooLong || p.text.find_first_not_of(" \t\r\n") != std::string::npos);
        previous = p.line;
    }

    // A line the JSON reader accepts is one request, whole.
    if (input.find('\n') == std::string::npos && input.size() <= limit &&
        input.find_first_not_of(" \t\r") != std::string::npos && input.find('\0') == std::string::npos &&
        nlohmann::json::accept(input)) {
        CHECK(whole.size() == 1 && !whole[0].tooLong && whole[0].text == input);
    }

    std::string out;
    Options options;
    options.decimalSeparator = knob & 1 ? '.' : ',';
    options.format = knob & 2 ? Format::text : Format::json;
    options.maxRequestBytes = knob & 4 ? limit : kMaxRequestBytes;
    const int status = runBatch(input, options, out);
    CHECK(status == 0 || status == 1);
    if (options.format == Format::text) {
        // Every line of text is one printed line: no control character.
        for (const char c : out) CHECK(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
        return 0;
    }
    std::istringstream results(out);
    bool anyFailed = false;
    std::size_t count = 0;
    for (std::string line; std::getline(results, line); ++count) {
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        CHECK(!doc.is_discarded() && doc.is_object() && doc.contains("ok") && doc["ok"].is_boolean());
        CHECK(doc.contains("line") && doc["line"].is_number_integer() && doc["line"].get<long>() >= 1 &&
              doc["line"].get<long>() <= lines);
        if (doc["ok"].get<bool>()) {
            CHECK(doc["lines"].is_array() && doc["lines"].size() <= 26 && doc["thaberes"].is_string());
        } else {
            const auto& e = doc["error"];
            CHECK(e["kind"].is_string() && e["message"].is_string() && (e["field"].is_null() || e["field"].is_string()));
            CHECK(!doc.contains("docente") || doc["docente"].is_string());
            anyFailed = true;
        }
    }
    if (options.maxRequestBytes == limit) CHECK(count == whole.size());
    CHECK(status == (anyFailed ? 1 : 0));
    return 0;
}
