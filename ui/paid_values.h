#pragma once
// What the comparison window holds of the paper receipt: each amount as it
// was typed or read, in the paper's order, and the table's rows, which are
// the engine's comparison of the receipt with the amounts that read, each row
// knowing which paper amount it shows. The paper stays as it is when the
// receipt is computed again.

#include <optional>
#include <string>
#include <vector>

#include "calc/paid_receipt.h"
#include "calc/receipt.h"
#include "reading/read_receipt.h"

namespace sueldara::ui {

// One amount of the paper: a line's code ("052") or a total's key
// ("thaberes", "tdescuentos", "liquido").
struct PaidValue {
    std::string key;
    std::string text;              // as typed, or as read ("$ 531,34")
    std::optional<Money> amount;   // none: the text is not an amount
    std::optional<reading::ReadValue> read;  // where and how surely it was read
    std::optional<reading::Box> codeBox;     // the line's code on the page
    bool toConfirm = false;        // read, breaks a sum of the paper, not yet confirmed
};

struct ComparisonRow {
    PaidComparisonEntry entry;
    int value = -1;  // the paper amount this row shows (PaidValues::list), or none
};

class PaidValues {
public:
    const std::vector<PaidValue>& list() const { return values_; }
    bool empty() const { return values_.empty(); }

    // The amounts that read, in the paper's order; without those still to
    // confirm, on request.
    PaidReceipt paidReceipt(bool withValuesToConfirm = true) const;

    // The rows: the comparison's entries in its order, each with the paper
    // amount it shows. A text that is not an amount is shown on the first
    // line of its code that has no paid amount, or on a row of its own.
    // The comparison's summary too, when asked for.
    std::vector<ComparisonRow> rows(const Receipt& receipt, PaidSummary* summary = nullptr) const;

    // Sets what the row shows as paid: a new amount, a corrected one, or none
    // (an empty text). A new amount goes where the comparison gives it to
    // this row. The row's paper amount is then confirmed.
    void setText(const std::vector<ComparisonRow>& rows, int row, const std::string& text,
                 std::optional<Money> amount);

    void confirm(int value) { values_.at(static_cast<std::size_t>(value)).toConfirm = false; }
    int toConfirm() const;

    // The paper as read from a file; what was typed before is replaced.
    void setReading(const reading::ReadReceipt& receipt);

private:
    std::vector<PaidValue> values_;
};

// A computed receipt as the other side of a what-if comparison.
PaidReceipt asPaidReceipt(const Receipt& receipt);

}  // namespace sueldara::ui
