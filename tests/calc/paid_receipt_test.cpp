// The paid receipt against the computed one: the order of the entries, the
// states, the half cent and the summary.

#include <gtest/gtest.h>

#include "calc/paid_receipt.h"
#include "receipt_fixture.h"

namespace sueldara {
namespace {

using test::money;

// Builds the receipt for post 813 at seniority bracket 4, with IOSPER and the pension
// contribution. A failed run only records a failure here, and the receipt returned is then the
// unfilled one that calculate leaves.
Receipt typicalReceipt() {
    PayInput in = test::positionInput(4);
    in.Iosper = true;
    in.APORTEJUB = true;
    test::Receipt r = test::calculate(in, test::post813());
    EXPECT_EQ(r.result.status, RunStatus::done);
    return std::move(r.values);
}

// One row the comparison is expected to produce: its code, its state, and the paid-minus-computed
// difference as text with a dot separator, read through test::money.
struct Expected {
    const char* code;
    PaidState state;
    std::optional<const char*> difference;  // none when one side is missing
};

// Entries are matched by position, so order is checked as strictly as the values. States are
// compared through paidStateText so that a mismatch prints readable text. Where both sides exist,
// the difference must equal paid minus computed in raw units. Where one side is missing, exactly
// one of computed and paid is set and the difference is a zero Money.
void expectEntries(const PaidComparison& c, const std::vector<Expected>& expected) {
    ASSERT_EQ(c.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i << " (" << expected[i].code << ")");
        const PaidComparisonEntry& e = c.entries[i];
        EXPECT_EQ(e.code, expected[i].code);
        EXPECT_EQ(paidStateText(e.state), paidStateText(expected[i].state));
        if (expected[i].difference) {
            ASSERT_TRUE(e.computed && e.paid);
            EXPECT_EQ(e.difference, money(*expected[i].difference));
            EXPECT_EQ(e.paid->raw - e.computed->raw, e.difference.raw);
        } else {
            EXPECT_NE(e.computed.has_value(), e.paid.has_value());
            EXPECT_EQ(e.difference, Money{});
        }
    }
}

// The batch tool's own cases: its output is written from these entries, so
// the order, the states and the differences are the ones it prints.
TEST(PaidComparison, BatchToolSemantics) {
    const Receipt receipt = typicalReceipt();
    // 001 to the cent, 010 one cent short, no 113, a spouse allowance (1010)
    // that was not computed, and the net pay.
    PaidReceipt paid;
    // Entries follow the computed receipt's line order, with the unpaid 113 in its own place, then
    // the never-computed 1010, then the net pay. 010 paid at 399.41 against a computed 399.4228 is
    // 0.0128 short, which is past half a cent, so it differs. 001 at 680.87 against 680.8652 is
    // 0.0048 over and still coincides.
    paid.lines = {{"001", money("680.87")}, {"002", money("119.20")}, {"052", money("531.34")},
                  {"010", money("399.41")}, {"006", money("380")},    {"014", money("26.60")},
                  {"084", money("220")},    {"1010", money("15")},    {"188", money("121.16")},
                  {"505", money("67.76")},  {"502", money("361.37")}};
    paid.liquidoPagar = money("2249.46");
    const PaidComparison c = comparePaidReceipt(receipt, paid);
    using enum PaidState;
    expectEntries(c, {{"001", coincide, "0.0048"},
                      {"002", coincide, "-0.004"},
                      {"052", coincide, "0"},
                      {"010", difiere, "-0.0128"},
                      {"006", coincide, "0"},
                      {"014", coincide, "0"},
                      {"084", coincide, "0"},
                      {"113", noPagado, std::nullopt},
                      {"188", coincide, "0.0018"},
                      {"505", coincide, "0.0023"},
                      {"502", coincide, "-0.0044"},
                      {"1010", noCalculado, std::nullopt},
                      {"liquido", coincide, "0.0019"}});
    EXPECT_EQ(c.entries[0].conceptText, "Asign. de la categoría");
    EXPECT_EQ(c.entries[12].conceptText, "Liquido a pagar");
    EXPECT_EQ(c.entries[12].total, PaidTotal::liquidoPagar);
    EXPECT_FALSE(c.entries[11].total.has_value());
    EXPECT_EQ(c.summary.differingLines, 3);  // 010, 113, 1010
    // When a net pay is paid, the summary's net difference is that entry's own difference.
    EXPECT_EQ(c.summary.netDifference, money("0.0019"));
}

TEST(PaidComparison, RepeatedCodesMatchInOrderAndHalfACentIsTheLimit) {
    PayInput in = test::positionInput();
    SelectedPosition pos = test::post813();
    // With proljor 600 the receipt has two computed 052 lines, and both carry r.state.imp052. The
    // paid 052 lines pair with the computed ones in order. The first, at +50 raw, coincides. The
    // second, at -51, differs. The third has no computed partner.
    pos.proljor = "600";  // two 052 lines
    const test::Receipt r = test::calculate(in, pos);
    ASSERT_EQ(r.result.status, RunStatus::done);
    const Money both = r.state.imp052;
    PaidReceipt paid;
    paid.lines = {{"052", Money::fromRaw(both.raw + 50)},
                  {"052", Money::fromRaw(both.raw - 51)},
                  {"052", both}};
    const PaidComparison c = comparePaidReceipt(r.values, paid);
    std::vector<PaidComparisonEntry> day;
    for (const PaidComparisonEntry& e : c.entries) {
        if (e.code == "052") day.push_back(e);
    }
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[0].state, PaidState::coincide);
    EXPECT_EQ(day[0].difference.raw, 50);
    EXPECT_EQ(day[0].conceptText, "Jornada completa");
    EXPECT_EQ(day[1].state, PaidState::difiere);
    EXPECT_EQ(day[1].difference.raw, -51);
    EXPECT_EQ(day[1].conceptText, "Prol. de Jornada");
    EXPECT_EQ(day[2].state, PaidState::noCalculado);
}

TEST(PaidComparison, TheCentIsTheLimitEitherWay) {
    // Coincidence is inclusive at 50 raw, half a cent, in either direction. A difference of 51 raw
    // either way differs.
    const struct {
        const char* name;
        std::int64_t difference;
        bool coincides;
    } cases[] = {
        {"exact", 0, true},          {"half a cent more", 50, true},  {"half a cent less", -50, true},
        {"just over above", 51, false}, {"just over below", -51, false}, {"a peso", 10000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coincidesToTheCent(Money::fromRaw(c.difference)), c.coincides);
    }
}

TEST(PaidComparison, CodesNotComputedCarryTheirConcept) {
    const Receipt receipt = typicalReceipt();
    // A paid code missing from the receipt is appended after every computed line as noCalculado.
    // It carries the concept that knownCode has for it, or an empty text for a code knownCode does
    // not list.
    const struct {
        const char* code;
        const char* conceptText;
    } cases[] = {
        {"440", "Reajuste cod. 188"}, {"172", "Adic para mínimo"}, {"1003", "Familia numerosa"},
        {"600", ""},  // a code this program never computes
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        PaidReceipt paid;
        paid.lines = {{k.code, money("12.5")}};
        const PaidComparison c = comparePaidReceipt(receipt, paid);
        ASSERT_EQ(c.entries.size(), receipt.lines().size() + 1);
        const PaidComparisonEntry& e = c.entries.back();
        EXPECT_EQ(e.code, k.code);
        EXPECT_EQ(e.state, PaidState::noCalculado);
        EXPECT_EQ(e.conceptText, k.conceptText);
        EXPECT_EQ(e.paid, money("12.5"));
        EXPECT_FALSE(e.computed.has_value());
    }
    // knownCode looks up the exact code text, so '0052' is not '052'. It also gives each code's
    // column and the number of lines that code may take.
    EXPECT_EQ(knownCode("440")->column, AmountColumn::descuentos);
    EXPECT_EQ(knownCode("1003")->column, AmountColumn::haberes);
    EXPECT_EQ(knownCode("052")->maxLines, 2);
    EXPECT_EQ(knownCode("0052"), nullptr);
}

TEST(PaidComparison, TotalsFollowTheLinesInTheirOwnOrder) {
    const Receipt receipt = typicalReceipt();
    const Money th = receipt.totalHaberes;
    const Money td = receipt.totalDescuentos;
    // Paid totals are appended after the lines in the fixed order thaberes, tdescuentos, liquido,
    // and only the ones present are added. The net difference is the liquido difference when
    // liquido is paid, here 7 raw. Without liquido but with both columns, it is the haberes
    // difference minus the descuentos difference: 10000 − (−100) = 10100. With one column or none
    // there is no net difference.
    const struct {
        const char* name;
        std::optional<Money> thaberes, tdescuentos, liquido;
        std::vector<const char*> totals;
        std::optional<Money> net;
    } cases[] = {
        {"none", {}, {}, {}, {}, std::nullopt},
        {"all three", Money::fromRaw(th.raw + 10000), td, Money::fromRaw(receipt.liquidoPagar.raw + 7),
         {"thaberes", "tdescuentos", "liquido"}, Money::fromRaw(7)},
        {"columns only: the net is theirs", Money::fromRaw(th.raw + 10000), Money::fromRaw(td.raw - 100), {},
         {"thaberes", "tdescuentos"}, Money::fromRaw(10100)},
        {"one column: no net", {}, td, {}, {"tdescuentos"}, std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PaidReceipt paid;
        paid.totalHaberes = k.thaberes;
        paid.totalDescuentos = k.tdescuentos;
        paid.liquidoPagar = k.liquido;
        const PaidComparison c = comparePaidReceipt(receipt, paid);
        ASSERT_EQ(c.entries.size(), receipt.lines().size() + k.totals.size());
        for (std::size_t i = 0; i < k.totals.size(); ++i) {
            // Totals start right after the last receipt line.
            const PaidComparisonEntry& e = c.entries[receipt.lines().size() + i];
            EXPECT_EQ(e.code, k.totals[i]);
            EXPECT_TRUE(e.total.has_value());
        }
        // Every line was left unpaid; the totals do not count as lines.
        EXPECT_EQ(c.summary.differingLines, static_cast<int>(receipt.lines().size()));
        EXPECT_EQ(c.summary.netDifference, k.net);
    }
}

}  // namespace
}  // namespace sueldara
