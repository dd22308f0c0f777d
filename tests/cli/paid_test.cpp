// A paid receipt against the computed one: amounts as paper receipts print
// them, and the line-by-line match.

#include <gtest/gtest.h>

#include "calc/calculation.h"
#include "requests/paid.h"
#include "calc/seniority.h"
#include "catalogue/selected_position.h"

namespace sueldara::batch {
namespace {

// Expected amounts are in ten-thousandths: "2249,46" is 22494600 and "0,005" is 50.
TEST(PaidAmount, ReadsWhatPaperReceiptsPrint) {
    struct Case {
        const char* text;
        char sep;
        std::optional<std::int64_t> raw;  // none: not an amount
    };
    const Case cases[] = {
        {"2249,46", ',', 22494600},
        {"$ 2.249,46", ',', 22494600},
        {"$2.249,46", ',', 22494600},
        {"  $ 2249,46 ", ',', 22494600},
        {"1.234.567,8", ',', 12345678000},
        {"-12,5", ',', -125000},
        {"$ -12,5", ',', -125000},
        {"0,005", ',', 50},
        {",5", ',', 5000},
        {"2,249.46", '.', 22494600},
        {"$ 2,249.46", '.', 22494600},
        {"399,42276", ',', 3994228},  // beyond four decimals: halves to even
        {"", ',', std::nullopt},
        {"$", ',', std::nullopt},
        {"abc", ',', std::nullopt},
        {"2.249.46", ',', std::nullopt},   // the separator of the other locale
        {"22.49,46", ',', std::nullopt},   // a group of two digits
        {"2249.46", ',', std::nullopt},
        {".249,46", ',', std::nullopt},
        {"1.2345,6", ',', std::nullopt},
        {"2249,46 $", ',', std::nullopt},
        {"1e3", ',', std::nullopt},
    };
    for (const Case& c : cases) {
        const auto r = readPaidAmount(c.text, c.sep);
        // EXPECT is used instead of ASSERT so every case is reported, and the value is compared
        // only when an amount was both expected and read.
        EXPECT_EQ(static_cast<bool>(r), c.raw.has_value()) << '"' << c.text << '"';
        if (r && c.raw) {
            EXPECT_EQ(r.value.raw, *c.raw) << '"' << c.text << '"';
        }
    }
}

// Valid keys are line codes and the three totals, in lower case.
TEST(PaidAmount, KeysAreLineCodesOrTotals) {
    for (const char* key : {"001", "052", "1010", "440", "510", "thaberes", "tdescuentos", "liquido"}) {
        EXPECT_TRUE(validPaidKey(key)) << key;
    }
    // Digits that name no line of any receipt: a post's code, a code with a
    // zero too many.
    for (const char* key : {"", "01", "10100", "abc", "Liquido", "00a", "999", "0101", "0001", "5050", "813"}) {
        EXPECT_FALSE(validPaidKey(key)) << key;
    }
    // The limit is how many entries a key may have: 052 may appear twice, 001 and the net pay
    // once, and an unknown code never.
    EXPECT_EQ(paidKeyLimit("052"), 2);
    EXPECT_EQ(paidKeyLimit("001"), 1);
    EXPECT_EQ(paidKeyLimit("liquido"), 1);
    EXPECT_EQ(paidKeyLimit("999"), 0);
}

// Builds the same receipt as the batch tests' typical request: a cargo post with code 813,
// seniority bracket 4, Iosper and APORTEJUB.
Receipt typicalReceipt() {
    PayInput in;
    in.cargo = true;
    applySeniorityBracket(in, 4);
    in.Iosper = true;
    in.APORTEJUB = true;
    // Dereferences the looked-up post without a check, so code 813 must exist in the catalogue.
    Calculation c = runCalculation(in, *selectedPositionForCode("813"), ',', "");
    EXPECT_EQ(c.result.status, RunStatus::done);
    return std::move(c.receipt);
}

// Reads with a point as the decimal separator, so the amounts in this file are written with
// points; the value is taken without checking that the read succeeded.
Money m(const char* text) { return readMoney(text, '.').value; }

TEST(PaidReceipt, LineByLineInOrder) {
    const Receipt receipt = typicalReceipt();
    // The paper receipt: 001 to the cent, 010 one cent short, no 113, a
    // spouse allowance (1010) that was not computed, and the net pay.
    const std::vector<PaidAmount> paid = {
        {"001", m("680.87")}, {"002", m("119.20")}, {"052", m("531.34")}, {"010", m("399.41")},
        {"006", m("380")},    {"014", m("26.60")},  {"084", m("220")},    {"1010", m("15")},
        {"188", m("121.16")}, {"505", m("67.76")},  {"502", m("361.37")}, {"liquido", m("2249.46")},
    };
    const std::vector<PaidComparisonEntry> d = compareWithPaid(receipt, paid);
    // The 11 computed lines keep their own order, 1010 comes after them as the one uncomputed paid
    // code, and the net pay is last.
    ASSERT_EQ(d.size(), 13u);  // 11 computed lines, 1010, the net pay
    EXPECT_EQ(d[0].code, "001");
    EXPECT_EQ(d[0].state, PaidState::coincide);
    EXPECT_EQ(d[0].difference, m("0.0048"));
    EXPECT_EQ(d[3].code, "010");
    EXPECT_EQ(d[3].state, PaidState::difiere);
    EXPECT_EQ(d[3].difference, m("-0.0128"));
    // 113 is computed but absent from the paper receipt.
    EXPECT_EQ(d[7].code, "113");
    EXPECT_EQ(d[7].state, PaidState::noPagado);
    EXPECT_FALSE(d[7].paid.has_value());
    EXPECT_EQ(d[11].code, "1010");
    EXPECT_EQ(d[11].state, PaidState::noCalculado);
    EXPECT_FALSE(d[11].computed.has_value());
    EXPECT_EQ(d[12].code, "liquido");
    EXPECT_EQ(d[12].conceptText, "Liquido a pagar");
    // Worked through: 2249,46 − 2249,4581 = 0,0019, within half a cent, so the net pay matches.
    EXPECT_EQ(d[12].difference, m("0.0019"));
    EXPECT_EQ(d[12].state, PaidState::coincide);
}

TEST(PaidReceipt, RepeatedCodesMatchInOrderAndTheCentIsTheLimit) {
    PayInput in;
    in.cargo = true;
    SelectedPosition pos = *selectedPositionForCode("813");
    // With proljor set to "600", the receipt has two 052 lines.
    pos.proljor = "600";  // two 052 lines
    const Calculation c = runCalculation(in, pos, ',', "");
    ASSERT_EQ(c.result.status, RunStatus::done);
    // The differences asserted below hold only if each computed 052 line equals imp052.
    const Money both = c.state.imp052;
    // The paid entries are 50 over, 51 under and exactly equal. Repeated codes pair up in order,
    // so the third finds no computed 052 left.
    const std::vector<PaidAmount> paid = {{"052", Money::fromRaw(both.raw + 50)},
                                          {"052", Money::fromRaw(both.raw - 51)},
                                          {"052", both}};
    const std::vector<PaidComparisonEntry> d = compareWithPaid(c.receipt, paid);
    std::vector<PaidComparisonEntry> day;
    for (const PaidComparisonEntry& x : d) {
        if (x.code == "052") day.push_back(x);
    }
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[0].state, PaidState::coincide);
    // A difference of 50 is exactly half a cent, which still matches, while −51 is just over and
    // differs; the third entry becomes "no calculado".
    EXPECT_EQ(day[0].difference.raw, 50);
    EXPECT_EQ(day[1].state, PaidState::difiere);
    EXPECT_EQ(day[1].difference.raw, -51);
    EXPECT_EQ(day[2].state, PaidState::noCalculado);
}

}  // namespace
}  // namespace sueldara::batch
