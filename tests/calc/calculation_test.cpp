// The run as a whole: the typical receipt, no category, atomic invalid entries,
// runs that leave no trace of earlier ones, and the totals.

#include <gtest/gtest.h>

#include "receipt_fixture.h"

namespace sueldara::test {
namespace {

// Short column names so that the expected table below fits one line per row.
constexpr auto H = AmountColumn::haberes;
constexpr auto D = AmountColumn::descuentos;

// Pins every line, the totals and the header of the shared typical input on post 813; the net is
// 2678.5902 − 429.1321 = 2249.4581.
TEST(Calculation, TypicalPostReceipt) {
    const Receipt r = calculate(typicalInput(), post813());
    ASSERT_EQ(r.result.status, RunStatus::done);
    const std::vector<Line> expected = {
        {"001", "1", "Asign. de la categoría", "$680,8652", H},
        {"002", "", "Comp. de Básico", "$ 119,204", H},
        {"052", "", "Jornada completa", "$ 531,34", H},
        {"010", "30 %", "Antigüedad", "$ 399,4228", H},
        {"006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 380", H},
        {"014", "0,7", "Product Dcrto 5863/05", "$ 26,6", H},
        {"084", "", "Incentivo de Nación", "$ 220", H},
        {"113", "", "Negro de Nación", "$ 200", H},
        {"188", "7.0", "Plus Productividad", "$ 121,1582", H},
        {"505", "3 %", "IOSPER", "$ 67,7577", D},
        {"502", "16 %", "Aporte Jub.", "$ 361,3744", D},
    };
    // The whole vector is compared in order, so an extra, missing or reordered line fails here.
    EXPECT_EQ(r.lines(), expected);
    EXPECT_EQ(r.values.totalHaberes, money("2678.5902"));
    EXPECT_EQ(r.values.totalDescuentos, money("429.1321"));
    EXPECT_EQ(r.values.liquidoPagar, money("2249.4581"));
    EXPECT_EQ(r.values.docente, "Pérez, Ana");
    EXPECT_EQ(r.values.dateTime, "11/12/2026 10:30:00");
    const ReceiptHeader& h = r.values.header;
    EXPECT_EQ(h.caption, "Código del cargo");
    EXPECT_EQ(h.codeOrHours, "813");
    EXPECT_EQ(h.points, "971");
    EXPECT_EQ(h.title, "Maestro De Grado Jornada Completa");
    EXPECT_TRUE(h.positionPointsShown);
    // The post's points as the run read them, typed over or not.
    EXPECT_EQ(h.proljor, "0");
    EXPECT_EQ(h.jorcom, "620");
    EXPECT_EQ(h.tardif, "0");
    EXPECT_EQ(h.compbas, "170");
    // 2258.5902 is totalHaberes less the 084 and 113 amounts (220 + 200); the deductions are 3 %
    // and 16 % of it, 67.757706 → 67.7577 and 361.374432 → 361.3744.
    EXPECT_EQ(r.state.contributionBase, money("2258.5902"));
}

// The third argument is the decimal separator; it shows up in the amount and quantity texts and is
// stored on the receipt.
TEST(Calculation, FullStopLocaleWritesFullStops) {
    const Receipt r = calculate(typicalInput(), post813(), '.');
    ASSERT_EQ(r.result.status, RunStatus::done);
    EXPECT_EQ(r.line("001").amountText, "$680.8652");
    EXPECT_EQ(r.line("014").quantity, "0.7");
    EXPECT_EQ(r.line("188").quantity, "7.0");
    EXPECT_EQ(r.values.decimalSeparator, '.');
}

// With cargo off, the run stops at noCategory and leaves no lines, no date and no 001 amount, even
// though a date was passed.
TEST(Calculation, NoCategoryComputesNothing) {
    PayInput none = typicalInput();
    none.cargo = false;
    const Calculation c = runCalculation(none, post813(), ',', "otra fecha");
    EXPECT_EQ(c.result.status, RunStatus::noCategory);
    EXPECT_EQ(c.receipt.lineCount, 0);
    EXPECT_EQ(c.receipt.dateTime, "");
    EXPECT_EQ(c.state.imp001, Money{});
}

// Every numeric field, with a text that is not a number and one out of range.
TEST(Calculation, InvalidEntriesNameTheFieldAndLeaveTheReceipt) {
    // A field's name, a setter that writes a text into the input or the position, the field the
    // run must report, and a text that overflows it; a null overflowText means this field has no
    // overflow case.
    struct Case {
        const char* what;
        void (*set)(PayInput&, SelectedPosition&, const char*);
        InputField field;
        const char* overflowText;
    };
    const Case cases[] = {
        {"punbas", [](PayInput&, SelectedPosition& p, const char* t) { p.punbas = t; }, InputField::punbas, "40000"},
        {"jorcom", [](PayInput&, SelectedPosition& p, const char* t) { p.jorcom = t; }, InputField::jorcom, "-32769"},
        {"proljor", [](PayInput&, SelectedPosition& p, const char* t) { p.proljor = t; }, InputField::proljor, "32768"},
        {"tardif", [](PayInput&, SelectedPosition& p, const char* t) { p.tardif = t; }, InputField::tardif,
         "1000000000000000"},
        {"compbas", [](PayInput&, SelectedPosition& p, const char* t) { p.compbas = t; }, InputField::compbas,
         "1000000000000000000"},
        {"dinasist", [](PayInput& i, SelectedPosition&, const char* t) { i.dinasist = t; }, InputField::dinasist,
         nullptr},
        {"cantkm",
         [](PayInput& i, SelectedPosition&, const char* t) {
             i.transporte = true;
             i.cantkm = t;
         },
         InputField::cantkm, "32768"},
        {"cantidadhijos",
         [](PayInput& i, SelectedPosition&, const char* t) {
             i.hijos = true;
             i.cantidadhijos = t;
         },
         InputField::cantidadhijos, "256"},
        {"cantidadhijosdisc",
         [](PayInput& i, SelectedPosition&, const char* t) {
             i.hijosdisc = true;
             i.cantidadhijosdisc = t;
         },
         InputField::cantidadhijosdisc, "82"},
    };
    for (const Case& c : cases) {
        // Every text except the overflow one must fail as typeMismatch; the null overflow text is
        // skipped.
        for (const char* text : {"", "abc", "1.5", "1,2,3", c.overflowText}) {
            if (!text) continue;
            PayInput in = typicalInput();
            // A fresh name and a date are passed so the checks below can show that neither reached
            // a receipt that was not made.
            in.docente = "otro nombre";
            SelectedPosition pos = post813();
            c.set(in, pos, text);
            const Calculation run = runCalculation(in, pos, ',', "otra fecha");
            const RunResult& result = run.result;
            EXPECT_EQ(result.status, RunStatus::invalidEntry) << c.what << " '" << text << "'";
            EXPECT_EQ(result.field, c.field) << c.what << " '" << text << "'";
            // text == c.overflowText compares pointers, which works because the loop's text is the
            // very pointer taken from the case.
            EXPECT_EQ(result.error, text == c.overflowText ? NumberError::overflow : NumberError::typeMismatch)
                << c.what << " '" << text << "'";
            // No name or date of a receipt that was not made.
            EXPECT_EQ(run.receipt.docente, "") << c.what;
            EXPECT_EQ(run.receipt.dateTime, "") << c.what;
        }
    }
}

// Each case sets one hours field to a word, on the hoursInput variant chosen by secondary, and
// expects that field to be reported with no receipt lines.
TEST(Calculation, InvalidHourFieldsNameTheField) {
    struct Case {
        bool secondary;
        std::string PayInput::*text;
        InputField field;
    };
    const Case cases[] = {
        {true, &PayInput::numerohorasmed, InputField::numerohorasmed},
        {false, &PayInput::numerohorassup, InputField::numerohorassup},
        {true, &PayInput::numhorascod06, InputField::numhorascod06},
        {false, &PayInput::numhorasincen, InputField::numhorasincen},
        {true, &PayInput::numhorascod113, InputField::numhorascod113},
    };
    for (const Case& c : cases) {
        PayInput in = hoursInput(c.secondary, "12");
        // The pointer to member lets one loop write each hours field.
        in.*c.text = "doce";
        Receipt r = calculate(in);
        EXPECT_EQ(r.result.status, RunStatus::invalidEntry);
        EXPECT_EQ(r.result.field, c.field);
        EXPECT_EQ(r.result.error, NumberError::typeMismatch);
        EXPECT_EQ(r.values.lineCount, 0);
    }
    // A product too large for Money is an overflow of the hours that fed it.
    PayInput in = hoursInput(true, "1" + std::string(20, '0'));
    // The text is 1 followed by twenty zeros; the overflow is charged to numerohorasmed.
    const Receipt r = calculate(in);
    EXPECT_EQ(r.result.status, RunStatus::invalidEntry);
    EXPECT_EQ(r.result.field, InputField::numerohorasmed);
    EXPECT_EQ(r.result.error, NumberError::overflow);
    PayInput neg = hoursInput(true, "12");
    // -1 followed by sixteen zeros in numhorascod113, with the other hours at 12, overflows and
    // names that field.
    neg.numhorascod113 = "-1" + std::string(16, '0');
    EXPECT_EQ(calculate(neg).result.field, InputField::numhorascod113);
    EXPECT_EQ(calculate(neg).result.error, NumberError::overflow);
}

// Three fields get bad text and are fixed one at a time: compbas, from the position, is reported
// first, then dinasist, then cantkm.
TEST(Calculation, FirstFailingFieldInReadingOrderIsReported) {
    PayInput in = typicalInput();
    in.dinasist = "x";
    in.transporte = true;
    in.cantkm = "y";
    SelectedPosition pos = post813();
    pos.compbas = "z";
    EXPECT_EQ(calculate(in, pos).result.field, InputField::compbas);
    pos.compbas = "170";
    EXPECT_EQ(calculate(in, pos).result.field, InputField::dinasist);
    in.dinasist = "0";
    EXPECT_EQ(calculate(in, pos).result.field, InputField::cantkm);
}

TEST(Calculation, HugeTypedAmountsOverflowWithoutUndefinedBehaviour) {
    // Each amount fits Money on its own; their sums do not.
    SelectedPosition pos = post813();
    pos.compbas = "1000000000000000";  // 0.7012 × 1e15 = 7.0e14
    pos.tardif = "900000000000000";    // 0.7012 × 9e14 = 6.3e14
    // Each text parses on its own; it is the combined amount that fails, and the error names
    // compbas, not tardif.
    const Receipt r = calculate(typicalInput(), pos);
    EXPECT_EQ(r.result.status, RunStatus::invalidEntry);
    EXPECT_EQ(r.result.error, NumberError::overflow);
    EXPECT_EQ(r.result.field, InputField::compbas);
}

// A first run with many options and tardif 150 fills a lot of state. An hours run that follows it
// on the same position must give the same lines and total as an hours run alone.
TEST(Calculation, LaterRunsLeaveNoTraceOfEarlierOnes) {
    PayInput first = typicalInput();
    first.transporte = true;
    first.cantkm = "100";
    first.conyuge = true;
    first.zona = 2;
    first.Osplad = first.ZELAN = first.cajacomp = first.Ley4035 = first.Seguro3011 = true;
    SelectedPosition pos = post813();
    pos.tardif = "150";
    Receipt r = calculate(first, pos);
    ASSERT_EQ(r.result.status, RunStatus::done);
    // More than 16 lines shows that the first run really set many items, so a leftover from it
    // would show in the second.
    ASSERT_GT(r.values.lineCount, 16);

    // The same hours run after it and on its own give the same receipt.
    PayInput hours = hoursInput(true, "12");
    const Receipt second = calculate(hours, pos);
    ASSERT_EQ(second.result.status, RunStatus::done);
    const Receipt alone = calculate(hours);
    EXPECT_EQ(second.lines(), alone.lines());
    EXPECT_EQ(second.values.totalHaberes, alone.values.totalHaberes);
    // These post-based amounts must stay zero in an hours run that follows a post run.
    EXPECT_EQ(second.state.imp002, Money{});
    EXPECT_EQ(second.state.imp016, Money{});
    EXPECT_EQ(second.state.imp052, Money{});
    EXPECT_EQ(second.state.imp029, Money{});
    EXPECT_FALSE(second.values.header.positionPointsShown);
    EXPECT_EQ(second.values.header.jorcom, "") << "an hours receipt carries no post's points";
}

// The totals are the exact sums of the amounts in their columns; the one
// exception is the pair of 052 lines, counted once.
TEST(Calculation, TotalsAreExactSumsOfTheColumns) {
    // A Director post with every item ticked; the loop below rebuilds both column totals from the
    // lines.
    const Receipt r = calculate(everyItemInput(), post("736", "1782", "Director", "64", "0", "0", "150"));
    ASSERT_EQ(r.result.status, RunStatus::done);
    Money earnings, deductions;
    // The conditional picks the running total by the line's column and adds the amount through
    // checkedAdd.
    for (const PayLine& l : r.values.lines()) {
        (l.column == H ? earnings : deductions) = *checkedAdd(l.column == H ? earnings : deductions, l.amount);
    }
    EXPECT_EQ(r.values.totalHaberes, earnings);
    EXPECT_EQ(r.values.totalDescuentos, deductions);
    // Net pay is checked on raw values as earnings minus deductions.
    EXPECT_EQ(r.values.liquidoPagar.raw, earnings.raw - deductions.raw);
    EXPECT_EQ(r.values.lineCount, 23);
}

// Zero hours, -10 in numhorascod06 and IOSPER ticked make deductions exceed earnings; the net is
// still the plain difference.
TEST(Calculation, DeductionsAboveEarningsGiveANegativeNetPay) {
    PayInput in = hoursInput(true, "0");
    in.numhorascod06 = "-10";
    in.Iosper = true;
    const Receipt r = calculate(in);
    ASSERT_EQ(r.result.status, RunStatus::done);
    EXPECT_LT(r.values.liquidoPagar, Money{});
    EXPECT_EQ(r.values.liquidoPagar.raw, r.values.totalHaberes.raw - r.values.totalDescuentos.raw);
    // The formatted net pay must start with a minus sign.
    EXPECT_EQ(texts::moneyText(r.values.liquidoPagar, ',').substr(0, 1), "-");
}

// fieldName gives each field's text as spelled in the input.
TEST(Calculation, FieldNames) {
    EXPECT_EQ(fieldName(InputField::punbas), "punbas");
    EXPECT_EQ(fieldName(InputField::cantkm), "cantkm");
    EXPECT_EQ(fieldName(InputField::cantidadhijosdisc), "cantidadhijosdisc");
}

}  // namespace
}  // namespace sueldara::test
