// How each line was computed: every explanation recomputes its line's amount
// exactly, the rules reproduce the pay scale's worked examples, and the
// sentences name the terms a teacher checks.

#include <gtest/gtest.h>

#include <random>

#include "explanation_check.h"
#include "items.h"
#include "random_request.h"
#include "receipt_fixture.h"

namespace sueldara::test {
namespace {

Calculation run(const PayInput& in, const SelectedPosition& pos = {}, char sep = ',') {
    return runCalculation(in, pos, sep, "11/12/2026 10:30:00");
}

BaseSum baseOf(std::initializer_list<std::pair<std::string_view, const char*>> terms) {
    BaseSum b;
    for (const auto& [code, amount] : terms) b.add(code, money(amount));
    return b;
}

const PayLine* lineOf(const sueldara::Receipt& r, std::string_view code) {
    for (const PayLine& l : r.lines()) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

PayInput typicalInput() {
    PayInput in = positionInput(4);
    in.Iosper = true;
    in.APORTEJUB = true;
    return in;
}

// ---------------------------------------------------------------------------
// Every explanation is checkable.

TEST(Explanation, EveryLineOfRandomRequestsRecomputesExactly) {
    std::mt19937 g(20261212);
    int completed = 0;
    for (int i = 0; i < 4000; ++i) {
        const RandomRequest request = randomRequest(g);
        const std::string& basic = request.basicPoints;
        const Calculation c = run(request.input, request.position, request.decimalSeparator);
        if (c.result.status != RunStatus::done) continue;
        ++completed;
        ASSERT_EQ(check::receiptMismatch(c.receipt), "") << "request " << i << ", basic points " << basic;
        for (const PayLine& line : c.receipt.lines()) {
            ASSERT_FALSE(explanationText(line.explanation, ',').empty()) << line.code;
        }
    }
    EXPECT_GT(completed, 2000);
}

TEST(Explanation, TheCheckCatchesAWrongTerm) {
    const Calculation c = run(typicalInput(), post813());
    ASSERT_EQ(check::receiptMismatch(c.receipt), "");
    const PayLine* seniority = lineOf(c.receipt, "010");
    ASSERT_NE(seniority, nullptr);
    PercentOfBase wrong = std::get<PercentOfBase>(seniority->explanation);
    wrong.percent = 40;
    EXPECT_NE(check::mismatch(wrong, seniority->amount), "");
    wrong = std::get<PercentOfBase>(seniority->explanation);
    wrong.base.terms[0].amount.raw += 1;  // a term that no longer adds up to the base
    EXPECT_NE(check::mismatch(wrong, seniority->amount), "");
    EXPECT_NE(check::mismatch(seniority->explanation, Money::fromRaw(seniority->amount.raw + 1)), "");
}

// ---------------------------------------------------------------------------
// The sentences.

TEST(Explanation, TypicalReceiptSentences) {
    const Calculation c = run(typicalInput(), post813());
    ASSERT_EQ(c.result.status, RunStatus::done);
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"001", "Puntos por el valor del punto: 971 puntos básicos × 0,7012 = 680,8652, redondeado: 680,8652."},
        {"010",
         "30 % (Entre 5 y 7 años) sobre la base 001 680,8652 + 002 119,204 + 052 531,34 = 1331,4092: "
         "1331,4092 × 30 ÷ 100 = 399,42276, redondeado: 399,4228."},
        {"006",
         "Tabla del decreto 5863/05, tramo «Entre 5 y 7 años», columna «jornada completa, 971 puntos o menos» "
         "(971 puntos básicos, 620 de jornada completa): 380."},
        {"014", "7 % sobre la base 006 380: 380 × 0,07 = 26,6, redondeado: 26,6."},
        {"084", "620 puntos de jornada completa ≥ 600: 220 (110 por debajo de 600 puntos, 220 desde 600)."},
    };
    for (const Case& k : cases) {
        const PayLine* line = lineOf(c.receipt, k.code);
        ASSERT_NE(line, nullptr) << k.code;
        EXPECT_EQ(explanationText(line->explanation, ','), k.text) << k.code;
    }
    EXPECT_EQ(explanationText(c.receipt.liquidoExplanation, ','),
              "Total Haberes 2678,5902 − Total descuentos 429,1321 = 2249,4581.");
    // Negative amounts and points keep their sign.
    const Calculation negative = run(positionInput(), post("1", "-100", "x"));
    EXPECT_EQ(explanationText(lineOf(negative.receipt, "001")->explanation, ','),
              "Puntos por el valor del punto: -100 puntos básicos × 0,7012 = -70,12, redondeado: -70,12.");
    EXPECT_EQ(exactText(-0.0, ','), "0");
    EXPECT_EQ(exactText(1.5e20, ','), "1,5e+20");
    // The point locale writes every number with its own separator.
    const Calculation point = run(typicalInput(), post813(), '.');
    EXPECT_EQ(explanationText(lineOf(point.receipt, "010")->explanation, '.'),
              "30 % (Entre 5 y 7 años) sobre la base 001 680.8652 + 002 119.204 + 052 531.34 = 1331.4092: "
              "1331.4092 × 30 ÷ 100 = 399.42276, redondeado: 399.4228.");
}

TEST(Explanation, CapsThresholdsAndSharesSayWhatDecided) {
    PayInput hours = hoursInput(true, "12");
    hours.numhorasincen = "31";
    hours.numhorascod06 = "35";
    hours.inasist = true;
    hours.dinasist = "2";
    hours.transporte = true;
    hours.cantkm = "301";
    hours.hijos = true;
    hours.cantidadhijos = "2";
    const Calculation c = run(hours);
    ASSERT_EQ(c.result.status, RunStatus::done);
    const auto text = [&](const char* code) { return explanationText(lineOf(c.receipt, code)->explanation, ','); };
    EXPECT_EQ(text("084"), "31 horas × 7,33 = 227,23 ≥ 220, así que 220.");
    EXPECT_EQ(text("006"), "35 horas ≥ 30: el tope, 282.");
    EXPECT_NE(text("440").find("2 días de inasistencia: la mitad del 188"), std::string::npos) << text("440");
    EXPECT_NE(text("029").find("301 km × 0,13472 × 4 = 162,20288 ≥ 161,8, así que el tope: 234,61."),
              std::string::npos)
        << text("029");
    EXPECT_NE(text("1001").find(", hasta 2300: 102 por hijo; 2 × 102 = 204."), std::string::npos) << text("1001");
}

// ---------------------------------------------------------------------------
// The rules on their own, by the pay scale's worked examples.

TEST(Rules, MinimumTopUpWorkedExamples) {
    struct Case {
        const char* name;
        const char* X;
        const char* base;
        const char* imp006;
        const char* imp014;
        const char* imp078;
        const char* expected;  // "" for no top-up
    };
    const Case cases[] = {
        {"worked example", "1250", "1000", "50", "3.5", "100", "204.542"},
        {"no zone, no decree", "1100", "1000", "0", "0", "0", "386"},
        {"net pay exactly at the minimum", "1486", "1000", "0", "0", "0", ""},
        {"net pay above the minimum", "2000", "1000", "0", "0", "0", ""},
    };
    for (const Case& k : cases) {
        const MinimumTopUp t = rules::minimumTopUp(baseOf({{"X", k.X}}), money(k.base), money(k.imp006),
                                                   money(k.imp014), money(k.imp078));
        EXPECT_EQ(t.amount, *k.expected ? money(k.expected) : Money{}) << k.name;
        EXPECT_EQ(check::mismatch(t, t.amount), "") << k.name;
    }
    const MinimumTopUp worked = rules::minimumTopUp(baseOf({{"X", "1250"}}), money("1000"), money("50"),
                                                    money("3.5"), money("100"));
    EXPECT_EQ(worked.Z, money("107"));
    EXPECT_EQ(worked.contributed, money("839.5"));
    EXPECT_DOUBLE_EQ(worked.D, 164.542);
    EXPECT_DOUBLE_EQ(worked.N, 1085.458);
}

TEST(Rules, PercentRateTransportAbsenceAndFamilyExamples) {
    const BaseSum post971 = baseOf({{"001", "680.8652"}, {"002", "119.204"}});
    EXPECT_EQ(rules::percentOf(post971, 30, "").amount, money("240.0208"));
    EXPECT_EQ(rules::percentOf(post971, 120, "").amount, money("960.083"));
    EXPECT_EQ(rules::percentOf(post971, 40, "").amount, money("320.0277"));
    EXPECT_EQ(rules::percentOf(baseOf({{"001", "544.4117"}}), 10, "").amount, money("54.4412"));

    struct RateCase {
        double rate;
        const char* base;
        const char* expected;
    };
    for (const RateCase& k : std::initializer_list<RateCase>{{0.03, "1000", "30"},
                                                             {0.16, "1000", "160"},
                                                             {0.006, "1000", "6"},
                                                             {0.02, "1110", "22.2"},
                                                             {0.045, "1000", "45"},
                                                             {0.07, "282", "19.74"},
                                                             {0.07, "141", "9.87"}}) {
        EXPECT_EQ(rules::rateOf(baseOf({{"b", k.base}}), k.rate).amount, money(k.expected)) << k.rate << " " << k.base;
    }

    for (const auto& [km, expected] : std::initializer_list<std::pair<int, const char*>>{
             {0, "0"}, {100, "78.1376"}, {300, "234.4128"}, {301, "234.61"}, {-10, "-7.81376"}}) {
        EXPECT_EQ(rules::transport(km).amount, money(expected)) << km;
    }

    for (const auto& [days, expected] : std::initializer_list<std::pair<double, const char*>>{
             {0, "0"}, {1, "25"}, {2, "50"}, {3, "75"}, {4, "100"}, {3.5, "100"}, {1.5, "0"}, {-1, "0"}}) {
        EXPECT_EQ(rules::absenceShare(days, money("100")).amount, money(expected)) << days;
    }

    for (const auto& [income, perChild] : std::initializer_list<std::pair<const char*, int>>{
             {"2300", 102}, {"2300.0001", 81}, {"3300", 81}, {"3300.0001", 61}}) {
        const ChildAllowance c = rules::childAllowance(2, baseOf({{"S", income}}));
        EXPECT_EQ(c.perChild, perChild) << income;
        EXPECT_EQ(c.amount, Money::whole(2 * perChild)) << income;
        EXPECT_EQ(check::mismatch(c, c.amount), "") << income;
    }
    EXPECT_EQ(rules::largeFamily(2, 1).amount, Money::whole(3));
    EXPECT_EQ(rules::largeFamily(0, 3).amount, Money::whole(3));
    EXPECT_EQ(rules::largeFamily(1, 1).amount, Money{});
}

TEST(Rules, EveryDecreeTableCell) {
    // Rows: no bracket, then brackets 1 to 12; columns: the six point ranges,
    // then the two full-day columns.
    const int expected[13][8] = {
        {180, 80, 0, 0, 0, 0, 0, 0},           {180, 80, 0, 0, 0, 0, 0, 0},
        {195, 90, 0, 0, 0, 0, 0, 0},           {290, 180, 240, 193, 180, 0, 220, 220},
        {340, 195, 240, 193, 180, 0, 380, 350}, {370, 210, 250, 200, 180, 140, 440, 400},
        {395, 230, 250, 200, 180, 140, 475, 435}, {455, 260, 260, 203, 190, 160, 510, 450},
        {430, 285, 285, 230, 190, 160, 525, 465}, {515, 345, 395, 340, 280, 180, 555, 475},
        {635, 435, 410, 330, 310, 180, 590, 490}, {710, 495, 430, 330, 320, 190, 615, 505},
        {730, 510, 480, 335, 330, 190, 620, 510},
    };
    // A post that falls in each column: basic points, full-day points.
    const int columnPost[8][2] = {{971, 0},    {972, 619},  {1400, 0}, {1401, 0},
                                  {2220, 600}, {2221, 0},   {971, 620}, {972, 620}};
    for (int bracket = 0; bracket <= 12; ++bracket) {
        for (int column = 0; column < 8; ++column) {
            const DecreeCell d = rules::decreeSupplement(bracket, columnPost[column][0], columnPost[column][1]);
            EXPECT_EQ(d.column, column) << "bracket " << bracket << ", column " << column;
            EXPECT_EQ(d.amount, Money::whole(expected[bracket][column])) << "bracket " << bracket << ", column " << column;
        }
    }
}

TEST(Rules, TopUpMovesATeacherIntoALowerChildRate) {
    // A post just above 900 points in the most distant zone, without the
    // incentive: its top-up lifts the income test above 2300, so the child
    // gets 81 instead of 102.
    PayInput in = positionInput(0);
    in.zona = 4;
    in.opincentivo = false;
    in.hijos = true;
    in.cantidadhijos = "1";
    const Calculation c = run(in, post("1", "901", "x", "0", "0", "0", "0"));
    ASSERT_EQ(c.result.status, RunStatus::done);
    const PayLine* topUp = lineOf(c.receipt, "172");
    const PayLine* children = lineOf(c.receipt, "1001");
    ASSERT_NE(topUp, nullptr);
    ASSERT_NE(children, nullptr);
    const ChildAllowance& test = std::get<ChildAllowance>(children->explanation);
    EXPECT_LE(Money::fromRaw(test.income.total.raw - topUp->amount.raw), Money::whole(2300));
    EXPECT_GT(test.income.total, Money::whole(2300));
    EXPECT_EQ(test.perChild, 81);
    EXPECT_EQ(children->amount, Money::whole(81));
}

}  // namespace
}  // namespace sueldara::test
