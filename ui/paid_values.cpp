/*
 * Keeps the paper receipt's amounts in values_, in the paper's order, and turns them into the
 * comparison table. paidReceipt splits the amounts that read into lines and the three totals. rows
 * asks the engine to compare them with the computed receipt, then ties each row to the index of
 * the paper value it shows. setText edits values_ through those rows, so the rows must come from
 * the current values_. setReading replaces everything with what a file gave.
 */
#include "ui/paid_values.h"

#include <algorithm>
#include <map>

#include "texts/totals.h"

namespace sueldara::ui {

namespace {

// A linear search of kTotals; a line code such as "052" matches no total and yields nullopt.
std::optional<texts::Total> totalOfKey(const std::string& key) {
    for (const texts::TotalText& t : texts::kTotals)
        if (t.key == key) return t.total;
    return std::nullopt;
}

}  // namespace

PaidReceipt PaidValues::paidReceipt(bool withValuesToConfirm) const {
    PaidReceipt paid;
    for (const PaidValue& v : values_) {
        // Texts that are not amounts never reach the engine; values still to confirm are left out
        // only on request.
        if (!v.amount || (v.toConfirm && !withValuesToConfirm)) continue;
        // A key with no total maps to -1, which matches no case and falls to default as an
        // ordinary line. A total's key seen twice keeps its later amount.
        switch (totalOfKey(v.key).value_or(static_cast<texts::Total>(-1))) {
            case texts::Total::haberes: paid.totalHaberes = *v.amount; break;
            case texts::Total::descuentos: paid.totalDescuentos = *v.amount; break;
            case texts::Total::liquido: paid.liquidoPagar = *v.amount; break;
            default: paid.lines.push_back({v.key, *v.amount});
        }
    }
    return paid;
}

std::vector<ComparisonRow> PaidValues::rows(const Receipt& receipt, PaidSummary* summary) const {
    const PaidComparison comparison = comparePaidReceipt(receipt, paidReceipt());
    if (summary) *summary = comparison.summary;
    std::vector<ComparisonRow> rows;
    // Three more for the totals added below.
    rows.reserve(comparison.entries.size() + 3);
    // Only the line entries here, in the comparison's order, so the totals always end the table.
    for (const PaidComparisonEntry& e : comparison.entries)
        if (!e.total) rows.push_back({e, -1});
    // The three totals always, in the receipt's order; those the paper does
    // not show are not paid.
    for (const texts::TotalText& t : texts::kTotals) {
        const PaidTotal paidTotal = t.total == texts::Total::haberes      ? PaidTotal::totalHaberes
                                    : t.total == texts::Total::descuentos ? PaidTotal::totalDescuentos
                                                                          : PaidTotal::liquidoPagar;
        auto found = std::find_if(comparison.entries.begin(), comparison.entries.end(),
                                  [&](const PaidComparisonEntry& e) { return e.total == paidTotal; });
        if (found != comparison.entries.end()) {
            rows.push_back({*found, -1});
            continue;
        }
        PaidComparisonEntry e;
        e.code = std::string(t.key);
        e.conceptText = t.caption;
        e.total = paidTotal;
        // A total the comparison lacks still shows the computed amount, read through the member
        // pointer t.amount, marked noPagado.
        e.computed = receipt.*t.amount;
        e.state = PaidState::noPagado;
        rows.push_back({e, -1});
    }

    // The amounts that read, of each key, in the paper's order: the
    // comparison gives them in that order to the rows of the key that show a
    // paid amount (a total's key has one).
    std::map<std::string, std::vector<int>> readByKey;
    std::map<std::string, std::vector<int>> unreadByKey;
    // Indices into values_, split by whether the text parsed as an amount, each list in paper
    // order.
    for (int i = 0; i < static_cast<int>(values_.size()); ++i) {
        const PaidValue& v = values_[static_cast<std::size_t>(i)];
        (v.amount ? readByKey : unreadByKey)[v.key].push_back(i);
    }
    // taken counts the amounts already handed out per key. With two "052" rows showing paid
    // amounts and read values at indices 3 and 7, the first row gets 3 and the second 7.
    std::map<std::string, std::size_t> taken;
    for (ComparisonRow& row : rows) {
        if (!row.entry.paid) continue;
        const std::string& key = row.entry.code;
        std::size_t& next = taken[key];
        const auto& list = readByKey[key];
        if (next < list.size()) row.value = list[next++];
    }
    // A text that is not an amount stays where the user typed it: on a row
    // of its key with no paid amount, else on a row of its own.
    for (const auto& [key, list] : unreadByKey) {
        for (int value : list) {
            bool placed = false;
            for (ComparisonRow& row : rows) {
                // value < 0 keeps two unread texts off the same row.
                if (row.value < 0 && !row.entry.paid && row.entry.code == key) {
                    row.value = value;
                    placed = true;
                    break;
                }
            }
            if (placed) continue;
            // With no free row of its key, the text gets a row of its own marked noCalculado,
            // captioned when the code is known.
            ComparisonRow own;
            own.entry.code = key;
            if (const KnownCode* known = knownCode(key)) own.entry.conceptText = known->conceptText;
            own.entry.state = PaidState::noCalculado;
            own.value = value;
            // Before the totals, after the lines.
            auto at = rows.begin();
            while (at != rows.end() && !at->entry.total) ++at;
            rows.insert(at, own);
        }
    }
    return rows;
}

void PaidValues::setText(const std::vector<ComparisonRow>& rows, int row, const std::string& text,
                         std::optional<Money> amount) {
    // rows must be the vector rows() built from the current values_; at() throws on a row out of
    // range.
    const ComparisonRow& r = rows.at(static_cast<std::size_t>(row));
    if (r.value >= 0) {
        if (text.empty()) {
            // Erasing shifts the indices of the later values, so rows built before this call no
            // longer match.
            values_.erase(values_.begin() + r.value);
            return;
        }
        PaidValue& v = values_[static_cast<std::size_t>(r.value)];
        v.text = text;
        v.amount = amount;
        // Any edit counts as the user's confirmation.
        v.toConfirm = false;
        return;
    }
    // Emptying a row that shows no value changes nothing.
    if (text.empty()) return;
    PaidValue v;
    v.key = r.entry.code;
    v.text = text;
    v.amount = amount;
    // The comparison gives a key's amounts to its rows in order: the new
    // amount goes before those of the rows below this one.
    int before = 0;
    // E.g. the third "052" row with two amounts shown above: before is 2, so the new value goes
    // just before the third "052" amount in values_, or at the end when there are only two.
    for (int i = 0; i < row; ++i) {
        const ComparisonRow& above = rows[static_cast<std::size_t>(i)];
        if (above.entry.code == v.key && above.value >= 0 &&
            values_[static_cast<std::size_t>(above.value)].amount)
            ++before;
    }
    auto at = values_.begin();
    int seen = 0;
    for (; at != values_.end(); ++at) {
        if (at->key != v.key || !at->amount) continue;
        if (seen++ == before) break;
    }
    // Inserting shifts later indices too; the rows must be rebuilt before they are used again.
    values_.insert(at, std::move(v));
}

int PaidValues::toConfirm() const {
    int n = 0;
    for (const PaidValue& v : values_) n += v.toConfirm ? 1 : 0;
    return n;
}

void PaidValues::setReading(const reading::ReadReceipt& receipt) {
    values_.clear();
    // Each read line keeps its code, text, amount, the whole read value and the code's box.
    for (const reading::ReadLine& l : receipt.lines)
        values_.push_back({l.code, l.value.text, l.value.amount, l.value, l.codeBox, l.value.toConfirm});
    const std::array<std::pair<const std::optional<reading::ReadValue>*, texts::Total>, 3> totals{{
        {&receipt.totalHaberes, texts::Total::haberes},
        {&receipt.totalDescuentos, texts::Total::descuentos},
        {&receipt.liquidoPagar, texts::Total::liquido},
    }};
    // Totals the reading found follow the lines, under their total's key and with no code box; a
    // total it did not find adds nothing.
    for (const auto& [value, total] : totals)
        if (*value)
            values_.push_back({std::string(texts::totalText(total).key), (*value)->text, (*value)->amount, **value,
                               std::nullopt, (*value)->toConfirm});
}

// Every line's code and amount and the three totals are copied, so a computed receipt can stand on
// the paid side.
PaidReceipt asPaidReceipt(const Receipt& receipt) {
    PaidReceipt paid;
    for (const PayLine& l : receipt.lines()) paid.lines.push_back({std::string(l.code), l.amount});
    paid.totalHaberes = receipt.totalHaberes;
    paid.totalDescuentos = receipt.totalDescuentos;
    paid.liquidoPagar = receipt.liquidoPagar;
    return paid;
}

}  // namespace sueldara::ui
