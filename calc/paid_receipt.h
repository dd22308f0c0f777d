#pragma once
// The receipt that was paid, as its paper prints it, and its comparison with a
// computed Receipt: line by line in the receipt's order, then the paid codes
// the calculation did not give, then the totals.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/money.h"
#include "calc/receipt.h"

namespace sueldara {

// One line of the paper receipt: its code ("001", "1010") and its amount.
struct PaidLine {
    std::string code;
    Money amount;

    bool operator==(const PaidLine&) const = default;
};

// What was paid: the lines in the paper's order (a code may repeat: 052 twice
// when the post has both the full day and the prolonged day) and the three
// totals when the paper shows them.
struct PaidReceipt {
    std::vector<PaidLine> lines;
    std::optional<Money> totalHaberes;
    std::optional<Money> totalDescuentos;
    std::optional<Money> liquidoPagar;

    bool operator==(const PaidReceipt&) const = default;
};

// What the program knows of a code that a receipt may show.
struct KnownCode {
    std::string_view code;
    std::string_view conceptText;  // the concept the receipt prints beside it
    AmountColumn column;
    int maxLines;                  // how many lines of that code one receipt may show
};

// The code, when a receipt computed by this program may show it.
const KnownCode* knownCode(std::string_view code);

enum class PaidState { coincide, difiere, noPagado, noCalculado };

// "coincide", "difiere", "no pagado", "no calculado".
std::string_view paidStateText(PaidState state);

// Paper receipts print two decimals: a difference of at most half a cent
// (0,0050) either way coincides, since the paper rounds to the cent.
bool coincidesToTheCent(Money difference);

enum class PaidTotal { totalHaberes, totalDescuentos, liquidoPagar };

struct PaidComparisonEntry {
    std::string code;                // the line's code, or the total's key: "thaberes", "tdescuentos", "liquido"
    std::string_view conceptText;    // the line's concept (also for a known code not computed), or the total's
                                     // caption; empty for a code this program does not know
    std::optional<PaidTotal> total;  // set on the totals
    std::optional<Money> computed;   // none when paid but not computed
    std::optional<Money> paid;       // none when computed but not paid
    Money difference;                // paid − computed, when both exist; zero otherwise
    PaidState state = PaidState::coincide;
};

struct PaidSummary {
    // Lines (not totals) that do not coincide: they differ, were not paid or
    // were not computed.
    int differingLines = 0;
    // Paid net minus computed net: from the paid "Liquido a pagar" when the
    // paper shows it, else from its two column totals; none without either.
    std::optional<Money> netDifference;
};

struct PaidComparison {
    std::vector<PaidComparisonEntry> entries;
    PaidSummary summary;
};

// Every computed line matched, in order, with the first paid line of its code
// not yet taken; the paid lines left over in the paper's order; then each
// total the paper shows (Total Haberes, Total descuentos, Liquido a pagar).
PaidComparison comparePaidReceipt(const Receipt& receipt, const PaidReceipt& paid);

}  // namespace sueldara
