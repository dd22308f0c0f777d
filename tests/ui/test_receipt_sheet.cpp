// The receipt window's sheet: rows, amount cells, the totals block's place,
// and a receipt written onto it line by line.

#include <gtest/gtest.h>

#include "receipt_fixture.h"
#include "ui/receipt_sheet.h"
#include "texts/amount_text.h"

namespace sueldara::ui {
namespace {

using test::calculate;
using test::everyItemInput;
using test::hoursInput;
using test::Line;
using test::post;
using test::post813;

// The lines as the sheet shows them.
std::vector<Line> linesOf(const ReceiptSheet& sheet) {
    // Only the first rowCount rows are read. The earnings cell of row r is Label1[r], and its
    // deductions cell is Label1[r + kSheetRows].
    std::vector<Line> lines;
    for (int r = 0; r < sheet.rowCount; ++r) {
        const SheetRow& row = sheet.rows[static_cast<std::size_t>(r)];
        const Cell& earn = sheet.Label1[static_cast<std::size_t>(r)];
        const Cell& ded = sheet.Label1[static_cast<std::size_t>(r + kSheetRows)];
        // The quantity is nullopt when its cell is hidden. The amount and column come from the
        // earnings cell if it is shown and from the deductions cell otherwise, so a row with
        // neither reads as a deduction.
        lines.push_back(Line{row.cod.text, row.Label10.shown ? std::optional(row.Label10.text) : std::nullopt,
                             row.Label19.text, earn.shown ? earn.text : ded.text,
                             earn.shown ? AmountColumn::haberes : AmountColumn::descuentos});
    }
    return lines;
}

// Each concept is made from its code, for example "concepto 505", so the tests need give only the
// code, quantity, column and raw amount.
ReceiptLine line(const char* code, std::optional<std::string> quantity, AmountColumn column, std::int64_t raw) {
    return ReceiptLine{code, std::move(quantity), std::string("concepto ") + code, Money::fromRaw(raw), column};
}

TEST(ReceiptSheet, AppendFillsOneAmountCellOfTheRow) {
    ReceiptSheet sheet;
    clearSheet(sheet);
    // The expected texts show raw amounts with four decimal places and trailing zeros dropped:
    // 252432 becomes "25,2432" and 150000 becomes "15".
    appendLine(sheet, line("001", "1", AmountColumn::haberes, 20000000), ',');
    appendLine(sheet, line("505", "3 %", AmountColumn::descuentos, 252432), ',');
    appendLine(sheet, line("1010", std::nullopt, AmountColumn::haberes, 150000), ',');

    ASSERT_EQ(sheet.rowCount, 3);
    EXPECT_EQ(sheet.rows[0].cod.text, "001");
    // A used row shows its code, its concept and its rule Line8.
    EXPECT_TRUE(sheet.rows[0].cod.shown && sheet.rows[0].Label19.shown && sheet.rows[0].Line8);
    EXPECT_EQ(sheet.Label1[0].text, "$2000");
    EXPECT_TRUE(sheet.Label1[0].shown);
    // Row 0 holds an earning, so its deductions cell at index 27 stays hidden.
    EXPECT_FALSE(sheet.Label1[27].shown);

    EXPECT_FALSE(sheet.Label1[1].shown);
    EXPECT_TRUE(sheet.Label1[28].shown);
    EXPECT_EQ(sheet.Label1[28].text, "$ 25,2432");
    EXPECT_EQ(sheet.rows[1].Label10.text, "3 %");

    // The spouse line has no quantity: its cell stays hidden.
    EXPECT_FALSE(sheet.rows[2].Label10.shown);
    EXPECT_TRUE(sheet.rows[2].cod.shown);
    EXPECT_EQ(sheet.Label1[2].text, "$ 15");
    // Rows past the three appended ones show nothing in either column.
    for (int r = 3; r < kSheetRows; ++r) {
        EXPECT_FALSE(sheet.rows[r].cod.shown || sheet.rows[r].Label19.shown || sheet.rows[r].Line8 ||
                     sheet.Label1[r].shown || sheet.Label1[r + 27].shown)
            << r;
    }
}

TEST(ReceiptSheet, ClearHidesEverythingOfTheLastRun) {
    ReceiptSheet sheet;
    clearSheet(sheet);
    for (int i = 0; i < 10; ++i) appendLine(sheet, line("505", "3 %", AmountColumn::descuentos, 10000), ',');
    // Ten rows of deductions are cleared before a single earning is appended. This checks that
    // clearSheet resets both columns and all rows, not just rowCount.
    clearSheet(sheet);
    // A row that held a deduction now takes an earning: only the earnings cell shows.
    appendLine(sheet, line("001", "1", AmountColumn::haberes, 10000), ',');
    EXPECT_TRUE(sheet.Label1[0].shown);
    EXPECT_FALSE(sheet.Label1[27].shown);
    for (int r = 1; r < kSheetRows; ++r) {
        EXPECT_FALSE(sheet.rows[r].cod.shown || sheet.rows[r].Label10.shown || sheet.rows[r].Label19.shown ||
                     sheet.rows[r].Line8 || sheet.Label1[r].shown || sheet.Label1[r + 27].shown)
            << r;
    }
    EXPECT_EQ(sheet.rowCount, 1);
}

TEST(ReceiptSheet, TotalsFollowTheLastRow) {
    ReceiptSheet sheet;
    const struct {
        int rows;
        float line6, thaberes, line15, tdescuentos, line16, liquido, line17;
    } cases[] = {
        {0, 1050, 1250, 1550, 1650, 1950, 2050, 2350},
        {1, 1365, 1565, 1865, 1965, 2265, 2365, 2665},
        {26, 9240, 9440, 9740, 9840, 10140, 10240, 10540},
    };
    for (const auto& c : cases) {
        clearSheet(sheet);
        for (int i = 0; i < c.rows; ++i) appendLine(sheet, line("188", "7.0", AmountColumn::haberes, 1), ',');
        placeTotals(sheet);
        const TotalsLayout& t = sheet.totals;
        // The expected positions are whole numbers, so the exact float comparison holds.
        EXPECT_EQ(t.line6Y, c.line6) << c.rows;
        EXPECT_EQ(t.thaberesTop, c.thaberes) << c.rows;
        EXPECT_EQ(t.line15Y, c.line15) << c.rows;
        EXPECT_EQ(t.tdescuentosTop, c.tdescuentos) << c.rows;
        EXPECT_EQ(t.line16Y, c.line16) << c.rows;
        EXPECT_EQ(t.liquidoTop, c.liquido) << c.rows;
        EXPECT_EQ(t.line17Y, c.line17) << c.rows;
        EXPECT_EQ(t.verticalRulesY2, c.line17) << c.rows;
    }
}

TEST(ReceiptSheet, NeverWritesBeyondItsRows) {
    ReceiptSheet sheet;
    clearSheet(sheet);
    // Thirty appends are made, more than the sheet has rows, yet rowCount stops at kSheetRows and
    // the appends past that are dropped.
    for (int i = 0; i < 30; ++i) appendLine(sheet, line("188", "7.0", AmountColumn::descuentos, 1), ',');
    EXPECT_EQ(sheet.rowCount, kSheetRows);
}

// The window's sheet shows exactly the receipt the engine returned: every line
// in order, in its column, and a second, shorter receipt leaves no trace of
// the first.
TEST(FillSheet, ShowsTheReceiptLineByLine) {
    const test::Receipt big = calculate(everyItemInput(3, "120"), post813());
    ASSERT_EQ(big.result.status, RunStatus::done);
    ReceiptSheet sheet;
    fillSheet(big.values, sheet);
    EXPECT_EQ(linesOf(sheet), big.lines());
    // The totals text is "$ " followed by moneyText with the same ',' separator that the lines
    // use.
    EXPECT_EQ(sheet.liquido, "$ " + texts::moneyText(big.values.liquidoPagar, ','));

    const test::Receipt small = calculate(hoursInput(true, "12"));
    // The smaller receipt is written into the same sheet. Every row past its rowCount must be
    // hidden in both amount cells as well as its code.
    fillSheet(small.values, sheet);
    EXPECT_EQ(linesOf(sheet), small.lines());
    for (int r = sheet.rowCount; r < kSheetRows; ++r) {
        EXPECT_FALSE(sheet.rows[static_cast<std::size_t>(r)].cod.shown) << r;
        EXPECT_FALSE(sheet.Label1[static_cast<std::size_t>(r)].shown) << r;
        EXPECT_FALSE(sheet.Label1[static_cast<std::size_t>(r + kSheetRows)].shown) << r;
    }
}

// The sheet after a long post receipt and then a short hours one is the sheet
// of the short one alone: no row, amount or header point of the first is left.
TEST(FillSheet, ALaterReceiptLeavesNoTraceOfAnEarlierOne) {
    SelectedPosition pos = post813();
    // A tardif value is set, so that the first receipt fills position points which the hours
    // receipt must then clear.
    pos.tardif = "150";
    const test::Receipt first = calculate(everyItemInput(), pos);
    const test::Receipt hours = calculate(hoursInput(true, "12"), pos);
    ASSERT_EQ(first.result.status, RunStatus::done);
    ASSERT_EQ(hours.result.status, RunStatus::done);
    ReceiptSheet reused, fresh;
    fillSheet(first.values, reused);
    EXPECT_TRUE(reused.positionPointsShown);
    EXPECT_EQ(reused.tardif, "150");
    fillSheet(hours.values, reused);
    // A fresh sheet filled with the same receipt is the reference: totals text and totals position
    // must match it exactly.
    fillSheet(hours.values, fresh);
    EXPECT_EQ(linesOf(reused), hours.lines());
    EXPECT_EQ(reused.thaberes, fresh.thaberes);
    EXPECT_FALSE(reused.positionPointsShown);
    EXPECT_EQ(reused.tardif, "");
    EXPECT_EQ(reused.totals.line6Y, fresh.totals.line6Y);
    for (int row = reused.rowCount; row < kSheetRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        EXPECT_FALSE(reused.rows[r].cod.shown || reused.rows[r].Label10.shown || reused.rows[r].Label19.shown ||
                     reused.rows[r].Line8 || reused.Label1[r].shown || reused.Label1[r + kSheetRows].shown)
            << row;
    }
}

// The typical receipt's texts and the place of its totals block.
TEST(FillSheet, WritesTheTotalsHeaderAndDate) {
    const test::Receipt r = calculate(test::typicalInput(), post813());
    ASSERT_EQ(r.result.status, RunStatus::done);
    ReceiptSheet sheet;
    fillSheet(r.values, sheet);
    EXPECT_EQ(sheet.thaberes, "$ 2678,5902");
    EXPECT_EQ(sheet.tdescuentos, "$ 429,1321");
    EXPECT_EQ(sheet.liquido, "$ 2249,4581");
    EXPECT_EQ(sheet.docente, "Pérez, Ana");
    EXPECT_EQ(sheet.Text10, "11/12/2026 10:30:00");
    EXPECT_EQ(sheet.numcargo, "813");
    EXPECT_EQ(sheet.punbasicos, "971");
    EXPECT_EQ(sheet.jorcom, "620");
    EXPECT_EQ(sheet.compbas, "170");
    EXPECT_TRUE(sheet.positionPointsShown);
    // 11 rows of 315 below the empty-sheet position of 1050 give 4515.
    EXPECT_EQ(sheet.totals.line6Y, 1050 + 315 * 11);

    // A '.' separator changes only the decimal mark of the amounts; the digits stay the same.
    const test::Receipt point = calculate(test::typicalInput(), post813(), '.');
    fillSheet(point.values, sheet);
    EXPECT_EQ(sheet.liquido, "$ 2249.4581");
}

}  // namespace
}  // namespace sueldara::ui
