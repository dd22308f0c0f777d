// A text that a spreadsheet would take for a formula gets a leading
// apostrophe; values and ordinary texts reach the cell as they are.

#include <gtest/gtest.h>

#include "texts/cell_text.h"

namespace sueldara::texts {
namespace {

// A text that starts with =, +, -, @, a tab or a carriage return gets an apostrophe unless the
// whole of it reads as a number: a sign, digits, at most one separator followed by decimals, and
// an optional percent with or without a blank. So "-12,5" stays as it is, but "-12," is guarded
// because its separator has no decimals after it.
TEST(InertCellText, FormulaStartsGetAnApostropheNumbersStay) {
    const struct {
        const char* name;
        std::string_view text;
        std::string_view inert;
    } cases[] = {
        {"equals", "=1+1", "'=1+1"},
        {"plus a reference", "+A1", "'+A1"},
        {"minus a sum", "-2+3", "'-2+3"},
        {"at a function", "@SUM(A1)", "'@SUM(A1)"},
        {"tab first", "\tx", "'\tx"},
        {"carriage return first", "\rx", "'\rx"},
        {"hyperlink", "=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"name with accent", "Gómez", "Gómez"},
        {"equals inside", "a=b", "a=b"},
        {"negative decimal comma", "-12,5", "-12,5"},
        {"negative decimal point", "-12.5", "-12.5"},
        {"plus whole", "+3", "+3"},
        {"negative percent", "-30 %", "-30 %"},
        {"percent without blank", "-30%", "-30%"},
        {"empty", "", ""},
        {"code keeps zeros", "001", "001"},
        {"minus then name", "- Juana", "'- Juana"},
        {"sign alone", "-", "'-"},
        {"separator without decimals", "-12,", "'-12,"},
        {"two separators", "-1,2,3", "'-1,2,3"},
        {"number then text", "-3 x", "'-3 x"},
        {"accented after equals", "=Ñandú", "'=Ñandú"},
        {"line feed first stays", "\nx", "\nx"},
    };
    // The case name goes with each failure, since a loop of EXPECT_EQ would not otherwise show
    // which case failed.
    for (const auto& c : cases) EXPECT_EQ(inertCellText(c.text), c.inert) << c.name;
}

// Only the first character is tested, so "'=A1" and " =A1" are not formulas; "-0", "+0,5" and
// "-7.25 %" start with a sign but read as numbers.
TEST(InertCellText, OnlyFormulaStartsAreGuarded) {
    for (const std::string_view formula : {"=A1", "+A1", "-A1", "@A1", "\tA1", "\rA1"}) {
        EXPECT_TRUE(startsFormula(formula)) << formula;
    }
    for (const std::string_view value : {"", "A1", "'=A1", " =A1", "-0", "+0,5", "-7.25 %"}) {
        EXPECT_FALSE(startsFormula(value)) << value;
    }
}

}  // namespace
}  // namespace sueldara::texts
