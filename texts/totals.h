#pragma once
// The receipt's three totals as every presentation names and places them,
// written once: the key the batch tool's JSON and the paid amounts use, the
// caption, the explanation, and the column each presentation shows the amount
// under. The columns differ between presentations and each stays as its users
// know it: the window (and its print and copy) puts "Total descuentos" and
// "Liquido a pagar" under the deductions; the spreadsheet rows (CSV, workbook)
// put "Liquido a pagar" under haberes, what the teacher receives; the batch
// tool's text lines up all three under haberes.

#include <array>
#include <string_view>

#include "calc/receipt.h"

namespace sueldara::texts {

// The places a receipt is shown in.
enum class Presentation {
    sheet,  // the receipt window, its print and its copy to the clipboard
    rows,   // the batch tool's CSV and workbook, one row a line
    text,   // the batch tool's text
};

enum class Total { haberes, descuentos, liquido };

struct TotalText {
    Total total;
    std::string_view key;              // "thaberes": in the JSON and the paid amounts
    std::string_view explanationKey;   // "thaberesExplanation": in the JSON
    std::string_view caption;          // "Total Haberes"
    Money Receipt::*amount;
    Explanation (*explanation)(const Receipt&);
    std::array<AmountColumn, 3> columns;  // by Presentation

    AmountColumn column(Presentation p) const { return columns[static_cast<std::size_t>(p)]; }
};

// In the receipt's order: Total Haberes, Total descuentos, Liquido a pagar.
inline constexpr std::array<TotalText, 3> kTotals = {{
    {Total::haberes, "thaberes", "thaberesExplanation", "Total Haberes", &Receipt::totalHaberes,
     +[](const Receipt& r) { return Explanation(r.haberesExplanation); },
     {AmountColumn::haberes, AmountColumn::haberes, AmountColumn::haberes}},
    {Total::descuentos, "tdescuentos", "tdescuentosExplanation", "Total descuentos", &Receipt::totalDescuentos,
     +[](const Receipt& r) { return Explanation(r.descuentosExplanation); },
     {AmountColumn::descuentos, AmountColumn::descuentos, AmountColumn::haberes}},
    {Total::liquido, "liquido", "liquidoExplanation", "Liquido a pagar", &Receipt::liquidoPagar,
     +[](const Receipt& r) { return Explanation(r.liquidoExplanation); },
     {AmountColumn::descuentos, AmountColumn::haberes, AmountColumn::haberes}},
}};

constexpr const TotalText& totalText(Total t) { return kTotals[static_cast<std::size_t>(t)]; }

}  // namespace sueldara::texts
