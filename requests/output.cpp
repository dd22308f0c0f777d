#include "requests/output.h"

#include "calc/float_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "catalogue/position_catalogue.h"
#include "requests/result_rows.h"
#include "catalogue/selected_position.h"
#include "texts/amount_text.h"
#include "texts/captions.h"
#include "texts/explanation_text.h"
#include "texts/messages.h"
#include "texts/totals.h"

namespace sueldara::batch {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
        }
    }
    out.append(text.data() + start, text.size() - start);
    out.push_back('"');
}

std::string shownText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
            // U+0080 to U+009F, the C1 controls.
            const auto low = static_cast<unsigned char>(text[++i]);
            shown += "\\u00";
            shown.push_back(kHex[low >> 4]);
            shown.push_back(kHex[low & 15]);
            continue;
        }
        if (c >= 0x20 && c != 0x7F) {
            shown.push_back(static_cast<char>(c));
            continue;
        }
        switch (c) {
            case '\n': shown += "\\n"; break;
            case '\r': shown += "\\r"; break;
            case '\t': shown += "\\t"; break;
            default:
                shown += "\\x";
                shown.push_back(kHex[c >> 4]);
                shown.push_back(kHex[c & 15]);
        }
    }
    return shown;
}

std::string_view errorKind(const Outcome& o) {
    if (o.bad) return o.bad->fault == RequestFault::unknownCode ? "unknown-code" : "bad-request";
    switch (o.result.status) {
        case RunStatus::noCategory: return "no-category";
        case RunStatus::invalidEntry:
            return o.result.error == NumberError::typeMismatch ? "type-mismatch" : "overflow";
        case RunStatus::done: break;
    }
    return "";
}

std::string errorMessage(const Outcome& o) {
    if (o.bad) return o.bad->message;
    if (o.result.status == RunStatus::noCategory) return std::string(texts::kNoCategoryMessage);
    return texts::invalidEntryMessage(o.result.field, o.result.error);
}

namespace {

// Texts the engine writes itself (codes, concepts, amounts) hold no character
// that needs escaping.
void appendPlain(std::string& out, std::string_view text) {
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

void appendKey(std::string& out, std::string_view key) {
    appendJsonString(out, key);
    out.push_back(':');
}

std::optional<std::string> errorField(const Outcome& o) {
    if (o.bad) return o.bad->field;
    if (o.result.status == RunStatus::invalidEntry) return std::string(fieldName(o.result.field));
    return std::nullopt;
}

void appendLine(std::string& out, long line) {
    out += ",\"line\":";
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    out.append(digits, end);
}

void writeJsonError(std::string& out, const Outcome& o) {
    out += "{\"ok\":false";
    appendLine(out, o.line);
    if (!o.docente.empty()) {
        out += ",\"docente\":";
        appendJsonString(out, o.docente);
    }
    out += ",\"error\":{";
    appendKey(out, "kind");
    appendJsonString(out, errorKind(o));
    out.push_back(',');
    appendKey(out, "field");
    if (const auto f = errorField(o)) appendJsonString(out, *f);
    else out += "null";
    out.push_back(',');
    appendKey(out, "message");
    appendJsonString(out, errorMessage(o));
    out += "}}\n";
}

void appendNumber(std::string& out, double value) {
    char buffer[32];
    out.append(buffer, float_text::shortest(buffer, buffer + sizeof buffer, value));
}

void appendWhole(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

void appendMoney(std::string& out, Money m, char sep) {
    out.push_back('"');
    texts::appendMoneyText(out, m, sep);
    out.push_back('"');
}

// "explanation": the sentence, the rule's name and its terms as data: amounts
// as money texts, rates and exact products as numbers.
void writeJsonExplanation(std::string& out, std::string_view key, const Explanation& e, char sep,
                          std::vector<texts::ExplanationField>& fields) {
    out += ",\"";
    out += key;
    // The sentence holds only the engine's own words and numbers: nothing in
    // it needs escaping.
    out += "\":{\"text\":\"";
    texts::appendExplanationText(out, e, sep);
    out.push_back('"');
    out += ",\"rule\":";
    appendPlain(out, texts::ruleName(e));
    texts::explanationFields(e, fields);
    for (const texts::ExplanationField& f : fields) {
        out.push_back(',');
        appendPlain(out, f.key);
        out.push_back(':');
        switch (f.kind) {
            case texts::ExplanationField::Kind::money: appendMoney(out, f.money, sep); break;
            case texts::ExplanationField::Kind::decimal: appendNumber(out, f.decimal); break;
            case texts::ExplanationField::Kind::whole: appendWhole(out, f.whole); break;
            case texts::ExplanationField::Kind::text: appendJsonString(out, f.text); break;
            case texts::ExplanationField::Kind::flag: out += f.flag ? "true" : "false"; break;
            case texts::ExplanationField::Kind::terms: {
                // The codes of one base are distinct: the terms are an object
                // from code to amount, in the order they are added.
                out += "{\"terminos\":{";
                for (int i = 0; i < f.terms->count; ++i) {
                    const Term& t = f.terms->terms[i];
                    if (i) out.push_back(',');
                    appendPlain(out, t.code);
                    out.push_back(':');
                    appendMoney(out, t.amount, sep);
                }
                out += "},\"total\":";
                appendMoney(out, f.terms->total, sep);
                out.push_back('}');
                break;
            }
        }
    }
    out.push_back('}');
}

void writeJsonDifferences(std::string& out, const std::vector<PaidComparisonEntry>& differences, char sep) {
    out += ",\"diferencias\":[";
    bool first = true;
    for (const PaidComparisonEntry& d : differences) {
        if (!first) out.push_back(',');
        first = false;
        out += "{\"codigo\":";
        appendJsonString(out, d.code);
        out += ",\"concepto\":";
        if (d.conceptText.empty()) out += "null";
        else appendJsonString(out, d.conceptText);
        out += ",\"calculado\":";
        if (d.computed) appendMoney(out, *d.computed, sep);
        else out += "null";
        out += ",\"pagado\":";
        if (d.paid) appendMoney(out, *d.paid, sep);
        else out += "null";
        out += ",\"diferencia\":";
        if (d.computed && d.paid) appendMoney(out, d.difference, sep);
        else out += "null";
        out += ",\"estado\":";
        appendPlain(out, paidStateText(d.state));
        out.push_back('}');
    }
    out.push_back(']');
}

void writeJsonReceipt(std::string& out, const Outcome& o, bool explain) {
    const Receipt& r = *o.receipt;
    const char sep = r.decimalSeparator;
    thread_local std::vector<texts::ExplanationField> fields;
    out += "{\"ok\":true";
    appendLine(out, o.line);
    out += ",\"lines\":[";
    bool first = true;
    const auto counted = countedLines(r);
    std::size_t index = 0;
    for (const PayLine& line : r.lines()) {
        if (!first) out.push_back(',');
        first = false;
        out += "{\"code\":";
        appendPlain(out, line.code);
        out += ",\"quantity\":";
        if (line.quantity) appendJsonString(out, *line.quantity);
        else out += "null";
        out += ",\"concept\":";
        appendPlain(out, line.conceptText);
        out += line.column == AmountColumn::haberes ? ",\"column\":\"haberes\"" : ",\"column\":\"descuentos\"";
        out += ",\"amount\":";
        appendMoney(out, line.amount, sep);
        out += ",\"amountText\":\"";
        texts::appendAmountText(out, line.code, line.amount, sep);
        out.push_back('"');
        // Whether the amount is a term of its column's total (the second 052
        // line repeats the first one's).
        out += counted[index++] ? ",\"suma\":true" : ",\"suma\":false";
        if (explain) writeJsonExplanation(out, "explanation", line.explanation, sep, fields);
        out.push_back('}');
    }
    out += "],\"header\":{\"Label11\":";
    appendJsonString(out, r.header.caption);
    out += ",\"numcargo\":";
    appendJsonString(out, r.header.codeOrHours);
    out += ",\"punbasicos\":";
    appendJsonString(out, r.header.points);
    out += ",\"carsel\":";
    appendJsonString(out, r.header.title);
    out += r.header.positionPointsShown ? ",\"positionPointsShown\":true}" : ",\"positionPointsShown\":false}";
    for (const texts::TotalText& t : texts::kTotals) {
        out += ",\"";
        out += t.key;
        out += "\":\"";
        texts::appendTotalAmountText(out, r.*t.amount, sep);
        out.push_back('"');
    }
    if (explain) {
        for (const texts::TotalText& t : texts::kTotals)
            writeJsonExplanation(out, t.explanationKey, t.explanation(r), sep, fields);
    }
    out += ",\"docente\":";
    appendJsonString(out, r.docente);
    if (o.checked) writeJsonDifferences(out, o.differences, sep);
    out += "}\n";
}

// Width on a terminal of a UTF-8 text: one column a code point.
std::size_t columns(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void pad(std::string& out, std::string_view text, std::size_t width, bool right = false) {
    const std::string s = shownText(text);
    const std::size_t w = columns(s);
    const std::string fill(w < width ? width - w : 0, ' ');
    if (right) out += fill;
    out += s;
    if (!right) out += fill;
}

std::string plainMoney(Money m, char sep) {
    std::string t;
    texts::appendMoneyText(t, m, sep);
    return t;
}

// The paid and difference columns of one receipt row, when the request
// carried the paid amounts.
void paidColumns(std::string& out, const PaidComparisonEntry* d, char sep) {
    if (!d) return;
    out += "  ";
    pad(out, d->paid ? texts::totalAmountText(*d->paid, sep) : std::string(), 14, true);
    out += "  ";
    pad(out, d->computed && d->paid ? plainMoney(d->difference, sep) : std::string(), 12, true);
    out += "  ";
    out += paidStateText(d->state);
}

void writeTextReceipt(std::string& out, const Outcome& o, bool explain) {
    const Receipt& r = *o.receipt;
    const char sep = r.decimalSeparator;
    const bool checked = o.checked;
    out += texts::kTeacherCaption;
    out += ' ';
    out += shownText(r.docente);
    out += "\n";
    out += shownText(r.header.caption) + ": " + shownText(r.header.codeOrHours) + "   ";
    out += texts::kPointsCaption;
    out += ": " + shownText(r.header.points) + "   " + shownText(r.header.title) + "\n";
    pad(out, texts::kCodeCaption, 6);
    out += "  ";
    pad(out, texts::kQuantityCaption, 8);
    out += "  ";
    pad(out, texts::kConceptCaption, 30);
    out += "  ";
    pad(out, texts::kHaberesCaption, 14, true);
    out += "  ";
    pad(out, texts::kDescuentosCaption, 14, true);
    if (checked) {
        out += "  ";
        pad(out, "Pagado", 14, true);
        out += "  ";
        pad(out, "Diferencia", 12, true);
    }
    out += "\n";
    // The differences follow the computed lines in order, then the paid codes
    // that were not computed, then the totals that were paid.
    std::size_t next = 0;
    const auto differenceFor = [&](std::string_view key) -> const PaidComparisonEntry* {
        if (!checked || next >= o.differences.size() || o.differences[next].code != key) return nullptr;
        return &o.differences[next++];
    };
    const std::string indent(10, ' ');
    for (const PayLine& line : r.lines()) {
        const bool earnings = line.column == AmountColumn::haberes;
        pad(out, line.code, 6);
        out += "  ";
        pad(out, line.quantity ? std::string_view(*line.quantity) : std::string_view(), 8);
        out += "  ";
        pad(out, line.conceptText, 30);
        out += "  ";
        const std::string amount = texts::amountText(line.code, line.amount, sep);
        pad(out, earnings ? amount : std::string(), 14, true);
        out += "  ";
        pad(out, earnings ? std::string() : amount, 14, true);
        paidColumns(out, differenceFor(line.code), sep);
        out += "\n";
        if (explain) {
            out += indent;
            out += shownText(texts::explanationText(line.explanation, sep));
            out += "\n";
        }
    }
    if (checked) {
        while (next < o.differences.size() && o.differences[next].state == PaidState::noCalculado) {
            const PaidComparisonEntry& d = o.differences[next++];
            pad(out, d.code, 6);
            out += "  ";
            pad(out, "", 8);
            out += "  ";
            pad(out, "", 30);
            out += "  ";
            pad(out, "", 14, true);
            out += "  ";
            pad(out, "", 14, true);
            paidColumns(out, &d, sep);
            out += "\n";
        }
    }
    for (const texts::TotalText& t : texts::kTotals) {
        const bool earnings = t.column(texts::Presentation::text) == AmountColumn::haberes;
        const PaidComparisonEntry* d = checked ? differenceFor(t.key) : nullptr;
        const std::string amount = texts::totalAmountText(r.*t.amount, sep);
        pad(out, t.caption, 50);
        out += "  ";
        if (earnings) {
            pad(out, amount, 14, true);
            if (d) {
                out += "  ";
                pad(out, "", 14, true);
            }
        } else {
            pad(out, "", 14, true);
            out += "  ";
            pad(out, amount, 14, true);
        }
        paidColumns(out, d, sep);
        out += "\n";
        if (explain) {
            out += indent;
            out += shownText(texts::explanationText(t.explanation(r), sep));
            out += "\n";
        }
    }
    out += "\n";
}

}  // namespace

void writeResult(std::string& out, Format format, const Outcome& outcome, bool explain) {
    const bool done = !outcome.bad && outcome.result.status == RunStatus::done && outcome.receipt;
    if (format == Format::json) {
        if (done) writeJsonReceipt(out, outcome, explain);
        else writeJsonError(out, outcome);
        return;
    }
    if (done) {
        writeTextReceipt(out, outcome, explain);
    } else {
        // Línea 7 (Pérez, Ana): message
        out += "Línea " + std::to_string(outcome.line);
        if (!outcome.docente.empty()) out += " (" + shownText(outcome.docente) + ")";
        out += ": " + shownText(errorMessage(outcome)) + "\n\n";
    }
}

const std::array<std::string_view, 8>& postKeys() {
    static constexpr std::array<std::string_view, 8> kKeys = {"codigocargo", "cargox", "puntosbasicos", "punbas",
                                                              "proljor",     "jorcom", "tardif",        "compbas"};
    return kKeys;
}

std::array<std::string, 8> postValues(const Position& row) {
    SelectedPosition p = selectedPositionOf(row);
    return {std::move(p.codigocargo), std::move(p.cargox), std::move(p.puntosbasicos), std::move(p.punbas),
            std::move(p.proljor),     std::move(p.jorcom), std::move(p.tardif),        std::move(p.compbas)};
}

void writePosts(std::string& out, Format format) {
    const auto& kKeys = postKeys();
    if (format == Format::text) {
        out += "Código  Cargo                                                               Puntos  Prol  Jorn  Tarea  Comp\n";
    }
    for (const Position& p : PositionCatalogue::rows()) {
        const std::array<std::string, 8> values = postValues(p);
        if (format == Format::json) {
            out.push_back('{');
            for (std::size_t i = 0; i < kKeys.size(); ++i) {
                if (i) out.push_back(',');
                appendJsonString(out, kKeys[i]);
                out.push_back(':');
                appendJsonString(out, values[i]);
            }
            out += "}\n";
        } else {
            pad(out, p.codigocargo, 6);
            out += "  ";
            pad(out, p.cargox, 66);
            out += "  ";
            pad(out, p.puntosbasicos, 6, true);
            out += "  ";
            pad(out, p.proljornada, 4, true);
            out += "  ";
            pad(out, p.jorcompleta, 4, true);
            out += "  ";
            pad(out, p.tareadif, 5, true);
            out += "  ";
            pad(out, p.compbasico, 4, true);
            out += "\n";
        }
    }
}

}  // namespace sueldara::batch
