/*
 * Appends CSV text to a caller's string: the header and rows of request results, and the post
 * catalogue. The cell separator comes from csvSeparator, so it is never the character used as the
 * decimal separator. Text cells pass through appendCsvCell, which quotes only when a reader would
 * otherwise split or trim them. writeCsvHeader and writeCsvResult must get the same CsvColumns, or
 * rows stop lining up under the header. Every record ends with CR LF.
 */
#include "requests/csv_output.h"

#include <array>

#include "calc/input_field.h"
#include "catalogue/position_catalogue.h"
#include "requests/result_rows.h"
#include "texts/amount_text.h"
#include "texts/cell_text.h"
#include "texts/explanation_text.h"

namespace sueldara::batch {

namespace {

// Under ';', "1;2" and " x" need quotes and "abc" does not; empty text never does.
bool needsQuotes(std::string_view text, char separator) {
    if (text.empty()) return false;
    const auto blankChar = [](char c) { return c == ' ' || c == '\t'; };
    if (blankChar(text.front()) || blankChar(text.back())) return true;
    // The count 4 makes the search cover exactly the array's four characters, since the array
    // carries no terminating null.
    return text.find_first_of(std::array<char, 4>{separator, '"', '\r', '\n'}.data(), 0, 4) != std::string_view::npos;
}

}  // namespace

char csvSeparator(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

void appendCsvCell(std::string& out, std::string_view text, char separator) {
    if (!needsQuotes(text, separator)) {
        out.append(text);
        return;
    }
    // The whole cell in quotes, its quotes doubled (RFC 4180).
    out.push_back('"');
    // Each quote is written twice: a"b becomes "a""b".
    for (const char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void writeCsvHeader(std::string& out, char decimalSeparator, CsvColumns columns) {
    const char s = csvSeparator(decimalSeparator);
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
        if (i) out.push_back(s);
        out.append(kResultColumns[i]);
    }
    if (columns.paid) {
        for (const std::string_view name : kPaidColumns) {
            out.push_back(s);
            out.append(name);
        }
    }
    if (columns.explanation) {
        out.push_back(s);
        out.append(kExplanationColumn);
    }
    // RFC 4180 ends records with CR LF.
    out += "\r\n";
}

void writeCsvResult(std::string& out, const Outcome& outcome, char decimalSeparator, CsvColumns columns) {
    const char s = csvSeparator(decimalSeparator);
    // Paid amounts under a header without their columns are not dropped: their
    // cells close the rows.
    const bool paidAtTheEnd = outcome.checked && !columns.paid;
    // The rows carry their paid comparison whenever its cells are written, whether in their
    // columns or at the end.
    const ResultRowDetail detail{.paid = columns.paid || paidAtTheEnd, .explanation = columns.explanation};
    forEachResultRow(outcome, [&](const ResultRow& row) {
        // Texts, which may come from the request, are made inert for a
        // spreadsheet; the line number, the code and the amounts are values.
        const auto text = [&](std::string_view t) { appendCsvCell(out, texts::inertCellText(t), s); };
        // An absent amount leaves its cell empty, so a row fills at most one of haberes and
        // descuentos.
        const auto amount = [&](const std::optional<Money>& m) {
            if (m) texts::appendMoneyText(out, *m, decimalSeparator);
        };
        out.append(std::to_string(row.line));
        out.push_back(s);
        text(row.docente);
        out.push_back(s);
        appendCsvCell(out, row.code, s);
        out.push_back(s);
        text(row.quantity);
        out.push_back(s);
        text(row.conceptText);
        out.push_back(s);
        amount(row.haberes);
        out.push_back(s);
        amount(row.descuentos);
        out.push_back(s);
        out.append(row.counted);
        out.push_back(s);
        out.append(row.error);
        // Always three cells, each after a separator, so a row with no comparison entry still
        // keeps the columns after it aligned; the difference is written only when both the paid
        // and the computed amount exist.
        const auto paid = [&] {
            const PaidComparisonEntry* d = row.paid;
            out.push_back(s);
            if (d && d->paid) texts::appendMoneyText(out, *d->paid, decimalSeparator);
            out.push_back(s);
            if (d && d->paid && d->computed) texts::appendMoneyText(out, d->difference, decimalSeparator);
            out.push_back(s);
            if (d) out.append(paidStateText(d->state));
        };
        if (columns.paid) paid();
        if (columns.explanation) {
            out.push_back(s);
            if (row.explanation) text(texts::explanationText(*row.explanation, decimalSeparator));
        }
        // Written after the explanation, so these cells fall past the header's last named column.
        if (paidAtTheEnd) paid();
        out += "\r\n";
    }, detail);
}

void writeCsvPosts(std::string& out, char decimalSeparator) {
    const char s = csvSeparator(decimalSeparator);
    const auto row = [&](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out.push_back(s);
            appendCsvCell(out, cells[i], s);
        }
        out += "\r\n";
    };
    const auto& keys = postKeys();
    // The header is the post keys followed by the estimate's column; each catalogue row below is
    // the eight values of its post followed by its estimate, in the same order.
    std::vector<std::string_view> header(keys.begin(), keys.end());
    header.push_back(kEstimatedKey);
    row(header);
    for (const Position& p : PositionCatalogue::rows()) {
        const std::array<std::string, 8> values = postValues(p);
        std::vector<std::string_view> cells(values.begin(), values.end());
        cells.push_back(estimatedText(p));
        row(cells);
    }
}

}  // namespace sueldara::batch
