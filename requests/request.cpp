/*
 * Turns one batch request into a Request, either from JSON text or from spreadsheet cells given as
 * texts. For JSON, readJsonEvents drives RequestReader's callbacks, which track nesting and send
 * each value to the handler for the top level, "cargo" or "pagado". TextRequest takes one field at
 * a time by its own spelling. Both paths share the tables of member pointers into PayInput and
 * SelectedPosition, and keep post fields aside as overrides. These are typed over the catalogue
 * row that "codigo" selects only after everything is read, so where "codigo" appears makes no
 * difference, and only the first error is reported.
 */
#include "requests/request.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "requests/json_events.h"
#include "requests/paid.h"
#include "catalogue/position_catalogue.h"
#include "catalogue/selected_position.h"
#include "calc/seniority.h"

namespace sueldara::batch {

namespace {


// One JSON value as the reader meets it; containers are only noted.
struct Value {
    // number_float carries no value, so a floating number can only fail a type check: whole()
    // rejects even 2.0 as not a whole number.
    enum class Kind { null, boolean, integer, unsignedInteger, floating, text, object, array } kind;
    bool flag = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    // Points at the string passed to string(); handlers move from it, and it is only used within
    // that callback.
    std::string* text = nullptr;
};

// Why "codigo" selects no post: it is empty, or no post has it.
std::string unknownCodeMessage(std::string_view code) {
    // A code of only spaces and tabs, or none, counts as missing: "  " gets the first message.
    if (code.find_first_not_of(" \t") == std::string_view::npos) return "Falta el código del cargo: \"codigo\" está vacío.";
    return "No hay ningún cargo con el código " + std::string(code);
}

std::string inQuotes(std::string_view key) {
    std::string s = "\"";
    s += key;
    s += "\"";
    return s;
}

using TextField = std::string PayInput::*;
using FlagField = bool PayInput::*;
using PositionField = std::string SelectedPosition::*;

struct TextKey {
    std::string_view key;
    TextField field;
};
struct FlagKey {
    std::string_view key;
    FlagField field;
};
struct PositionKey {
    std::string_view key;
    PositionField field;
};

// Texts stored exactly as given; this reader does not interpret them.
constexpr TextKey kTextKeys[] = {
    {"docente", &PayInput::docente},
    {"numerohorasmed", &PayInput::numerohorasmed},
    {"numerohorassup", &PayInput::numerohorassup},
    {"numhorascod06", &PayInput::numhorascod06},
    {"numhorasincen", &PayInput::numhorasincen},
    {"numhorascod113", &PayInput::numhorascod113},
    {"cantkm", &PayInput::cantkm},
    {"dinasist", &PayInput::dinasist},
    {"cantidadhijos", &PayInput::cantidadhijos},
    {"cantidadhijosdisc", &PayInput::cantidadhijosdisc},
};

// JSON keys must match this spelling exactly, case included; only TextRequest::fieldNamed ignores
// case.
constexpr FlagKey kFlagKeys[] = {
    {"opincentivo", &PayInput::opincentivo}, {"transporte", &PayInput::transporte},
    {"inasist", &PayInput::inasist},         {"hijos", &PayInput::hijos},
    {"hijosdisc", &PayInput::hijosdisc},     {"conyuge", &PayInput::conyuge},
    {"Iosper", &PayInput::Iosper},           {"Osplad", &PayInput::Osplad},
    {"APORTEJUB", &PayInput::APORTEJUB},     {"Ley4035", &PayInput::Ley4035},
    {"ZELAN", &PayInput::ZELAN},             {"cajacomp", &PayInput::cajacomp},
    {"Seguro3011", &PayInput::Seguro3011},
};

// The order here fixes the index of each override slot in RequestReader and TextRequest (eight of
// each) and must match kPositionNames in fieldNamed, where the static_assert checks only the
// count.
constexpr PositionKey kPositionKeys[] = {
    {"codigocargo", &SelectedPosition::codigocargo}, {"puntosbasicos", &SelectedPosition::puntosbasicos},
    {"cargox", &SelectedPosition::cargox},           {"punbas", &SelectedPosition::punbas},
    {"compbas", &SelectedPosition::compbas},         {"proljor", &SelectedPosition::proljor},
    {"jorcom", &SelectedPosition::jorcom},           {"tardif", &SelectedPosition::tardif},
};

// The catalogue's own names of four fields of the post, as older lists of
// posts wrote them; a request may use either spelling, not both.
struct PositionAlias {
    std::string_view alias;
    std::string_view key;
};
constexpr PositionAlias kPositionAliases[] = {
    {"proljornada", "proljor"},
    {"jorcompleta", "jorcom"},
    {"tareadif", "tardif"},
    {"compbasico", "compbas"},
};

// The index in kPositionKeys of a field of "cargo", by either spelling.
std::optional<std::size_t> positionIndex(std::string_view key) {
    // An alias is first rewritten to its own key, so "jorcompleta" becomes "jorcom" and finds
    // index 6.
    for (const PositionAlias& a : kPositionAliases) {
        if (key == a.alias) key = a.key;
    }
    for (std::size_t i = 0; i < std::size(kPositionKeys); ++i) {
        if (key == kPositionKeys[i].key) return i;
    }
    return std::nullopt;
}

// Reads a request event by event. The first field error is kept and reported
// only if the whole text turns out to be valid JSON.
class RequestReader {
public:
    Request request;
    // The first field error; parseRequest reports it only when syntaxError stays false.
    std::optional<BadRequest> error;
    bool syntaxError = false;

    // After the whole text: the code fills the post as the selection dialog
    // does, then the values given under "cargo" are typed over it.
    void finish() {
        // On an unknown code the error is set and the overrides are left unapplied. Applying them
        // after the catalogue row means {"cargo":{"punbas":"10"},"codigo":"X"} keeps punbas "10"
        // even though "cargo" came first.
        if (code_) {
            const auto row = PositionCatalogue::findByCode(*code_);
            if (!row) return fail("codigo", unknownCodeMessage(*code_), RequestFault::unknownCode);
            request.position = selectedPositionOf(PositionCatalogue::rowAt(*row));
        }
        for (std::size_t i = 0; i < std::size(kPositionKeys); ++i) {
            if (overrides_[i]) request.position.*kPositionKeys[i].field = std::move(*overrides_[i]);
        }
    }

    // Each handler returns true to keep the parser going; only parse_error returns false and stops
    // it.
    bool null() { return scalar(Value{Value::Kind::null}); }
    bool boolean(bool b) { return scalar(Value{Value::Kind::boolean, b}); }
    bool number_integer(std::int64_t n) {
        return scalar(Value{Value::Kind::integer, false, n});
    }
    bool number_unsigned(std::uint64_t n) {
        return scalar(Value{Value::Kind::unsignedInteger, false, 0, n});
    }
    bool number_float(double, const std::string&) { return scalar(Value{Value::Kind::floating}); }
    bool string(std::string& s) { return scalar(Value{Value::Kind::text, false, 0, 0, &s}); }

    // Records where this object's keys start in keys_, so duplicates are only looked for among
    // keys of the same object.
    bool start_object(std::size_t) {
        objectStarts_.push_back(keys_.size());
        return container(Value::Kind::object);
    }
    bool start_array(std::size_t) { return container(Value::Kind::array); }
    bool end_object() {
        if (!objectStarts_.empty()) {
            keys_.resize(objectStarts_.back());
            objectStarts_.pop_back();
        }
        return leave();
    }
    bool end_array() { return leave(); }

    // Keys inside skipped containers are still checked for duplicates, because objectStarts_ is
    // kept at every depth.
    bool key(std::string& k) {
        // A field named twice in one object would leave one of its values
        // unread; "pagado" may repeat the code of a line the receipt shows
        // twice, which is checked with its amounts.
        if (!objectStarts_.empty() && !(depth_ == 2 && inPaid_)) {
            const auto seen = keys_.begin() + static_cast<std::ptrdiff_t>(objectStarts_.back());
            if (std::find(seen, keys_.end(), k) != keys_.end()) {
                // Named "cargo.k" inside "cargo"; at depth 1 or deeper the key stands alone.
                const std::string field = depth_ == 1 ? k : depth_ == 2 && inCargo_ ? "cargo." + k : k;
                fail(field, "El campo " + inQuotes(field) + " aparece dos veces.");
            } else {
                keys_.push_back(k);
            }
        }
        // key_ changes only at depth 1, so while inside "cargo" or a skipped container it still
        // names the top-level field; cargoKey_ serves both "cargo" and "pagado".
        if (depth_ == 1) key_ = std::move(k);
        else if (depth_ == 2 && (inCargo_ || inPaid_)) cargoKey_ = std::move(k);
        return true;
    }

    bool parse_error() {
        syntaxError = true;
        return false;
    }

private:
    // Open containers: 1 inside the request's own object, 2 inside "cargo" or "pagado".
    int depth_ = 0;
    // Example: an array under "docente" is reported at depth 1, skipBelow_ becomes 2, and once
    // depth_ reaches 2 every event inside is ignored until leave() drops back to 1.
    int skipBelow_ = 0;  // containers deeper than this are ignored; 0 when none is
    bool inCargo_ = false;
    bool inPaid_ = false;
    std::string key_;
    std::string cargoKey_;
    std::optional<std::string> code_;
    std::optional<std::string> overrides_[std::size(kPositionKeys)];
    // The keys met in the open objects, one after another; each open object's
    // start in that list.
    std::vector<std::string> keys_;
    std::vector<std::size_t> objectStarts_;

    // An empty field means the error concerns the whole request, so it is stored without one.
    void fail(std::string field, std::string message, RequestFault fault = RequestFault::malformed) {
        if (!error) {
            error = BadRequest{field.empty() ? std::nullopt : std::optional(std::move(field)), std::move(message), fault};
        }
    }

    bool skipping() const { return skipBelow_ != 0 && depth_ >= skipBelow_; }

    // A container that is neither "cargo" nor "pagado" as an object is passed to scalar as a value
    // of the wrong kind, so its field gets the usual type message: a "cargo" array reaches
    // topLevel and hears it must be an object. Its contents are then skipped.
    bool container(Value::Kind kind) {
        if (!skipping()) {
            if (depth_ == 0 && kind == Value::Kind::array) {
                fail("", "La solicitud debe ser un objeto JSON.");
                skipBelow_ = 1;
            } else if (depth_ == 1) {
                if (kind == Value::Kind::object && key_ == "cargo") {
                    inCargo_ = true;
                } else if (kind == Value::Kind::object && key_ == "pagado") {
                    inPaid_ = true;
                    // Set for any "pagado" object, even an empty one.
                    request.hasPaid = true;
                } else {
                    scalar(Value{kind});
                    skipBelow_ = depth_ + 1;
                }
            } else if (depth_ == 2 && (inCargo_ || inPaid_)) {
                scalar(Value{kind});
                skipBelow_ = depth_ + 1;
            }
        }
        ++depth_;
        return true;
    }

    // Leaving the container that started a skip ends it; returning to depth 1 closes "cargo" or
    // "pagado".
    bool leave() {
        --depth_;
        if (skipBelow_ != 0 && depth_ < skipBelow_) skipBelow_ = 0;
        if (depth_ == 1) inCargo_ = inPaid_ = false;
        return true;
    }

    bool scalar(const Value& v) {
        if (skipping()) return true;
        // A bare scalar such as 5 as the whole text is not an object.
        if (depth_ == 0) fail("", "La solicitud debe ser un objeto JSON.");
        else if (depth_ == 1) topLevel(v);
        else if (depth_ == 2 && inCargo_) positionValue(v);
        else if (depth_ == 2 && inPaid_) paidValue(v);
        return true;
    }

    // "pagado": {"001": "680,87", ..., "liquido": "$ 2.249,46"}; the texts
    // are read as amounts once the decimal separator is known.
    void paidValue(const Value& v) {
        // Amounts stay as text here; they are read once the decimal separator is known.
        const std::string field = "pagado." + cargoKey_;
        const int limit = paidKeyLimit(cargoKey_);
        if (limit == 0) {
            return fail(field, "Clave desconocida en \"pagado\": " + inQuotes(cargoKey_) +
                                   ". Use el código de una línea del recibo (\"001\") o \"thaberes\", \"tdescuentos\", \"liquido\".");
        }
        // Repeats are counted against amounts already stored, so "052" with a limit of 2 fails on
        // its third value with the "más veces" message.
        const auto given = std::count_if(request.paid.begin(), request.paid.end(),
                                         [&](const auto& p) { return p.first == cargoKey_; });
        if (given >= limit) {
            return fail(field, limit == 1 ? "El campo " + inQuotes(field) + " aparece dos veces."
                                          : "El campo " + inQuotes(field) + " aparece más veces que las " +
                                                std::to_string(limit) + " líneas que el recibo puede tener con ese código.");
        }
        // A container reaches here with no text; this check returns before v.text would be used.
        if (v.kind != Value::Kind::text) return fail(field, "El campo " + inQuotes(field) + " debe ser un texto.");
        request.paid.emplace_back(cargoKey_, std::move(*v.text));
    }

    void positionValue(const Value& v) {
        const std::string field = "cargo." + cargoKey_;
        // A row of the list of posts says whether its values are estimated;
        // given as "cargo" it computes as its values say, whatever that is.
        if (cargoKey_ == kEstimatedKey) {
            if (v.kind != Value::Kind::boolean) return fail(field, "El campo " + inQuotes(field) + " debe ser true o false.");
            return;
        }
        const auto i = positionIndex(cargoKey_);
        if (!i) return fail(field, "Campo desconocido: " + inQuotes(field) + ".");
        if (v.kind != Value::Kind::text) return fail(field, "El campo " + inQuotes(field) + " debe ser un texto.");
        // The same spelling twice is caught by key(); reaching here means the other spelling was
        // already given.
        if (overrides_[*i]) {
            // Both spellings of one field ("jorcom" and "jorcompleta").
            return fail(field, "El campo " + inQuotes(field) + " repite el campo \"cargo." +
                                   std::string(kPositionKeys[*i].key) + "\" con otro nombre.");
        }
        overrides_[*i] = std::move(*v.text);
    }

    // Text and flag fields come first; the remaining keys are special cases, and anything else is
    // unknown.
    void topLevel(const Value& v) {
        PayInput& in = request.input;
        for (const TextKey& k : kTextKeys) {
            if (key_ == k.key) {
                if (v.kind != Value::Kind::text) return fail(key_, "El campo " + inQuotes(key_) + " debe ser un texto.");
                in.*k.field = std::move(*v.text);
                return;
            }
        }
        for (const FlagKey& k : kFlagKeys) {
            if (key_ == k.key) {
                if (v.kind != Value::Kind::boolean) {
                    return fail(key_, "El campo " + inQuotes(key_) + " debe ser true o false.");
                }
                in.*k.field = v.flag;
                return;
            }
        }
        if (key_ == "categoria") {
            // null or a non-text value gives an empty view, which clears all three flags. null is
            // then accepted, but 3 or "otro" is reported as an error.
            const std::string_view c = v.kind == Value::Kind::text ? std::string_view(*v.text) : std::string_view();
            in.cargo = c == "cargo";
            in.horasmedio = c == "horasmedio";
            in.horassup = c == "horassup";
            if (v.kind != Value::Kind::null && !in.cargo && !in.horasmedio && !in.horassup) {
                fail(key_, "El campo \"categoria\" debe ser \"cargo\", \"horasmedio\", \"horassup\" o null.");
            }
        } else if (key_ == "tramoantig") {
            // Out-of-range or non-integer values are reported by whole() and leave the bracket
            // unchanged.
            if (const auto n = whole(v, 0, 12)) applySeniorityBracket(in, *n);
        } else if (key_ == "zona") {
            if (const auto n = whole(v, -1, 4)) in.zona = *n;
        } else if (key_ == "cargo") {
            fail(key_, "El campo \"cargo\" debe ser un objeto.");
        } else if (key_ == "pagado") {
            fail(key_, "El campo \"pagado\" debe ser un objeto.");
        } else if (key_ == "codigo") {
            if (v.kind != Value::Kind::text) return fail(key_, "El campo \"codigo\" debe ser un texto.");
            code_ = std::move(*v.text);
        } else {
            fail(key_, "Campo desconocido: " + inQuotes(key_) + ".");
        }
    }

    // Negative JSON integers arrive as integer kind, so for unsigned ones only the upper bound
    // needs checking. For example, zona 7 gets "debe estar entre -1 y 4".
    std::optional<int> whole(const Value& v, int low, int high) {
        bool inRange = false;
        if (v.kind == Value::Kind::integer) inRange = v.integer >= low && v.integer <= high;
        else if (v.kind == Value::Kind::unsignedInteger) inRange = v.unsignedInteger <= static_cast<std::uint64_t>(high);
        else {
            fail(key_, "El campo " + inQuotes(key_) + " debe ser un número entero.");
            return std::nullopt;
        }
        if (!inRange) {
            fail(key_, "El campo " + inQuotes(key_) + " debe estar entre " + std::to_string(low) + " y " +
                           std::to_string(high) + ".");
            return std::nullopt;
        }
        return v.kind == Value::Kind::integer ? static_cast<int>(v.integer) : static_cast<int>(v.unsignedInteger);
    }
};

}  // namespace

namespace {

// Lowercases ASCII letters and "Í" only; other accented capitals are left as they are. Both
// changes keep the byte count.
std::string lowered(std::string_view text) {
    std::string s(text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
        // "Í" is C3 8D in UTF-8, "í" C3 AD.
        else if (s[i] == '\xC3' && i + 1 < s.size() && s[i + 1] == '\x8D') s[++i] = '\xAD';
    }
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    // lowered() keeps the length, so unequal sizes can never match and skip the copying.
    return a.size() == b.size() && lowered(a) == lowered(b);
}

// A check box as a spreadsheet writes it: "sí", "1", "true", or LibreOffice's
// Spanish "VERDADERO", and their opposites.
std::optional<bool> checkBox(std::string_view text) {
    // After lowering, "SÍ", "Sí" and "VERDADERO" match; any other text gives nullopt for the
    // caller to report.
    const std::string s = lowered(text);
    if (s == "sí" || s == "si" || s == "1" || s == "true" || s == "verdadero") return true;
    if (s == "no" || s == "0" || s == "false" || s == "falso") return false;
    return std::nullopt;
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int n = 0;
    // from_chars does not accept a leading '+', so it is dropped here: "+4" reads as 4.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be consumed, so " 3", "3.0" and an empty text all fail, as does a value
    // outside low..high.
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return std::nullopt;
    return n;
}

constexpr std::string_view kCargoPrefix = "cargo.";

}  // namespace

// Returns views of static storage in the canonical spelling. "cargo" and "pagado" themselves name
// nothing, so a column cannot set them.
std::optional<std::string_view> TextRequest::fieldNamed(std::string_view name) {
    for (const TextKey& k : kTextKeys) {
        if (sameName(name, k.key)) return k.key;
    }
    for (const FlagKey& k : kFlagKeys) {
        if (sameName(name, k.key)) return k.key;
    }
    for (const std::string_view k : {"categoria", "codigo", "tramoantig", "zona"}) {
        if (sameName(name, k)) return k;
    }
    static constexpr std::string_view kPositionNames[] = {"cargo.codigocargo", "cargo.puntosbasicos", "cargo.cargox",
                                                          "cargo.punbas",      "cargo.compbas",       "cargo.proljor",
                                                          "cargo.jorcom",      "cargo.tardif"};
    static_assert(std::size(kPositionNames) == std::size(kPositionKeys));
    for (const std::string_view k : kPositionNames) {
        if (sameName(name, k)) return k;
    }
    // "CARGO.JorCompleta" gets here because the prefix is matched case-insensitively and the alias
    // after it is lowered, and it returns "cargo.jorcom".
    if (name.size() > kCargoPrefix.size() && sameName(name.substr(0, kCargoPrefix.size()), kCargoPrefix)) {
        const std::string rest = lowered(name.substr(kCargoPrefix.size()));
        for (const PositionAlias& a : kPositionAliases) {
            // Every alias key appears in kPositionNames after the prefix, so this find_if always
            // finds one.
            if (rest == a.alias) return *std::find_if(std::begin(kPositionNames), std::end(kPositionNames),
                                                      [&](std::string_view k) { return k.substr(kCargoPrefix.size()) == a.key; });
        }
    }
    return std::nullopt;
}

void TextRequest::fail(BadRequest error) {
    if (!error_) error_ = std::move(error);
}

// field must already be in its own spelling, as fieldNamed returns it; a field matching none of
// the branches is ignored silently.
void TextRequest::set(std::string_view field, std::string_view text, std::string_view column) {
    if (text.empty()) return;
    PayInput& in = request_.input;
    const std::string named = inQuotes(column);
    const auto bad = [&](std::string message) { fail(BadRequest{std::string(column), std::move(message)}); };
    for (const TextKey& k : kTextKeys) {
        if (field == k.key) {
            in.*k.field = std::string(text);
            return;
        }
    }
    for (const FlagKey& k : kFlagKeys) {
        if (field == k.key) {
            const auto flag = checkBox(text);
            if (!flag) return bad("La columna " + named + " debe decir sí o no (o 1 y 0, true y false); dice " + inQuotes(text) + ".");
            in.*k.field = *flag;
            return;
        }
    }
    // Matched against the canonical keys only, so aliases must be resolved by fieldNamed first.
    if (field.starts_with(kCargoPrefix)) {
        for (std::size_t i = 0; i < std::size(kPositionKeys); ++i) {
            if (field.substr(kCargoPrefix.size()) == kPositionKeys[i].key) overrides_[i] = std::string(text);
        }
    } else if (field == "categoria") {
        // Lowered, so "Cargo" or "HORASSUP" are accepted.
        const std::string c = lowered(text);
        in.cargo = c == "cargo";
        in.horasmedio = c == "horasmedio";
        in.horassup = c == "horassup";
        if (!in.cargo && !in.horasmedio && !in.horassup) {
            bad("La columna " + named + " debe decir cargo, horasmedio o horassup, o quedar vacía.");
        }
    } else if (field == "tramoantig") {
        if (const auto n = wholeNumber(text, 0, 12)) applySeniorityBracket(in, *n);
        else bad("La columna " + named + " debe ser un número entero entre 0 y 12.");
    } else if (field == "zona") {
        if (const auto n = wholeNumber(text, -1, 4)) in.zona = *n;
        else bad("La columna " + named + " debe ser un número entero entre -1 y 4.");
    } else if (field == "codigo") {
        code_ = std::string(text);
        // Kept so that an unknown code found later in finish() names this column.
        codeColumn_ = std::string(column);
    }
}

ParsedRequest TextRequest::finish() {
    ParsedRequest result;
    // The code is looked up only when no error came before, so the first error stays the one
    // reported.
    if (!error_ && code_) {
        const auto row = PositionCatalogue::findByCode(*code_);
        if (row) request_.position = selectedPositionOf(PositionCatalogue::rowAt(*row));
        else fail(BadRequest{codeColumn_, unknownCodeMessage(*code_), RequestFault::unknownCode});
    }
    if (error_) {
        result.docente = std::move(request_.input.docente);
        result.bad = std::move(*error_);
        return result;
    }
    // Unlike the JSON reader, overrides are applied only when the request has no error.
    for (std::size_t i = 0; i < std::size(kPositionKeys); ++i) {
        if (overrides_[i]) request_.position.*kPositionKeys[i].field = std::move(*overrides_[i]);
    }
    result.request = std::move(request_);
    return result;
}

ParsedRequest parseRequest(std::string_view jsonText) {
    ParsedRequest result;
    RequestReader reader;
    const bool ok = readJsonEvents(jsonText, reader);
    // A syntax error replaces any field error found before the parser stopped; the "docente" read
    // so far is still returned.
    if (!ok || reader.syntaxError) {
        result.syntaxError = true;
        result.docente = std::move(reader.request.input.docente);
        result.bad = BadRequest{std::nullopt, "La línea no es un objeto JSON válido."};
        return result;
    }
    // finish() runs only without a field error, so a bad "codigo" cannot hide an earlier error.
    if (!reader.error) reader.finish();
    if (reader.error) {
        result.docente = std::move(reader.request.input.docente);
        result.bad = std::move(*reader.error);
        return result;
    }
    result.request = std::move(reader.request);
    return result;
}

}  // namespace sueldara::batch
