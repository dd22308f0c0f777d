#pragma once
// Results as CSV, for a spreadsheet: one row a receipt line, then the
// receipt's three totals as rows of their own; a failed request is one row
// with its message.
//
// Columns: linea, docente, codigo, cantidad, concepto, haberes, descuentos,
// suma, error. Amounts are plain numbers in the decimal separator's notation
// (no "$", no blank) in the haberes or the descuentos column, the other left
// empty. A total row has no code: its caption and its amount in the column
// that texts/totals.h gives the spreadsheet rows ("Liquido a pagar" under
// haberes: it is what the teacher receives). "suma" says "sí" on the rows whose amount is a term of
// its column's total and "no" on the others (the second 052 line, the
// totals). A failed request's row has the message in concepto and the kind of
// error (bad-request, no-category ...) in error, which is empty on every
// other row. Texts that a spreadsheet would take for a formula get a leading
// apostrophe (texts::inertCellText).
//
// Two groups of columns follow when asked for. With the paid amounts:
// cobrado (what the paper shows), diferencia (paid minus computed, when both
// exist) and estado (coincide, difiere, no pagado, no calculado), from the
// engine's comparison; the paid codes that were not computed are rows of
// their own, after the lines, with no amount and suma "no". With the
// explanations: explicacion, the sentence that says how the row's amount was
// computed. A request that carried paid amounts under a header without the
// paid columns still gets its three cells, at the end of its rows.

#include <string>

#include "requests/output.h"
#include "calc/receipt.h"

namespace sueldara::batch {

// ";" under a decimal comma (what spreadsheets of Spanish locales expect),
// "," under a decimal point.
char csvSeparator(char decimalSeparator);

// The columns after "error".
struct CsvColumns {
    bool paid = false;         // cobrado, diferencia, estado
    bool explanation = false;  // explicacion
};

// The header row.
void writeCsvHeader(std::string& out, char decimalSeparator, CsvColumns columns = {});

// The rows of one request's result.
void writeCsvResult(std::string& out, const Outcome& outcome, char decimalSeparator, CsvColumns columns = {});

// The catalogue, one post a row, under a header row naming its columns.
void writeCsvPosts(std::string& out, char decimalSeparator);

// One cell: as it is, or in quotes with its quotes doubled when it holds the
// separator, a quote, a line break, or blanks at either end (which a reader
// would trim).
void appendCsvCell(std::string& out, std::string_view text, char separator);

}  // namespace sueldara::batch
