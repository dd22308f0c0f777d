#pragma once
// The receipt as a spreadsheet takes it from the clipboard: tab-separated text
// and the same table as HTML, whose code cells are typed as text so that 001
// keeps its zeros. A text that a spreadsheet would read as a formula is made
// inert with a leading apostrophe (texts::inertCellText, the rule the batch
// tool's spreadsheets follow too); amounts are left as they are.

#include <QString>

#include <string_view>
#include <vector>

#include "calc/receipt.h"

class QMimeData;

namespace sueldara::ui {

// A table for the clipboard: its cells, and the kind each is typed as.
enum class CellKind { text, code, amount };
struct CopyCell {
    QString text;
    CellKind kind = CellKind::text;
};
using CopyRow = std::vector<CopyCell>;

// A text in one spreadsheet cell: no tab or line break, and inert if it would
// start a formula. A code is such a text, typed as text.
CopyCell textCell(std::string_view text);
CopyCell textCell(const QString& text);
CopyCell codeCell(std::string_view code);

// The table as tab-separated text, as an HTML table, and both on the clipboard.
QString tableAsTabSeparated(const std::vector<CopyRow>& rows);
QString tableAsHtml(const std::vector<CopyRow>& rows);
QMimeData* tableMimeData(const std::vector<CopyRow>& rows);

// The receipt as tab-separated text for a spreadsheet: the name, the header,
// one row a line (code, quantity, concept, earnings, deductions) with plain
// amounts in the receipt's notation, the totals and the date.
QString receiptAsTabSeparated(const Receipt& receipt);

// The same rows as an HTML table; codes and texts are text cells, amounts
// numbers.
QString receiptAsHtml(const Receipt& receipt);

// Both flavours, for the clipboard. The caller owns the result.
QMimeData* receiptMimeData(const Receipt& receipt);

}  // namespace sueldara::ui
