// The totals table: each total's key, caption and explanation once, in the
// receipt's order, and the column each presentation shows it under.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "texts/totals.h"

namespace sueldara::texts {
namespace {


// Walks kTotals in step with the table below, so a reordered total or a changed key, caption or
// member pointer fails at the row where it differs.
TEST(Totals, KeysCaptionsAndAmountsInTheReceiptsOrder) {
    const struct {
        Total total;
        std::string_view key;
        std::string_view explanationKey;
        std::string_view caption;
        Money Receipt::*amount;
    } expected[] = {
        {Total::haberes, "thaberes", "thaberesExplanation", "Total Haberes", &Receipt::totalHaberes},
        {Total::descuentos, "tdescuentos", "tdescuentosExplanation", "Total descuentos", &Receipt::totalDescuentos},
        {Total::liquido, "liquido", "liquidoExplanation", "Liquido a pagar", &Receipt::liquidoPagar},
    };
    // ASSERT rather than EXPECT: the loop indexes expected with kTotals' indices, so the test must
    // stop here if the two sizes differ.
    ASSERT_EQ(kTotals.size(), std::size(expected));
    for (std::size_t i = 0; i < kTotals.size(); ++i) {
        // Labels each failure with the row's caption, so a mismatch names the total it belongs to.
        SCOPED_TRACE(expected[i].caption);
        const TotalText& t = kTotals[i];
        EXPECT_EQ(t.total, expected[i].total);
        // Compares addresses, so totalText must return the element inside kTotals itself, not an
        // equal copy.
        EXPECT_EQ(&totalText(expected[i].total), &t);
        EXPECT_EQ(t.key, expected[i].key);
        EXPECT_EQ(t.explanationKey, expected[i].explanationKey);
        EXPECT_EQ(t.caption, expected[i].caption);
        EXPECT_EQ(t.amount, expected[i].amount);
    }
}

// The three totals get distinct amounts, 100, 30 and 70, so a TotalText that read another total's
// field or explanation would produce a wrong value here.
TEST(Totals, EachReadsItsOwnAmountAndExplanation) {
    Receipt r;
    r.totalHaberes = Money::whole(100);
    r.totalDescuentos = Money::whole(30);
    r.liquidoPagar = Money::whole(70);
    r.haberesExplanation.amount = Money::whole(100);
    r.descuentosExplanation.amount = Money::whole(30);
    r.liquidoExplanation = NetPay{Money::whole(100), Money::whole(30), Money::whole(70)};

    std::set<std::int64_t> amounts;
    for (const TotalText& t : kTotals) {
        SCOPED_TRACE(t.caption);
        const Explanation e = t.explanation(r);
        // Liquido's explanation is a NetPay and the other two are ColumnTotal. std::get throws if
        // the variant holds the other alternative, and gtest reports that as a failure of this
        // test.
        const Money explained = t.total == Total::liquido ? std::get<NetPay>(e).amount : std::get<ColumnTotal>(e).amount;
        EXPECT_EQ(explained, r.*t.amount);
        // Stores the raw value of each amount read. Three distinct values can only come from three
        // different fields.
        amounts.insert((r.*t.amount).raw);
    }
    // Three different totals, not one read three times.
    EXPECT_EQ(amounts.size(), 3u);
    // Checks the liquido variant alternative on its own, apart from the value comparison in the
    // loop.
    EXPECT_TRUE(std::holds_alternative<NetPay>(totalText(Total::liquido).explanation(r)));
}

// Each presentation keeps the columns its readers know.
TEST(Totals, ColumnPerPresentation) {
    // One case per presentation: the column each of the three totals must show under in it.
    const struct {
        const char* name;
        Presentation presentation;
        AmountColumn haberes, descuentos, liquido;
    } cases[] = {
        {"window, print and copy: descuentos and liquido under the deductions", Presentation::sheet,
         AmountColumn::haberes, AmountColumn::descuentos, AmountColumn::descuentos},
        {"CSV and workbook: liquido under haberes, what the teacher receives", Presentation::rows,
         AmountColumn::haberes, AmountColumn::descuentos, AmountColumn::haberes},
        {"batch text: all three under haberes", Presentation::text, AmountColumn::haberes, AmountColumn::haberes,
         AmountColumn::haberes},
    };
    // Each case asks totalText for all three totals, so a column returned for the wrong
    // presentation fails with the case's name in the trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(totalText(Total::haberes).column(c.presentation), c.haberes);
        EXPECT_EQ(totalText(Total::descuentos).column(c.presentation), c.descuentos);
        EXPECT_EQ(totalText(Total::liquido).column(c.presentation), c.liquido);
    }
}

}  // namespace
}  // namespace sueldara::texts
