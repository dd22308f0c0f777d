// The pay items one by one, by the thresholds and worked examples of the pay rules.

#include <gtest/gtest.h>

#include "items.h"
#include "receipt_fixture.h"

namespace sueldara::test {
namespace {

// ---------------------------------------------------------------------------
// Post pay

TEST(PositionPay, LinesFollowThePostsPoints) {
    // Each case pairs a post with the lines expected up to item 006. A basic, complement or
    // differentiated point pays 0,7012, and a full-day or prolonged point pays 0,857. For example,
    // 36 complement points give 36 × 0,7012 = 25,2432, and 620 full-day points give 620 × 0,857 =
    // 531,34.
    struct Case {
        const char* name;
        SelectedPosition pos;
        std::vector<std::pair<std::string, std::string>> lines;  // conceptText, amount text, before 010
    };
    // With both full-day and prolonged points set, each of the two lines shows the same sum,
    // 531,34 + 514,2 = 1045,54. Half points round to even, so 1,5 becomes 2 and pays 2 × 0,857 =
    // 1,714.
    const Case cases[] = {
        {"basic points alone", post("999", "3146", "Analista Princ Tec Doc"), {{"Asign. de la categoría", "$2205,9752"}}},
        {"complement points", post("1", "1000", "x", "36"),
         {{"Asign. de la categoría", "$701,2"}, {"Comp. de Básico", "$ 25,2432"}}},
        {"fractional complement points", post("1", "1000", "x", "36,5"),
         {{"Asign. de la categoría", "$701,2"}, {"Comp. de Básico", "$ 25,5938"}}},
        {"full-day points", post("1", "1000", "x", "0", "0", "620"),
         {{"Asign. de la categoría", "$701,2"}, {"Jornada completa", "$ 531,34"}}},
        {"prolonged-day points", post("1", "1000", "x", "0", "600", "0"),
         {{"Asign. de la categoría", "$701,2"}, {"Prol. de Jornada", "$ 514,2"}}},
        {"full-day and prolonged-day points", post("1", "1000", "x", "0", "600", "620"),
         {{"Asign. de la categoría", "$701,2"}, {"Jornada completa", "$ 1045,54"}, {"Prol. de Jornada", "$ 1045,54"}}},
        {"differentiated-task points", post("1", "1000", "x", "0", "0", "0", "150"),
         {{"Asign. de la categoría", "$701,2"}, {"Tarea diferenciada", "$ 105,18"}}},
        // Halves to even: 0,5 full-day points read as 0, 1,5 as 2.
        {"half a full-day point reads as 0", post("1", "1000", "x", "0", "0", "0,5"),
         {{"Asign. de la categoría", "$701,2"}}},
        {"one and a half full-day points read as 2", post("1", "1000", "x", "0", "0", "1,5"),
         {{"Asign. de la categoría", "$701,2"}, {"Jornada completa", "$ 1,714"}}},
        // Negative or zero points append nothing; negative basic points still pay 001.
        {"negative points append nothing", post("1", "1000", "x", "-36", "-600", "0", "-150"),
         {{"Asign. de la categoría", "$701,2"}}},
        {"negative basic points", post("1", "-100", "x"), {{"Asign. de la categoría", "$-70,12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = positionInput();
        const Receipt r = calculate(in, c.pos);
        // The basic points are streamed with the failure, so a run that stopped before finishing
        // its lines can be traced to its case.
        ASSERT_EQ(r.result.status, RunStatus::done) << c.pos.punbas;
        std::vector<std::pair<std::string, std::string>> got;
        for (const Line& l : r.lines()) {
            // Collecting stops at the first 006 line, so only the post's own items are compared,
            // whatever comes after them.
            if (l.code == "006") break;
            got.emplace_back(l.conceptText, l.amountText);
        }
        // Comparing whole vectors also checks order and count, so an extra line, such as one for
        // zero or negative points, fails the case.
        EXPECT_EQ(got, c.lines) << c.pos.punbas << " " << c.pos.compbas << " " << c.pos.jorcom;
    }
}

// With only basic points set, imp002, imp052 and imp016 stay at zero. 001 holds 3146 × 0,7012 =
// 2205,9752, with quantity "1".
TEST(PositionPay, StoredAmountsAndQuantities) {
    const Receipt r = calculate(positionInput(), post("999", "3146", "Analista Princ Tec Doc"));
    EXPECT_EQ(r.state.imp001, money("2205.9752"));
    EXPECT_EQ(r.state.imp002, Money{});
    EXPECT_EQ(r.state.imp052, Money{});
    EXPECT_EQ(r.state.imp016, Money{});
    EXPECT_EQ(r.line("001").quantity, "1");

    // Both 052 lines show the combined amount, which the total counts once.
    const Receipt both = calculate(positionInput(), post("1", "1000", "x", "0", "600", "620"));
    // imp052 holds the combined 1045,54 once, even though two 052 lines print it.
    EXPECT_EQ(both.state.imp052, money("1045.54"));
    const Receipt fullOnly = calculate(positionInput(), post("1", "1000", "x", "0", "0", "620"));
    const Receipt prolOnly = calculate(positionInput(), post("1", "1000", "x", "0", "600", "0"));
    // A lone full-day 052 line has an empty quantity column.
    EXPECT_EQ(fullOnly.line("052").quantity, "");
    // Adding prolonged points leaves 001 unchanged. The next check shows the combined 052 equals
    // the two single-kind runs added: 531,34 + 514,2.
    EXPECT_EQ(both.state.imp001, fullOnly.state.imp001);
    // Same everything else except the 052 amount and what derives from it.
    EXPECT_EQ(both.state.imp052.raw, fullOnly.state.imp052.raw + prolOnly.state.imp052.raw);

    // Negative full-day points count without a line.
    const Receipt negative = calculate(positionInput(), post("1", "1000", "x", "0", "0", "-100"));
    // -100 full-day points still enter imp052 as -100 × 0,857 = -85,7, but no 052 line is printed.
    EXPECT_EQ(negative.state.imp052, money("-85.7"));
    EXPECT_FALSE(negative.has("052"));
    // Productivity 188 is 7 % of 701,2 - 85,7, so it is taken on a sum that includes the negative
    // 052.
    EXPECT_EQ(negative.state.imp188, *roundToMoney(0.07 * (701.2 - 85.7)));
}

// ---------------------------------------------------------------------------
// Hours pay

TEST(HoursPay, HeaderAndLine001) {
    // A secondary hour counts 64,7 points and a higher hour 86,9. So 12 secondary hours make 776,4
    // points, and 776,4 × 0,7012 = 544,41168 is stored to four places as 544,4117.
    const struct {
        const char* name;
        bool secondary;
        const char* hours;
        const char* points;
        const char* amount;
        const char* caption;
    } cases[] = {
        {"secondary hours", true, "12", "776,4", "$544,4117", "Horas de nivel medio"},
        {"higher hours", false, "12", "1042,8", "$731,2114", "Horas de nivel superior"},
        {"fractional hours", true, "12,5", "808,75", "$567,0955", "Horas de nivel medio"},
        {"no hours", true, "0", "0", "$0", "Horas de nivel medio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No post is passed here, so the run uses the hours fields of the input alone.
        const Receipt r = calculate(hoursInput(c.secondary, c.hours));
        ASSERT_EQ(r.result.status, RunStatus::done);
        ASSERT_FALSE(r.lines().empty());
        const Line first = r.lines().front();
        EXPECT_EQ(first, (Line{"001", c.hours, c.secondary ? "Hs. N. Medio" : "Hs. N. Superior", c.amount,
                               AmountColumn::haberes}));
        EXPECT_EQ(r.values.header.caption, "Cantidad de horas");
        EXPECT_EQ(r.values.header.codeOrHours, c.hours);
        EXPECT_EQ(r.values.header.points, c.points);
        EXPECT_EQ(r.values.header.title, c.caption);
        // The header's post-points flag stays off in hours mode.
        EXPECT_FALSE(r.values.header.positionPointsShown);
        EXPECT_EQ(r.state.cantidad, c.hours);
    }
}

// Item 006 pays 9,4 an hour, capped at 30 secondary or 15 higher hours, and the quantity shows the
// capped count. For example, 29,9 × 9,4 = 281,06, while 45 secondary hours pay 30 × 9,4 = 282.
TEST(HoursPay, Item006CapsOnTheHours) {
    const struct {
        const char* name;
        bool secondary;
        const char* hours;
        const char* amount;
        const char* quantity;
    } cases[] = {
        {"secondary, just under the cap", true, "29,9", "281.06", "29,9"},
        {"secondary, at the cap", true, "30", "282", "30"},
        {"secondary, above the cap", true, "45", "282", "30"},
        {"higher, under the cap", false, "14", "131.6", "14"},
        {"higher, at the cap", false, "15", "141", "15"},
        {"higher, above the cap", false, "20", "141", "15"},
        {"negative hours", true, "-2", "-18.8", "-2"},
        {"no hours", true, "0", "0", "0"},
        // Between the cap and the next whole hour the cap still pays, not the product.
        {"higher, half an hour past the cap", false, "15,5", "141", "15"},
        {"secondary, half an hour past the cap", true, "30,5", "282", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hoursInput count of "10" drives 001, while numhorascod06 alone drives 006, so the
        // cases vary only that field.
        PayInput in = hoursInput(c.secondary, "10");
        in.numhorascod06 = c.hours;
        const Receipt r = calculate(in);
        EXPECT_EQ(r.state.imp006, money(c.amount)) << c.hours;
        EXPECT_EQ(r.line("006").quantity, c.quantity) << c.hours;
        // Item 014 follows 006 at 7 %, rounded to money, after any cap has applied.
        EXPECT_EQ(r.state.imp014, *roundToMoney(r.state.imp006.toDouble() * 0.07)) << c.hours;
    }
    PayInput capped = hoursInput(true, "10");
    capped.numhorascod06 = "30";
    // At the caps: 0,07 × 282 = 19,74 and 0,07 × 141 = 9,87.
    EXPECT_EQ(calculate(capped).state.imp014, money("19.74"));
    PayInput cappedHigher = hoursInput(false, "10");
    cappedHigher.numhorascod06 = "15";
    EXPECT_EQ(calculate(cappedHigher).state.imp014, money("9.87"));
}

// Per hour, 084 pays 7,33 (secondary) or 9,166 (higher), and 113 pays 6,66 or 8,333; the two are
// capped at 220 and 200. So 30 secondary hours give 219,9 and 199,8, while 31 hours give the caps.
// Above the cap, the higher-hours quantity stays at 24. Zero or negative hours give no 084 line
// and a zero 084, but 113 still goes negative: -2 × 6,66 = -13,32.
TEST(HoursPay, IncentiveAnd113CapOnTheProduct) {
    const struct {
        const char* name;
        bool secondary;
        const char* hours;
        const char* incentive;
        const char* item113;
        const char* incentiveQty;  // nullptr: no 084 line
        const char* qty113;
    } cases[] = {
        {"secondary, products under the caps", true, "30", "219.9", "199.8", "30", "30"},
        {"secondary, products over the caps", true, "31", "220", "200", "30", "30"},
        {"higher, products under the caps", false, "24", "219.984", "199.992", "24", "24"},
        {"higher, products over the caps", false, "25", "220", "200", "24", "24"},
        {"higher, few hours", false, "10", "91.66", "83.33", "10", "10"},
        {"no hours: no 084 line", true, "0", "0", "0", nullptr, "0"},
        {"negative hours: no 084, a negative 113", true, "-2", "0", "-13.32", nullptr, "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = hoursInput(c.secondary, "10");
        // Both hour fields get the same count, so one number drives 084 and 113 together.
        in.numhorasincen = c.hours;
        in.numhorascod113 = c.hours;
        in.opincentivo = false;  // not read in the hours modes
        const Receipt r = calculate(in);
        EXPECT_EQ(r.state.imp084, money(c.incentive)) << c.hours;
        EXPECT_EQ(r.state.imp113, money(c.item113)) << c.hours;
        if (c.incentiveQty) {
            ASSERT_TRUE(r.has("084")) << c.hours;
            EXPECT_EQ(r.line("084").quantity, c.incentiveQty);
        } else {
            EXPECT_FALSE(r.has("084")) << c.hours;
        }
        EXPECT_EQ(r.line("113").quantity, c.qty113) << c.hours;
    }
}

// The first run proves this post gives a positive imp002 in post mode. The same post passed to an
// hours run must then leave every post-only amount at zero.
TEST(HoursPay, HoldsNoPositionAmountsAfterAPostRun) {
    const Receipt postRun = calculate(positionInput(), post("1", "1000", "x", "36", "0", "620", "150"));
    ASSERT_GT(postRun.state.imp002, Money{});
    // The dialog still holds the post: the hours run reads none of it.
    const Receipt r = calculate(hoursInput(false, "12"), post("1", "1000", "x", "36", "0", "620", "150"));
    EXPECT_EQ(r.state.imp002, Money{});
    EXPECT_EQ(r.state.imp016, Money{});
    EXPECT_EQ(r.state.imp052, Money{});
    EXPECT_EQ(r.state.imp010, Money{});
    // Each line is checked on its own, so a stray 002, 016 or 052 fails with the offending line
    // printed.
    for (const Line& l : r.lines()) EXPECT_TRUE(l.code != "002" && l.code != "016" && l.code != "052") << l;
}

// ---------------------------------------------------------------------------
// Seniority and zone

TEST(SeniorityAndZone, PercentagesOfThePostOrHoursPay) {
    // The grade post pays (971 + 170) × 0,7012 = 800,0692. Bracket 4 adds 30 % (240,0208), bracket
    // 12 adds 120 % (960,083) and zone 2 adds 40 % (320,0277). In 12 secondary hours, bracket 2
    // takes 10 % and zone 1 takes 20 % of 544,4117. The "no zone" cases set zona to -1.
    const SelectedPosition grade = post("634", "971", "Maestro De Grado", "170");
    const struct {
        const char* name;
        SelectedPosition pos;
        bool hours;
        int bracket;
        int zona;
        const char* imp010;
        const char* imp078;
    } cases[] = {
        {"bracket 4, no zone", grade, false, 4, -1, "240.0208", "0"},
        {"bracket 12, no zone", grade, false, 12, -1, "960.083", "0"},
        {"no bracket, zone 2", grade, false, 0, 2, "0", "320.0277"},
        {"bracket 1 and zone 0: nothing", grade, false, 1, 0, "0", "0"},
        {"full-day post, bracket 4", post813(), false, 4, -1, "399.4228", "0"},
        {"secondary hours, bracket 2 and zone 1", {}, true, 2, 1, "54.4412", "108.8823"},
        {"bracket 12 and zone 4", grade, false, 12, 4, "960.083", "960.083"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = c.hours ? hoursInput(true, "12") : positionInput();
        // Brackets 0 and 1 pay no 010 in these cases, and zone 0 pays no 078.
        applySeniorityBracket(in, c.bracket);
        in.zona = c.zona;
        const Receipt r = calculate(in, c.pos);
        ASSERT_EQ(r.result.status, RunStatus::done);
        EXPECT_EQ(r.state.imp010, money(c.imp010)) << c.bracket << " " << c.zona;
        EXPECT_EQ(r.state.imp078, money(c.imp078)) << c.bracket << " " << c.zona;
        // A 010 or 078 line appears exactly when its amount is nonzero.
        EXPECT_EQ(r.has("010"), r.state.imp010 != Money{});
        EXPECT_EQ(r.has("078"), r.state.imp078 != Money{});
    }
    // Here positionInput takes the bracket as its argument. The quantity column prints the
    // percentage with a space before "%", and the amounts use the comma.
    PayInput in = positionInput(12);
    in.zona = 2;
    const Receipt r = calculate(in, grade);
    EXPECT_EQ(r.line("010"), (Line{"010", "120 %", "Antigüedad", "$ 960,083", AmountColumn::haberes}));
    EXPECT_EQ(r.line("078"), (Line{"078", "40 %", "As. por zona", "$ 320,0277", AmountColumn::haberes}));
}

// Both percentages apply to the whole post pay. For example, 36 complement points raise the base
// to 701,2 + 25,2432 = 726,4432; its 30 % is 217,93296, stored to four places as 217,933.
TEST(SeniorityAndZone, BaseHoldsEveryPartOfThePostsPay) {
    // Bracket 4 (30 %) and zone 2 (40 %) on 1000 basic points (701,2) plus one
    // other part of the post's pay.
    const struct {
        const char* name;
        SelectedPosition pos;
        const char* imp010;
        const char* imp078;
    } cases[] = {
        {"basic points alone", post("1", "1000", "x"), "210.36", "280.48"},
        {"complement points", post("1", "1000", "x", "36"), "217.933", "290.5773"},
        {"full-day points", post("1", "1000", "x", "0", "0", "620"), "369.762", "493.016"},
        {"prolonged-day points", post("1", "1000", "x", "0", "600", "0"), "364.62", "486.16"},
        {"differentiated-task points", post("1", "1000", "x", "0", "0", "0", "150"), "241.914", "322.552"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = positionInput(4);
        in.zona = 2;
        const Receipt r = calculate(in, c.pos);
        ASSERT_EQ(r.result.status, RunStatus::done);
        EXPECT_EQ(r.state.imp010, money(c.imp010));
        EXPECT_EQ(r.state.imp078, money(c.imp078));
    }
}

// ---------------------------------------------------------------------------
// Decree supplement and national incentive, post mode

TEST(DecreeSupplement, TableByBracketAndPoints) {
    // Each row gives a bracket, basic points, full-day points and the whole-number 006 the table
    // must pay.
    const struct {
        int bracket;
        const char* basic;
        const char* fullDay;
        int imp006;
    } cases[] = {
        {4, "971", "620", 380}, {1, "971", "620", 0},   {0, "971", "620", 0},   {4, "971", "0", 340},
        {3, "971", "0", 290},   {3, "972", "0", 180},   {3, "1169", "0", 180},  {3, "1170", "0", 240},
        {3, "1400", "0", 240},  {3, "1401", "0", 193},  {3, "1942", "0", 193},  {3, "1943", "0", 180},
        {3, "2220", "0", 180},  {3, "2221", "0", 0},    {5, "2221", "0", 140},  {8, "971", "0", 430},
        {7, "971", "0", 455},   {4, "972", "620", 350}, {4, "971", "619", 340}, {12, "3429", "0", 190},
        {12, "971", "839", 620}, {12, "1782", "839", 510}, {4, "971", "155", 340}, {0, "971", "0", 180},
        {2, "1000", "0", 90},   {10, "1500", "0", 330}, {9, "1200", "0", 395},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bracket " + std::to_string(c.bracket) + ", " + c.basic + " basic points, " + c.fullDay +
                     " full-day points");
        // Only basic and full-day points are set, so nothing else of the post reaches the table
        // lookup.
        const Receipt r = calculate(positionInput(c.bracket), post("1", c.basic, "x", "0", "0", c.fullDay));
        ASSERT_EQ(r.result.status, RunStatus::done);
        EXPECT_EQ(r.state.imp006, Money::whole(c.imp006)) << c.bracket << " " << c.basic << " " << c.fullDay;
        // The 006 text prints the whole amount in the comma format, and every row carries a 014
        // line, even those that pay 0.
        EXPECT_EQ(r.line("006").amountText, "$ " + texts::moneyText(Money::whole(c.imp006), ','));
        EXPECT_TRUE(r.has("014"));
    }
}

// In post mode, 084 pays 110 below 600 full-day points and 220 from 600 on, and 113 pays 100 or
// 200 on the same step. An unticked opincentivo zeroes 084 and drops its line but leaves 113,
// whose post-mode quantity is empty.
TEST(DecreeSupplement, IncentiveAnd113ByFullDayPoints) {
    const struct {
        const char* name;
        const char* fullDay;
        bool incentive;
        int imp084;
        int imp113;
    } cases[] = {
        {"no full-day points", "0", true, 110, 100},
        {"just under the step", "599", true, 110, 100},
        {"at the step", "600", true, 220, 200},
        {"above the step", "620", true, 220, 200},
        {"some full-day points", "155", true, 110, 100},
        {"incentive not ticked, under the step", "0", false, 0, 100},
        {"incentive not ticked, above the step", "620", false, 0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = positionInput(4);
        in.opincentivo = c.incentive;
        const Receipt r = calculate(in, post("1", "971", "x", "0", "0", c.fullDay));
        EXPECT_EQ(r.state.imp084, Money::whole(c.imp084)) << c.fullDay;
        EXPECT_EQ(r.state.imp113, Money::whole(c.imp113)) << c.fullDay;
        EXPECT_EQ(r.has("084"), c.imp084 > 0) << c.fullDay;
        EXPECT_TRUE(r.has("113"));
        EXPECT_EQ(r.line("113").quantity, "");
    }
    // Bracket 1 pays no 006, yet both the 006 and 014 lines still print "$ 0".
    const Receipt zero = calculate(positionInput(1), post813());
    EXPECT_EQ(zero.line("006").amountText, "$ 0");
    EXPECT_EQ(zero.line("014").amountText, "$ 0");
    const Receipt plain = calculate(positionInput(4), post("634", "971", "Maestro De Grado"));
    // A plain grade post in bracket 4 gets 340 from the table, and 7 % of 340 is 23,8.
    EXPECT_EQ(plain.state.imp014, money("23.8"));
}

// ---------------------------------------------------------------------------
// Productivity, absences, minimum-pay top-up, transport

TEST(Productivity, OnEveryReceiptWithTheLiteralQuantity) {
    // The receipts cover a post and both hours levels, including zero hours. Each carries 188,
    // with the literal quantity "7.0" written with a full stop.
    for (const Receipt& r : {calculate(positionInput(), post813()), calculate(hoursInput(true, "0")),
                             calculate(hoursInput(false, "7"))}) {
        ASSERT_TRUE(r.has("188"));
        EXPECT_EQ(r.line("188").quantity, "7.0");
        EXPECT_EQ(r.line("188").conceptText, "Plus Productividad");
    }
    // Zero hours still print a 188 line, showing "$ 0".
    EXPECT_EQ(calculate(hoursInput(true, "0")).line("188").amountText, "$ 0");
}

// 440 withholds a quarter of 188 per whole day of absence up to three days, and all of it for any
// count above three. A fraction at or under three withholds nothing, and so does a negative count;
// one day gives 38,1088 / 4 = 9,5272, and "1,0" counts as one day.
TEST(AbsenceReduction, ByDaysOfAbsence) {
    // 12 secondary hours: productivity plus 0.07 × 544.4117 = 38.1088.
    const struct {
        const char* name;
        const char* days;
        const char* imp440;
    } cases[] = {
        {"no absence", "0", "0"},
        {"one day: a quarter", "1", "9.5272"},
        {"two days: half", "2", "19.0544"},
        {"three days: three quarters", "3", "28.5816"},
        {"four days: all", "4", "38.1088"},
        {"more than three, fractional: all", "3,5", "38.1088"},
        {"a day and a half: nothing", "1,5", "0"},
        {"two days and a half: nothing", "2,5", "0"},
        {"negative days: nothing", "-1", "0"},
        {"one day written with a fraction", "1,0", "9.5272"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = hoursInput(true, "12");
        in.dinasist = c.days;
        const Receipt r = calculate(in);
        ASSERT_EQ(r.result.status, RunStatus::done) << c.days;
        EXPECT_EQ(r.state.imp188, money("38.1088"));
        EXPECT_EQ(r.state.imp440, money(c.imp440)) << c.days;
        EXPECT_EQ(r.line("188").amountText, "$ 38,1088");
        const auto line = r.find("440");
        // The 440 line exists only for a positive withholding. It sits in the deductions column,
        // with the days as typed in its quantity.
        EXPECT_EQ(line.has_value(), r.state.imp440 > Money{}) << c.days;
        if (line) {
            EXPECT_EQ(*line, (Line{"440", c.days, "Reajuste cod. 188", "$ " + texts::moneyText(money(c.imp440), ','),
                                   AmountColumn::descuentos}));
        }
        // The withheld part leaves the contribution base.
        EXPECT_EQ(r.state.contributionBase.raw,
                  r.state.imp001.raw + r.state.imp006.raw + r.state.imp014.raw + r.state.imp188.raw -
                      r.state.imp440.raw);
    }
    // Read whatever the state of the absences box.
    PayInput in = hoursInput(true, "12");
    // inasist is false, yet two days still withhold half of 188.
    in.inasist = false;
    in.dinasist = "2";
    EXPECT_EQ(calculate(in).state.imp440, money("19.0544"));
}

// 172 tops up to 1290 - N, with N = x - d. x sums 001, 188, 084 and 113, and d is 19,6 % of the
// contribution base minus 006 and 014. The line has an empty quantity.
TEST(MinimumTopUp, WorkedExampleAndThresholds) {
    // A post of 901 points and nothing else: imp001 631.7812, 006 80, 014 5.6,
    // 084 110, 113 100, 188 44.2247; N is well under 1290.
    const Receipt low = calculate(positionInput(0), post("1", "901", "x"));
    ASSERT_TRUE(low.has("172"));
    const PayState& s = low.state;
    const double x = (s.imp001.raw + s.imp188.raw + s.imp084.raw + s.imp113.raw) / 10000.0;
    const double d = 0.196 * Money::fromRaw(s.contributionBase.raw - s.imp006.raw - s.imp014.raw).toDouble();
    EXPECT_EQ(s.imp172, *roundToMoney(1290 - (x - d)));
    EXPECT_EQ(low.line("172").quantity, "");
    EXPECT_EQ(low.line("172").conceptText, "Adic para mínimo");

    // At 900 points neither the line nor the stored amount appears. One secondary hour and post
    // 813 in bracket 4 also get no 172.
    EXPECT_FALSE(calculate(positionInput(0), post("1", "900", "x")).has("172"));
    EXPECT_EQ(calculate(positionInput(0), post("1", "900", "x")).state.imp172, Money{});
    EXPECT_FALSE(calculate(hoursInput(true, "1")).has("172"));
    EXPECT_FALSE(calculate(positionInput(4), post813()).has("172"));

    // The top-up is not part of the contribution base.
    PayInput in = positionInput(0);
    // With IOSPER ticked, 505 must equal 3 % of the stored base, which ties the base to the
    // deduction that reads it.
    in.Iosper = true;
    const Receipt withDeduction = calculate(in, post("1", "901", "x"));
    EXPECT_EQ(withDeduction.state.imp505, *roundToMoney(0.03 * withDeduction.state.contributionBase.toDouble()));
}

// With zone 3, d is cut further: its base also loses 078 grossed up by 7 %, rounded to money. In
// this mode x also counts seniority 010.
TEST(MinimumTopUp, ZonePartLeavesTheContributions) {
    PayInput in = positionInput(0);
    in.zona = 3;
    const Receipt r = calculate(in, post("1", "1000", "x"));
    const PayState& s = r.state;
    const Money z = *roundToMoney(1.07 * s.imp078.toDouble());
    const double x = Money::fromRaw(s.imp001.raw + s.imp010.raw + s.imp188.raw + s.imp084.raw + s.imp113.raw).toDouble();
    const double d = 0.196 * Money::fromRaw(s.contributionBase.raw - s.imp006.raw - s.imp014.raw - z.raw).toDouble();
    const double n = x - d;
    // The case needs N below 1290; otherwise no top-up is due and the last check would prove
    // nothing.
    ASSERT_LT(n, 1290);
    EXPECT_EQ(s.imp172, *roundToMoney(1290 - n));
}

// Transport pays 0,781376 a km up to 300 km, and any count above 300 pays the cap of 234,61.
// Kilometres round half to even first, so 100,5 reads 100 and 101,5 reads 102, giving 102 ×
// 0,781376 = 79,700352, stored as 79,7004. Negative kilometres pay negatively: -10 gives -7,8138.
TEST(Transport, ByWeeklyKilometresWithACap) {
    const struct {
        const char* name;
        const char* km;
        const char* amount;
    } cases[] = {
        {"no kilometres", "0", "0"},
        {"under the test limit", "100", "78.1376"},
        {"just under the test limit", "300", "234.4128"},
        {"just over the test limit: the cap", "301", "234.61"},
        {"far over the test limit: the cap", "1000", "234.61"},
        {"negative kilometres", "-10", "-7.8138"},
        {"half a kilometre rounds to even, down", "100,5", "78.1376"},
        {"half a kilometre rounds to even, up", "101,5", "79.7004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = positionInput();
        // The box must be ticked for cantkm to be read.
        in.transporte = true;
        in.cantkm = c.km;
        const Receipt r = calculate(in, post813());
        ASSERT_EQ(r.result.status, RunStatus::done) << c.km;
        EXPECT_EQ(r.state.imp029, money(c.amount)) << c.km;
        EXPECT_EQ(r.line("029"),
                  (Line{"029", "", "transporte por KM", "$ " + texts::moneyText(money(c.amount), ','), AmountColumn::haberes}));
    }
    PayInput off = positionInput();
    off.transporte = false;
    // With transporte off, the run finishes even though the km text is not a number, and no 029
    // appears.
    off.cantkm = "no se lee";
    const Receipt r = calculate(off, post813());
    ASSERT_EQ(r.result.status, RunStatus::done);
    EXPECT_FALSE(r.has("029"));
    EXPECT_EQ(r.state.imp029, Money{});
}

// ---------------------------------------------------------------------------
// Family allowances

TEST(FamilyAllowances, ChildRateFallsWithTheIncome) {
    // The child rate is 102 up to 2300 inclusive, 81 above that up to 3300 inclusive, and 61 above
    // 3300. Negative income gets the top rate.
    const struct {
        const char* name;
        const char* income;
        int perChild;
    } cases[] = {
        {"no income", "0", 102},
        {"at the first limit", "2300", 102},
        {"just over the first limit", "2300.0001", 81},
        {"at the second limit", "3300", 81},
        {"just over the second limit", "3300.0001", 61},
        {"negative income", "-5", 102},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::perChildAllowance(money(c.income)), c.perChild) << c.name;

    // On receipts: the income sum holds the full 188 and the top-up, not transport.
    for (const char* basic : {"901", "1000", "2221", "3000", "3429"}) {
        for (int zone : {-1, 4}) {
            PayInput in = positionInput(12);
            in.zona = zone;
            in.hijos = true;
            in.cantidadhijos = "3";
            in.transporte = true;
            in.cantkm = "300";
            in.inasist = true;
            in.dinasist = "5";
            const Receipt r = calculate(in, post("1", basic, "x"));
            const PayState& s = r.state;
            const Money income = Money::fromRaw(s.imp001.raw + s.imp002.raw + s.imp006.raw + s.imp014.raw +
                                                s.imp052.raw + s.imp016.raw + s.imp010.raw + s.imp188.raw +
                                                s.imp172.raw + s.imp078.raw + s.imp084.raw + s.imp113.raw);
            EXPECT_EQ(s.imp1001, Money::whole(3 * rules::perChildAllowance(income))) << basic << " " << zone;
            EXPECT_EQ(r.line("1001"), (Line{"1001", "3", "Sal fam hijo", "$ " + texts::moneyText(s.imp1001, ','),
                                             AmountColumn::haberes}));
        }
    }
    // 12 secondary hours earn well under 2300: 102 a child.
    PayInput low = hoursInput(true, "12");
    low.hijos = true;
    low.cantidadhijos = "2";
    // 2 children × 102 = 204.
    EXPECT_EQ(calculate(low).state.imp1001, Money::whole(204));
}

// 1001 pays per child and 1002 per disabled child, 1003 is the large-family line and 1010 the
// spouse line. 1001 appears whenever hijos is ticked, even with none. In these cases 1003 appears
// for totals of 3 and 82 but not for 0 or 2, and its quantity is children plus disabled children.
TEST(FamilyAllowances, LinesAndCounts) {
    struct Case {
        const char* name;
        bool hijos;
        const char* children;
        bool hijosdisc;
        const char* disabled;
        bool conyuge;
        std::vector<std::string> codes;  // family lines in order
        const char* largeFamilyQty;
    };
    const Case cases[] = {
        {"children ticked, none", true, "0", false, "0", false, {"1001"}, nullptr},
        {"three children in all", true, "2", true, "1", false, {"1001", "1002", "1003"}, "3"},
        {"unticked children count as 0", false, "5", true, "3", false, {"1002", "1003"}, "3"},
        {"disabled children ticked, none", false, "0", true, "0", false, {"1002"}, nullptr},
        {"spouse only", false, "0", false, "0", true, {"1010"}, nullptr},
        {"2,5 children read as 2", true, "2,5", false, "0", false, {"1001"}, nullptr},
        {"every family item", true, "1", true, "81", true, {"1001", "1002", "1003", "1010"}, "82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = hoursInput(true, "12");
        in.hijos = c.hijos;
        in.cantidadhijos = c.children;
        in.hijosdisc = c.hijosdisc;
        in.cantidadhijosdisc = c.disabled;
        in.conyuge = c.conyuge;
        const Receipt r = calculate(in);
        ASSERT_EQ(r.result.status, RunStatus::done) << c.children << " " << c.disabled;
        std::vector<std::string> family;
        for (const Line& l : r.lines()) {
            // Every four-character code is taken as a family line, so the order of the family
            // lines is checked as well as their set.
            if (l.code.size() == 4) family.push_back(l.code);
        }
        EXPECT_EQ(family, c.codes) << c.children << " " << c.disabled;
        if (c.largeFamilyQty) {
            EXPECT_EQ(r.line("1003"), (Line{"1003", c.largeFamilyQty, "Familia numerosa", "$ 3", AmountColumn::haberes}));
        }
        if (c.conyuge) {
            // The spouse line has no quantity at all and pays 15.
            EXPECT_EQ(r.line("1010"), (Line{"1010", std::nullopt, "Sal fam Cony", "$ 15", AmountColumn::haberes}));
        }
    }
    PayInput many = hoursInput(true, "12");
    many.hijosdisc = true;
    many.cantidadhijosdisc = "81";
    const Receipt r81 = calculate(many);
    // 81 disabled children pay 81 × 400 = 32400. 82 is rejected as an overflow on
    // cantidadhijosdisc rather than paid.
    EXPECT_EQ(r81.state.imp1002, Money::whole(32400));
    EXPECT_EQ(r81.line("1002").amountText, "$ 32400");
    many.cantidadhijosdisc = "82";
    const Receipt r82 = calculate(many);
    EXPECT_EQ(r82.result.status, RunStatus::invalidEntry);
    EXPECT_EQ(r82.result.field, InputField::cantidadhijosdisc);
    EXPECT_EQ(r82.result.error, NumberError::overflow);
    // The large-family total is an 8-bit sum.
    PayInput crowd = hoursInput(true, "12");
    crowd.hijos = crowd.hijosdisc = true;
    crowd.cantidadhijos = "200";
    crowd.cantidadhijosdisc = "56";
    // 200 + 56 = 256 overflows the 8-bit total; 200 + 55 = 255 is the largest total that passes.
    EXPECT_EQ(calculate(crowd).result.status, RunStatus::invalidEntry);
    EXPECT_EQ(calculate(crowd).result.error, NumberError::overflow);
    crowd.cantidadhijosdisc = "55";
    EXPECT_EQ(calculate(crowd).line("1003").quantity, "255");
}

// ---------------------------------------------------------------------------
// Deductions

TEST(Deductions, RatesQuantitiesAndOrder) {
    // A contribution base of exactly 1000: 1426.0981 hours would be messy; use a
    // post and read the base back from the state instead.
    PayInput in = positionInput(4);
    // All seven boxes are ticked. The receipt must end with these seven lines in this order. Each
    // amount is the rate times the contribution base, rounded, except ZELAN, which also adds 084
    // to its base.
    in.Iosper = in.Osplad = in.APORTEJUB = in.Ley4035 = in.ZELAN = in.cajacomp = in.Seguro3011 = true;
    const Receipt r = calculate(in, post813());
    const PayState& s = r.state;
    const double base = s.contributionBase.toDouble();
    const double unionBase = Money::fromRaw(s.contributionBase.raw + s.imp084.raw).toDouble();
    const std::vector<Line> expected = {
        {"505", "3 %", "IOSPER", "$ " + texts::moneyText(*roundToMoney(0.03 * base), ','), AmountColumn::descuentos},
        {"508", "3 %", "OSPLAD", "$ " + texts::moneyText(*roundToMoney(0.03 * base), ','), AmountColumn::descuentos},
        {"502", "16 %", "Aporte Jub.", "$ " + texts::moneyText(*roundToMoney(0.16 * base), ','), AmountColumn::descuentos},
        {"504", "0,6 %", "Ley 4035", "$ " + texts::moneyText(*roundToMoney(0.006 * base), ','), AmountColumn::descuentos},
        {"332", "2 %", "ZELAN", "$ " + texts::moneyText(*roundToMoney(0.02 * unionBase), ','), AmountColumn::descuentos},
        {"512", "4,5 %", "Caja Comp.", "$ " + texts::moneyText(*roundToMoney(0.045 * base), ','), AmountColumn::descuentos},
        {"510", "2 %", "Seguro 3011", "$ " + texts::moneyText(*roundToMoney(0.02 * base), ','), AmountColumn::descuentos},
    };
    const std::vector<Line> lines = r.lines();
    ASSERT_GE(lines.size(), expected.size());
    // Only the tail is compared, so the pay lines before it do not affect this check.
    EXPECT_EQ(std::vector<Line>(lines.end() - 7, lines.end()), expected);
    // The quantity texts keep their commas under a full-stop locale.
    const Receipt dot = calculate(in, post813(), '.');
    EXPECT_EQ(dot.line("504").quantity, "0,6 %");
    EXPECT_EQ(dot.line("512").quantity, "4,5 %");
}

// 3 % of 2258,5902 = 67,757706, stored as 67,7577. One day withholds 30,2896, leaving a base of
// 2228,3006, and 3 % of that is 66,849018, stored as 66,849. Union dues are 2 % of (2258,5902 +
// 220) = 49,571804, stored as 49,5718.
TEST(Deductions, BaseLeavesOutTheWithheldShareOf188) {
    // The full-day post 813 in bracket 4: 188 is 121,1582 and the contribution
    // base 2258,5902 before absences; union dues add 084 (220).
    const struct {
        const char* name;
        const char* days;
        const char* imp440;
        const char* imp505;
        const char* imp332;
    } cases[] = {
        {"no absence", "0", "0", "67.7577", "49.5718"},
        {"one day: a quarter of 188", "1", "30.2896", "66.849", "48.966"},
        {"two days: half of 188", "2", "60.5791", "65.9403", "48.3602"},
        {"more than three days: all of 188", "4", "121.1582", "64.123", "47.1486"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayInput in = positionInput(4);
        in.Iosper = in.ZELAN = true;
        in.inasist = true;
        in.dinasist = c.days;
        const Receipt r = calculate(in, post813());
        ASSERT_EQ(r.result.status, RunStatus::done);
        EXPECT_EQ(r.state.imp440, money(c.imp440));
        EXPECT_EQ(r.state.imp505, money(c.imp505));
        EXPECT_EQ(r.state.imp332, money(c.imp332));
    }
}

// With no deduction box ticked, every line sits in the haberes column, and both the computed and
// the displayed deduction totals are zero.
TEST(Deductions, NoneWithoutTickedBoxes) {
    const Receipt r = calculate(positionInput(4), post813());
    for (const Line& l : r.lines()) EXPECT_EQ(l.column, AmountColumn::haberes) << l;
    EXPECT_EQ(r.state.totalDescuentos, Money{});
    EXPECT_EQ(r.values.totalDescuentos, Money{});
}

}  // namespace
}  // namespace sueldara::test
