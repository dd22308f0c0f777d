/*
 * Turns one request's Outcome into the flat rows that the CSV and workbook writers share, handing
 * each row to a callback. A request that is bad, not done, or has no receipt becomes a single
 * error row. A done one yields its receipt lines, then the paid codes that were not computed, then
 * one row for each entry of texts::kTotals. The paid-comparison entries are used up by one cursor
 * in that same order. Rows hold views and pointers into the outcome, the receipt and locals, so
 * they are valid only during the callback.
 */
#include "requests/result_rows.h"

#include <string>

#include "texts/totals.h"

namespace sueldara::batch {

// Line i counts only when no earlier line carries the same code, so codes 001, 052, 052 give true,
// true, false. Entries past the receipt's lines stay false from the value-initialised array.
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

void forEachResultRow(const Outcome& outcome, const std::function<void(const ResultRow&)>& row,
                      ResultRowDetail detail) {
    // The receipt is dereferenced below only after this check rules out a missing one.
    if (outcome.bad || outcome.result.status != RunStatus::done || !outcome.receipt) {
        // The row only views this local string, so the message lives just as long as the row call.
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
    // The comparison holds one entry a computed line, in order, then the paid
    // codes not computed, then the totals the paper shows.
    const std::vector<PaidComparisonEntry>* differences = detail.paid && outcome.checked ? &outcome.differences : nullptr;
    // Cursor into the comparison, shared by the three loops below; it only moves forward.
    std::size_t next = 0;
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
        // The cursor advances only when the next entry is a line entry with this line's code, so a
        // computed line without an entry leaves the cursor where it is.
        if (differences && next < differences->size() && !(*differences)[next].total &&
            (*differences)[next].code == l.code) {
            r.paid = &(*differences)[next++];
        }
        if (detail.explanation) r.explanation = &l.explanation;
        row(r);
    }
    // Entries in the noCalculado state are taken until another state appears; their rows carry a
    // code and concept but no amount.
    while (differences && next < differences->size() && (*differences)[next].state == PaidState::noCalculado) {
        const PaidComparisonEntry& d = (*differences)[next++];
        ResultRow r;
        r.line = outcome.line;
        r.docente = receipt.docente;
        r.code = d.code;
        r.conceptText = d.conceptText;
        r.counted = kNotCounted;
        r.paid = &d;
        row(r);
    }
    for (const texts::TotalText& t : texts::kTotals) {
        ResultRow r;
        r.line = outcome.line;
        r.docente = receipt.docente;
        r.conceptText = t.caption;
        if (t.column(texts::Presentation::rows) == AmountColumn::haberes) r.haberes = receipt.*t.amount;
        else r.descuentos = receipt.*t.amount;
        r.counted = kNotCounted;
        // A total takes the next entry only when the keys match, so a total the paper does not
        // show gets no comparison.
        if (differences && next < differences->size() && (*differences)[next].code == t.key) {
            r.paid = &(*differences)[next++];
        }
        // The explanation is declared inside the loop so its address stays valid while row runs;
        // for totals it is computed from the receipt on demand.
        Explanation explanation;
        if (detail.explanation) {
            explanation = t.explanation(receipt);
            r.explanation = &explanation;
        }
        row(r);
    }
}

}  // namespace sueldara::batch
