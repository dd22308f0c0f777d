#pragma once
// Texts as a spreadsheet cell receives them, the same for every place that
// hands the receipt to a spreadsheet: the window's copy, the batch tool's CSV
// and workbook, and any later page. Presentation only: it knows texts, not pay.

#include <string>
#include <string_view>

namespace sueldara::texts {

// Whether a spreadsheet would take the text for a formula: it starts with
// "=", "+", "-", "@", a tab or a carriage return and is not a plain signed
// number ("-12,5", "+3", "-30 %": a value, which stays one).
bool startsFormula(std::string_view text);

// The text with a leading apostrophe when it starts a formula, so that the
// spreadsheet shows it as it is; otherwise the text unchanged. UTF-8 in, UTF-8
// out.
std::string inertCellText(std::string_view text);

}  // namespace sueldara::texts
