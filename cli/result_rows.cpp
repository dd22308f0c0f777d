/*
 * Flattens one request's outcome into result rows handed one at a time to a callback. When the run
 * did not finish, or has no receipt, a single row carries the error message and kind. Otherwise
 * there is one row per pay line, followed by three total rows. countedLines decides which pay
 * lines count, so a code that appears twice is counted once.
 */
#include "result_rows.h"

#include <string>

namespace sueldara::batch {

// Marks each line true unless an earlier line has the same code: codes 001, 010, 001 give true,
// true, false. The check is quadratic, bounded by kMaxLines, and slots past the last line stay
// false.
std::array<bool, Receipt::kMaxLines> countedLines(const Receipt& receipt) {
    std::array<bool, Receipt::kMaxLines> counted{};
    const auto lines = receipt.lines();
    for (std::size_t i = 0; i < lines.size() && i < counted.size(); ++i) {
        counted[i] = true;
        for (std::size_t j = 0; j < i; ++j) {
            if (lines[j].code == lines[i].code) counted[i] = false;
        }
    }
    return counted;
}

void forEachResultRow(const Outcome& outcome, const std::function<void(const ResultRow&)>& row) {
    // An error row sets only line, docente, concept text and error, leaving the other fields at
    // their defaults.
    if (outcome.bad || outcome.result.status != RunStatus::done || !outcome.receipt) {
        const std::string message = errorMessage(outcome);
        ResultRow r;
        r.line = outcome.line;
        r.docente = outcome.docente;
        r.conceptText = message;
        r.error = errorKind(outcome);
        row(r);
        return;
    }
    const Receipt& receipt = *outcome.receipt;
    const auto counted = countedLines(receipt);
    std::size_t i = 0;
    for (const PayLine& l : receipt.lines()) {
        ResultRow r;
        r.line = outcome.line;
        r.docente = receipt.docente;
        r.code = l.code;
        if (l.quantity) r.quantity = *l.quantity;
        r.conceptText = l.conceptText;
        if (l.column == AmountColumn::haberes) r.haberes = l.amount;
        else r.descuentos = l.amount;
        r.counted = counted[i++] ? kCounted : kNotCounted;
        row(r);
    }
    // Total rows carry no code and are marked not counted, so a sum over counted rows leaves them
    // out. The callback gets a reference to a local row and must copy whatever it keeps.
    const auto total = [&](std::string_view caption, std::optional<Money> haberes, std::optional<Money> descuentos) {
        ResultRow r;
        r.line = outcome.line;
        r.docente = receipt.docente;
        r.conceptText = caption;
        r.haberes = haberes;
        r.descuentos = descuentos;
        r.counted = kNotCounted;
        row(r);
    };
    total("Total Haberes", receipt.totalHaberes, std::nullopt);
    total("Total descuentos", std::nullopt, receipt.totalDescuentos);
    // What the teacher receives goes under haberes.
    total("Liquido a pagar", receipt.liquidoPagar, std::nullopt);
}

}  // namespace sueldara::batch
