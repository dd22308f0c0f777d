#pragma once
// Results of the batch tool: one JSON object a request (JSON Lines), or a
// readable table in Spanish.

#include <array>
#include <string>

#include <vector>

#include "calc/calculation.h"
#include "requests/paid.h"
#include "catalogue/position_catalogue.h"
#include "requests/request.h"

namespace sueldara::batch {

enum class Format { json, text, csv, xlsx };

struct Outcome {
    RunResult result;
    std::optional<BadRequest> bad;      // set when the request could not be read
    long line = 0;                      // input line where the request starts
    std::string docente;                // the request's, for an error to name
    const Receipt* receipt = nullptr;   // the computed receipt, when the run completed
    bool checked = false;               // the request carried the paid amounts
    std::vector<PaidComparisonEntry> differences;
};

// Appends the result of one request to out; with explain, each line and total
// carries how it was computed.
void writeResult(std::string& out, Format format, const Outcome& outcome, bool explain = false);

// The kind of a failed request's error ("bad-request", "unknown-code",
// "no-category", "type-mismatch", "overflow") and its Spanish message.
std::string_view errorKind(const Outcome& outcome);
std::string errorMessage(const Outcome& outcome);

// The catalogue, one row a line. Its fields are named as a request's "cargo"
// names them, and hold the post as its code would select it: a row of the
// list given as "cargo" is that post.
void writePosts(std::string& out, Format format);

// Whether a post's point values are the program's estimate rather than the
// published scale's: the lists of posts say it after the values, under
// kEstimatedKey (true or false in JSON, "sí" or "no" in a spreadsheet).
std::string_view estimatedText(const Position& row);  // "sí" or "no"

// The names of the catalogue's columns, and a row's values in their order.
const std::array<std::string_view, 8>& postKeys();
std::array<std::string, 8> postValues(const Position& row);

// A JSON string literal for a UTF-8 text.
void appendJsonString(std::string& out, std::string_view text);

// A text as the text format shows it: control characters written as escapes
// such as \n, \t or \x1b, so that a text from a request stays on its line.
std::string shownText(std::string_view text);

}  // namespace sueldara::batch
