#pragma once
// The receipt as a spreadsheet takes it from the clipboard: tab-separated text
// and the same table as HTML, whose code cells are typed as text so that 001
// keeps its zeros. A text that a spreadsheet would read as a formula is made
// inert with a leading apostrophe (texts::inertCellText, the rule the batch
// tool's spreadsheets follow too); amounts are left as they are.

#include <QString>

#include "calc/receipt.h"

class QMimeData;

namespace sueldara::ui {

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
