// The page's calculator: the batch tool's request in, its result out, as the
// same JSON (and CSV) the batch tool writes, from the same libraries. The page
// reads the texts of its form (the brackets, the zones, the field labels) and
// the catalogue from here too, so that it says what the windows say.

#include <emscripten/emscripten.h>

#include <string>

#include "calc/input_field.h"
#include "calc/seniority.h"
#include "catalogue/position_catalogue.h"
#include "requests/answer.h"
#include "requests/csv_output.h"
#include "requests/output.h"
#include "requests/request.h"
#include "texts/captions.h"
#include "texts/messages.h"
#include "texts/totals.h"

using namespace sueldara;
using namespace sueldara::batch;

namespace {

constexpr int kExplain = 1;
constexpr int kPointSeparator = 2;
constexpr int kCsvHeader = 4;

std::string out;
Answerer answerer;

// The outcome, and whether the request carried what was paid (whose CSV
// columns it then gets, as the batch tool gives them to its first request's).
Outcome answer(const char* json, long line, int flags, const char* dateTime, bool* paid = nullptr) {
    AnswerOptions options;
    options.decimalSeparator = (flags & kPointSeparator) ? '.' : ',';
    options.dateTime = dateTime ? dateTime : "";
    options.explain = (flags & kExplain) != 0;
    ParsedRequest parsed = parseRequest(json ? json : "");
    if (paid) *paid = parsed.request && parsed.request->hasPaid;
    return answerRequest(answerer, line, parsed, options);
}

void field(std::string& o, std::string_view key, std::string_view value, bool comma = true) {
    if (comma) o += ',';
    appendJsonString(o, key);
    o += ':';
    appendJsonString(o, value);
}

}  // namespace

extern "C" {

// The result of one JSON request, as one line of the batch tool's JSON.
EMSCRIPTEN_KEEPALIVE const char* sueldara_answer(const char* json, long line, int flags, const char* dateTime) {
    const Outcome outcome = answer(json, line, flags, dateTime);
    out.clear();
    writeResult(out, Format::json, outcome, (flags & kExplain) != 0);
    return out.c_str();
}

// The same result as the batch tool's CSV rows (with its header on request):
// the batch tool's CSV for a file of this one request.
EMSCRIPTEN_KEEPALIVE const char* sueldara_answer_csv(const char* json, long line, int flags, const char* dateTime) {
    bool paid = false;
    const Outcome outcome = answer(json, line, flags, dateTime, &paid);
    const char separator = (flags & kPointSeparator) ? '.' : ',';
    // With what was paid, its comparison's columns; with the explanations,
    // theirs.
    const CsvColumns columns{paid, (flags & kExplain) != 0};
    out.clear();
    if (flags & kCsvHeader) writeCsvHeader(out, separator, columns);
    writeCsvResult(out, outcome, separator, columns);
    return out.c_str();
}

// The catalogue, one JSON object a line, as --list-posts writes it.
EMSCRIPTEN_KEEPALIVE const char* sueldara_posts() {
    out.clear();
    writePosts(out, Format::json);
    return out.c_str();
}

// Whether a post's point values are the published scale's (1) or the
// program's estimate (0).
EMSCRIPTEN_KEEPALIVE int sueldara_post_published(const char* code) {
    return code && PositionCatalogue::valuesPublished(code) ? 1 : 0;
}

// The form's own texts: the seniority brackets, the zones, the labels of the
// numeric fields by their request names, the receipt's captions and totals.
EMSCRIPTEN_KEEPALIVE const char* sueldara_form_texts() {
    out.clear();
    out += "{\"brackets\":[";
    for (std::size_t i = 1; i < kSeniorityBrackets.size(); ++i) {
        if (i > 1) out += ',';
        out += '{';
        field(out, "caption", kSeniorityBrackets[i].caption, false);
        field(out, "percent", kSeniorityBrackets[i].percentText);
        out += '}';
    }
    out += "],\"zones\":[";
    for (std::size_t i = 0; i < kZones.size(); ++i) {
        if (i > 0) out += ',';
        appendJsonString(out, kZones[i].entry);
    }
    out += "],\"labels\":{";
    for (int f = 0; f <= static_cast<int>(InputField::cantidadhijosdisc); ++f) {
        const auto inputField = static_cast<InputField>(f);
        field(out, fieldName(inputField), texts::fieldLabel(inputField), f > 0);
    }
    out += "},\"captions\":{";
    field(out, "teacher", texts::kTeacherCaption, false);
    field(out, "points", texts::kPointsCaption);
    field(out, "code", texts::kCodeCaption);
    field(out, "quantity", texts::kQuantityCaption);
    field(out, "concept", texts::kConceptCaption);
    field(out, "haberes", texts::kHaberesCaption);
    field(out, "descuentos", texts::kDescuentosCaption);
    field(out, "noCategory", texts::kNoCategoryMessage);
    out += "},\"totals\":[";
    for (std::size_t i = 0; i < texts::kTotals.size(); ++i) {
        if (i > 0) out += ',';
        out += '{';
        field(out, "key", texts::kTotals[i].key, false);
        field(out, "caption", texts::kTotals[i].caption);
        out += '}';
    }
    out += "]}";
    return out.c_str();
}

}  // extern "C"
