#pragma once
// A batch request: one JSON object with the entry window's data. Every field is
// optional and takes the window's start value when missing.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pay_input.h"

namespace sueldara::batch {

struct Request {
    PayInput input;
    SelectedPosition position;
    // "pagado": what the paper receipt says was paid, key (a line's code or a
    // total) and amount text as printed, in the request's order.
    bool hasPaid = false;
    std::vector<std::pair<std::string, std::string>> paid;
};

enum class RequestFault {
    malformed,    // not JSON, or a field unknown or of the wrong type
    unknownCode,  // "codigo" names no post of the catalogue
};

struct BadRequest {
    std::optional<std::string> field;  // the offending key, when there is one
    std::string message;               // for the user, in Spanish
    RequestFault fault = RequestFault::malformed;
};

struct ParsedRequest {
    std::optional<Request> request;
    BadRequest bad;
    bool syntaxError = false;  // the text is not valid JSON
    // The request's "docente" as read, also when the request is bad, so that
    // an error can say whose request it was.
    std::string docente;
};

// Reads one request from JSON text.
ParsedRequest parseRequest(std::string_view json);

}  // namespace sueldara::batch
