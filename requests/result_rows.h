#pragma once
// The rows of the results as a spreadsheet holds them, the same for the CSV
// and the workbook: one row a receipt line, then the receipt's three totals
// as rows of their own; a failed request is one row with its message.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "requests/output.h"

namespace sueldara::batch {

// linea, docente, codigo, cantidad, concepto, haberes, descuentos, suma, error.
inline constexpr std::array<std::string_view, 9> kResultColumns = {
    "linea", "docente", "codigo", "cantidad", "concepto", "haberes", "descuentos", "suma", "error"};

// With the paid amounts: what the paper shows, paid minus computed, and the
// comparison's state. With the explanations: how the amount was computed.
inline constexpr std::array<std::string_view, 3> kPaidColumns = {"cobrado", "diferencia", "estado"};
inline constexpr std::string_view kExplanationColumn = "explicacion";

// What "suma" says of a row: whether its amount is one of the terms of its
// column's total. Adding up the rows marked "sí" gives the totals.
inline constexpr std::string_view kCounted = "sí";
inline constexpr std::string_view kNotCounted = "no";

struct ResultRow {
    long line = 0;
    std::string_view docente;
    std::string_view code;
    std::string_view quantity;
    std::string_view conceptText;  // the concept, a total's caption or an error's message
    std::optional<Money> haberes;
    std::optional<Money> descuentos;
    std::string_view counted;  // kCounted, kNotCounted, or empty on an error's row
    std::string_view error;    // the kind of error, empty on every other row
    // With ResultRowDetail::paid, on a request that carried the paid amounts:
    // the row's comparison with the paper (none on a total the paper does
    // not show).
    const PaidComparisonEntry* paid = nullptr;
    // With ResultRowDetail::explanation: how the row's amount was computed
    // (none on an error's row and on a paid code that was not computed).
    const Explanation* explanation = nullptr;
};

// What the rows carry besides the receipt.
struct ResultRowDetail {
    // The comparison with the paid receipt: each line and total with its
    // entry, and the paid codes that were not computed as rows of their own
    // (after the lines, before the totals, as the comparison orders them),
    // with their code and concept and no amount, not counted.
    bool paid = false;
    bool explanation = false;
};

// Whether each line of the receipt is a term of its column's total. A code
// counts once: the second 052 line ("Prol. de Jornada" beside "Jornada
// completa") shows the same combined amount as the first and is not added
// again.
std::array<bool, Receipt::kMaxLines> countedLines(const Receipt& receipt);

// Calls row for every row of one request's result, in order.
void forEachResultRow(const Outcome& outcome, const std::function<void(const ResultRow&)>& row,
                      ResultRowDetail detail = {});

}  // namespace sueldara::batch
