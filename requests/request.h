#pragma once
// A batch request: one JSON object with the entry window's data. Every field is
// optional and takes the window's start value when missing.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/pay_input.h"

namespace sueldara::batch {

// "estimado": a row of the list of posts says whether its values are the
// program's estimate; a request's "cargo" accepts it and takes nothing from it.
inline constexpr std::string_view kEstimatedKey = "estimado";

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

// A request from fields given as texts, the way the cells of a spreadsheet row
// hold them. The fields are the JSON request's, by the same names; "cargo.punbas"
// and the like name the fields of the post. A field never set keeps the entry
// window's start value.
class TextRequest {
public:
    // The field a column's name names, in any case ("iosper" names "Iosper"):
    // the field's own spelling, or nothing when it names none.
    static std::optional<std::string_view> fieldNamed(std::string_view name);

    // Sets a field, given in its own spelling, from a cell's text; an empty
    // text leaves the start value. A text that is no value of the field is an
    // error naming the column; the first error is the one kept.
    void set(std::string_view field, std::string_view text, std::string_view column);
    // Keeps an error found outside the cells (a bad column, a long row).
    void fail(BadRequest error);

    // The request, its post looked up by "codigo" and the post's fields typed
    // over it; or the first error, with the "docente" read.
    ParsedRequest finish();

private:
    Request request_;
    std::optional<std::string> code_;
    std::string codeColumn_;
    std::optional<std::string> overrides_[8];
    std::optional<BadRequest> error_;
};

}  // namespace sueldara::batch
