/*
 * Turns one request's outcome, and the post catalogue, into text appended to the caller's string:
 * either one JSON object per line, or aligned plain text for a terminal. writeResult decides from
 * the outcome whether to write a receipt or an error. It then hands the sheet or the outcome to
 * the JSON writer or the text writer. errorKind, errorMessage and errorField give both forms the
 * same error texts. appendJsonString escapes outside text for JSON, while shownText escapes
 * control characters for display, and pad measures that shown text in code points to line up
 * columns.
 */
#include "output.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "position_catalogue.h"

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
    // Flushes the run after the last escape, or the whole text when nothing needed one.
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

// Short name of the error for JSON and the result rows. A bad request is told apart only by
// whether its code was unknown, and a finished run gives an empty text.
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

// Takes the request's own message first. Otherwise any status but noCategory is treated as an
// invalid entry, so this expects an outcome that did not finish.
std::string errorMessage(const Outcome& o) {
    if (o.bad) return o.bad->message;
    if (o.result.status == RunStatus::noCategory) return std::string(kNoCategoryMessage);
    return invalidEntryMessage(o.result.field, o.result.error);
}

// The key the error is about, or none, which the JSON writes as null. A bad request's own field
// may itself be empty.
std::optional<std::string> errorField(const Outcome& o) {
    if (o.bad) return o.bad->field;
    if (o.result.status == RunStatus::invalidEntry) return std::string(fieldName(o.result.field));
    return std::nullopt;
}

// Writes with a leading comma, so it must follow an opened object's first member. The 24
// characters hold any 64-bit long with its sign.
void appendLine(std::string& out, long line) {
    out += ",\"line\":";
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    out.append(digits, end);
}

// Writes one line such as
// {"ok":false,"line":7,"error":{"kind":"overflow","field":"...","message":"..."}}. docente is left
// out when empty, and field is null when errorField gives none.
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

void writeJsonReceipt(std::string& out, const ReceiptSheet& sheet, long line) {
    out += "{\"ok\":true";
    appendLine(out, line);
    out += ",\"lines\":[";
    // A row's amount sits in one of two cells: the earnings cell at r, or the deductions cell
    // kSheetRows further on. A shown earnings cell puts the line under haberes; otherwise the
    // deductions cell is used, whether shown or not.
    for (int r = 0; r < sheet.rowCount; ++r) {
        const SheetRow& row = sheet.rows[static_cast<std::size_t>(r)];
        const Cell& earnings = sheet.Label1[static_cast<std::size_t>(r)];
        const bool haberes = earnings.shown;
        const Cell& amountCell = haberes ? earnings : sheet.Label1[static_cast<std::size_t>(r + kSheetRows)];
        if (r) out.push_back(',');
        out += "{\"code\":";
        appendPlain(out, row.cod.text);
        out += ",\"quantity\":";
        if (row.Label10.shown) appendJsonString(out, row.Label10.text);
        else out += "null";
        out += ",\"concept\":";
        appendPlain(out, row.Label19.text);
        out += haberes ? ",\"column\":\"haberes\"" : ",\"column\":\"descuentos\"";
        out += ",\"amount\":";
        // The cell's text is "$" or "$ " followed by the money text.
        std::string_view cellText = amountCell.text;
        // The longer prefix is tried first: "$ 100" and "$100" both give "100" for amount, while
        // amountText keeps the cell as shown.
        if (cellText.starts_with("$ ")) cellText.remove_prefix(2);
        else if (cellText.starts_with("$")) cellText.remove_prefix(1);
        appendPlain(out, cellText);
        out += ",\"amountText\":";
        appendPlain(out, amountCell.text);
        out.push_back('}');
    }
    // The header object closes right after positionPointsShown, so the totals and docente are
    // members of the outer object.
    out += "],\"header\":{\"Label11\":";
    appendJsonString(out, sheet.Label11);
    out += ",\"numcargo\":";
    appendJsonString(out, sheet.numcargo);
    out += ",\"punbasicos\":";
    appendJsonString(out, sheet.punbasicos);
    out += ",\"carsel\":";
    appendJsonString(out, sheet.carsel);
    out += sheet.positionPointsShown ? ",\"positionPointsShown\":true}" : ",\"positionPointsShown\":false}";
    out += ",\"thaberes\":";
    appendJsonString(out, sheet.thaberes);
    out += ",\"tdescuentos\":";
    appendJsonString(out, sheet.tdescuentos);
    out += ",\"liquido\":";
    appendJsonString(out, sheet.liquido);
    out += ",\"docente\":";
    appendJsonString(out, sheet.docente);
    out += "}\n";
}

// Width on a terminal of a UTF-8 text: one column a code point.
std::size_t columns(std::string_view s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Código" is seven bytes
    // and six columns.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Pads after escaping, so the width counts what is shown. A text wider than width gets no fill and
// is not cut, which pushes the rest of the row to the right. right puts the fill before the text:
// "Haberes" in 14 columns gets seven spaces first.
void pad(std::string& out, std::string_view text, std::size_t width, bool right = false) {
    const std::string s = shownText(text);
    const std::size_t w = columns(s);
    const std::string fill(w < width ? width - w : 0, ' ');
    if (right) out += fill;
    out += s;
    if (!right) out += fill;
}

void writeTextReceipt(std::string& out, const ReceiptSheet& sheet) {
    out += "Recibo de sueldos de: ";
    out += shownText(sheet.docente);
    out += "\n";
    out += shownText(sheet.Label11) + ": " + shownText(sheet.numcargo) + "   Puntaje: " + shownText(sheet.punbasicos) +
           "   " + shownText(sheet.carsel) + "\n";
    pad(out, "Código", 6);
    out += "  ";
    pad(out, "Cantidad", 8);
    out += "  ";
    pad(out, "Concepto", 30);
    out += "  ";
    pad(out, "Haberes", 14, true);
    out += "  ";
    pad(out, "Descuentos", 14, true);
    out += "\n";
    // Code, quantity, concept, earnings and deductions, in widths 6, 8, 30, 14 and 14 with two
    // spaces between, as in the header above. A hidden quantity or amount cell is printed as
    // blanks.
    for (int r = 0; r < sheet.rowCount; ++r) {
        const SheetRow& row = sheet.rows[static_cast<std::size_t>(r)];
        const Cell& earnings = sheet.Label1[static_cast<std::size_t>(r)];
        const Cell& deductions = sheet.Label1[static_cast<std::size_t>(r + kSheetRows)];
        pad(out, row.cod.text, 6);
        out += "  ";
        pad(out, row.Label10.shown ? row.Label10.text : std::string(), 8);
        out += "  ";
        pad(out, row.Label19.text, 30);
        out += "  ";
        pad(out, earnings.shown ? earnings.text : std::string(), 14, true);
        out += "  ";
        pad(out, deductions.shown ? deductions.text : std::string(), 14, true);
        out += "\n";
    }
    // A caption padded to 50 columns, then the amount right-aligned in 14; all three totals use
    // this same layout.
    const auto total = [&](std::string_view caption, const std::string& amount) {
        pad(out, caption, 50);
        out += "  ";
        pad(out, amount, 14, true);
        out += "\n";
    };
    total("Total Haberes", sheet.thaberes);
    total("Total descuentos", sheet.tdescuentos);
    total("Liquido a pagar", sheet.liquido);
    out += "\n";
}

}  // namespace

void writeResult(std::string& out, Format format, const Outcome& outcome, const ReceiptSheet& sheet) {
    // Anything bad or unfinished is written as an error, so the sheet is read only for a finished
    // run.
    const bool done = !outcome.bad && outcome.result.status == RunStatus::done;
    if (format == Format::json) {
        if (done) writeJsonReceipt(out, sheet, outcome.line);
        else writeJsonError(out, outcome);
        return;
    }
    if (done) {
        writeTextReceipt(out, sheet);
    } else {
        // Línea 7 (Pérez, Ana): message
        out += "Línea " + std::to_string(outcome.line);
        // The name goes through shownText, so control characters in it are shown escaped instead
        // of breaking the line.
        if (!outcome.docente.empty()) out += " (" + shownText(outcome.docente) + ")";
        out += ": " + shownText(errorMessage(outcome)) + "\n\n";
    }
}

// Lists the catalogue's posts in its order. As JSON, each post is one object per line, with the
// seven keys of kKeys matched to values by index. As text, a header comes first, then one padded
// row per post, with the name in 66 columns and the numbers right-aligned.
void writePosts(std::string& out, Format format) {
    static constexpr std::array<std::string_view, 7> kKeys = {
        "codigocargo", "cargox", "puntosbasicos", "proljornada", "jorcompleta", "tareadif", "compbasico"};
    if (format == Format::text) {
        out += "Código  Cargo                                                               Puntos  Prol  Jorn  Tarea  Comp\n";
    }
    for (const Position& p : PositionCatalogue::rows()) {
        const std::array<std::string_view, 7> values = {p.codigocargo, p.cargox,    p.puntosbasicos, p.proljornada,
                                                        p.jorcompleta, p.tareadif, p.compbasico};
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
