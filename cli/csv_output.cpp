/*
 * Writes computed receipts and the position catalogue as CSV text appended to a caller's string.
 * The cell separator comes from the decimal separator, so a number's decimal comma never splits a
 * cell. Each record joins its cells with that separator, passes every cell through appendCsvCell,
 * and ends in CR LF. writeCsvHeader names the same eight columns, in the same order, that
 * appendRow fills for each result row.
 */
#include "csv_output.h"

#include <csv.h>

#include <array>

#include "input_field.h"
#include "position_catalogue.h"

namespace sueldara::batch {

namespace {

// A cell is quoted only when it starts or ends with a space or tab, or holds the separator, a
// quote, CR or LF; an empty cell is written bare. Under ';', " 12" is quoted but "12,5" is not.
bool needsQuotes(std::string_view text, char separator) {
    if (text.empty()) return false;
    const auto blankChar = [](char c) { return c == ' ' || c == '\t'; };
    if (blankChar(text.front()) || blankChar(text.back())) return true;
    // The explicit count of 4 makes find_first_of read exactly the four characters, since the
    // array has no terminating null.
    return text.find_first_of(std::array<char, 4>{separator, '"', '\r', '\n'}.data(), 0, 4) != std::string_view::npos;
}

struct Row {
    std::string_view code, quantity, conceptText, haberes, descuentos, error;
};

void appendRow(std::string& out, char separator, std::string_view line, std::string_view docente, const Row& row) {
    const std::array<std::string_view, 8> cells = {line,        docente,        row.code,       row.quantity,
                                                   row.conceptText, row.haberes, row.descuentos, row.error};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out.push_back(separator);
        appendCsvCell(out, cells[i], separator);
    }
    // RFC 4180 ends records with CR LF.
    out += "\r\n";
}

}  // namespace

// Under a decimal comma, "12,50" is written in ';'-separated cells; under a point, cells use ','.
char csvSeparator(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

void appendCsvCell(std::string& out, std::string_view text, char separator) {
    if (!needsQuotes(text, separator)) {
        out.append(text);
        return;
    }
    // csv_write quotes the whole cell and doubles its quotes.
    const std::size_t at = out.size();
    // The first call, with no buffer, only measures the quoted length; the text is then written
    // into space reserved after the existing output.
    const std::size_t size = csv_write(nullptr, 0, text.data(), text.size());
    out.resize(at + size);
    csv_write(out.data() + at, size, text.data(), text.size());
}

void writeCsvHeader(std::string& out, char decimalSeparator) {
    const char s = csvSeparator(decimalSeparator);
    // Each of these seven names is followed by a separator, and "error" closes the row without
    // one, giving eight columns.
    for (const std::string_view name : {"linea", "docente", "codigo", "cantidad", "concepto", "haberes", "descuentos"}) {
        out.append(name);
        out.push_back(s);
    }
    out += "error\r\n";
}

void writeCsvResult(std::string& out, const Outcome& outcome, char decimalSeparator) {
    const char s = csvSeparator(decimalSeparator);
    const std::string line = std::to_string(outcome.line);
    // Any failure writes a single row: the message in the concept column and the error kind in the
    // last.
    if (outcome.bad || outcome.result.status != RunStatus::done || !outcome.receipt) {
        const std::string message = errorMessage(outcome);
        appendRow(out, s, line, outcome.docente, Row{{}, {}, message, {}, {}, errorKind(outcome)});
        return;
    }
    const Receipt& receipt = *outcome.receipt;
    for (const PayLine& l : receipt.lines()) {
        const std::string amount = moneyText(l.amount, decimalSeparator);
        // Each amount fills the haberes or the descuentos column, and the other is left empty.
        const bool haberes = l.column == AmountColumn::haberes;
        appendRow(out, s, line, receipt.docente,
                  Row{l.code, l.quantity ? std::string_view(*l.quantity) : std::string_view(), l.conceptText,
                      haberes ? std::string_view(amount) : std::string_view(),
                      haberes ? std::string_view() : std::string_view(amount), {}});
    }
    const std::string haberes = moneyText(receipt.totalHaberes, decimalSeparator);
    const std::string descuentos = moneyText(receipt.totalDescuentos, decimalSeparator);
    const std::string liquido = moneyText(receipt.liquidoPagar, decimalSeparator);
    // The three totals follow the pay lines, each in the column its sum belongs to.
    appendRow(out, s, line, receipt.docente, Row{{}, {}, "Total Haberes", haberes, {}, {}});
    appendRow(out, s, line, receipt.docente, Row{{}, {}, "Total descuentos", {}, descuentos, {}});
    appendRow(out, s, line, receipt.docente, Row{{}, {}, "Liquido a pagar", liquido, {}, {}});
}

void writeCsvPosts(std::string& out, char decimalSeparator) {
    const char s = csvSeparator(decimalSeparator);
    const auto row = [&](const std::array<std::string_view, 7>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out.push_back(s);
            appendCsvCell(out, cells[i], s);
        }
        out += "\r\n";
    };
    row({"codigocargo", "cargox", "puntosbasicos", "proljornada", "jorcompleta", "tareadif", "compbasico"});
    for (const Position& p : PositionCatalogue::rows()) {
        row({p.codigocargo, p.cargox, p.puntosbasicos, p.proljornada, p.jorcompleta, p.tareadif, p.compbasico});
    }
}

}  // namespace sueldara::batch
