#pragma once
// The receipt as a spreadsheet takes it from the clipboard: tab-separated text
// and the same table as HTML, whose code cells are typed as text so that 001
// keeps its zeros. A text that a spreadsheet would read as a formula is made
// inert with a leading apostrophe; amounts are left as they are.

#include <QString>

#include "receipt.h"

class QMimeData;

namespace sueldara::ui {

// The text with a leading apostrophe when it starts with "=", "+", "-", "@",
// a tab or a carriage return and is not a plain number ("-12,5", "30 %");
// otherwise the text unchanged.
QString inertCellText(const QString& text);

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
