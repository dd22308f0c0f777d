// The points a paid receipt implies: whole points only, to the cent the paper
// prints, and the same points the engine's own lines were computed from.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/paid_points.h"
#include "receipt_fixture.h"

namespace sueldara {
namespace {

using test::money;

// An amount as paper prints it: rounded to the cent, halves away from zero.
Money toTheCent(Money m) {
    const std::int64_t cents = (m.raw + (m.raw >= 0 ? 50 : -50)) / 100;
    return Money::fromRaw(cents * 100);
}

PaidReceipt paperOf(const Receipt& receipt) {
    PaidReceipt paid;
    for (const PayLine& l : receipt.lines()) paid.lines.push_back(PaidLine{std::string(l.code), toTheCent(l.amount)});
    return paid;
}

TEST(ImpliedPoints, TheTypicalPostsPaperGivesItsPoints) {
    const test::Receipt r = test::calculate(test::positionInput(4), test::post813());
    ASSERT_EQ(r.result.status, RunStatus::done);
    const ImpliedPoints p = impliedPoints(paperOf(r.values));
    EXPECT_EQ(p.basicPoints, 971);
    EXPECT_EQ(p.basicComplement, 170);
    EXPECT_EQ(p.fullDayPoints, 620);
    EXPECT_EQ(p.differentiatedTaskPoints, std::nullopt);  // 813 has no 016 line
}

// Every count of points the engine turns into a line, printed to the cent,
// reads back as that count: the rounding of the line and of the paper never
// make the nearest whole count the wrong one.
TEST(ImpliedPoints, EveryPrintedLineReadsBackAsItsPoints) {
    for (int points = 1; points <= 2000; points += 7) {
        SCOPED_TRACE(testing::Message() << points << " points");
        const std::string n = std::to_string(points);
        const test::Receipt r = test::calculate(test::positionInput(), test::post("999", n, "Cargo", n, "0", n, n));
        ASSERT_EQ(r.result.status, RunStatus::done);
        const ImpliedPoints p = impliedPoints(paperOf(r.values));
        EXPECT_EQ(p.basicPoints, points);
        EXPECT_EQ(p.basicComplement, points);
        EXPECT_EQ(p.fullDayPoints, points);
        EXPECT_EQ(p.differentiatedTaskPoints, points);
    }
}

struct Case {
    const char* name;
    std::vector<PaidLine> lines;
    ImpliedPoints expected;  // basic points, basic complement, full day, differentiated task
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ImpliedPointsCase : public testing::TestWithParam<Case> {};

TEST_P(ImpliedPointsCase, Reads) {
    const Case& c = GetParam();
    PaidReceipt paid;
    paid.lines = c.lines;
    const ImpliedPoints p = impliedPoints(paid);
    EXPECT_EQ(p.basicPoints, c.expected.basicPoints);
    EXPECT_EQ(p.basicComplement, c.expected.basicComplement);
    EXPECT_EQ(p.fullDayPoints, c.expected.fullDayPoints);
    EXPECT_EQ(p.differentiatedTaskPoints, c.expected.differentiatedTaskPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Paper, ImpliedPointsCase,
    testing::Values(
        // 971 × 0,7012 = 680,8652, printed 680,87.
        Case{"printed_to_the_cent", {{"001", money("680.87")}}, {971, {}, {}, {}}},
        Case{"as_the_engine_computes_it", {{"001", money("680.8652")}}, {971, {}, {}, {}}},
        // A cent more is no whole count of points: 680,88 − 680,8652 > 0,005.
        Case{"a_cent_off", {{"001", money("680.88")}}, {}},
        Case{"a_cent_short", {{"001", money("680.86")}}, {}},
        // 170 × 0,7012 = 119,204; 620 × 0,857 = 531,34; 10 × 0,7012 = 7,012.
        Case{"each_line_its_point_value",
             {{"002", money("119.20")}, {"052", money("531.34")}, {"016", money("7.01")}},
             {{}, 170, 620, 10}},
        // 531,34 read with the basic point value would be 757,76 points.
        Case{"full_day_not_at_the_basic_value", {{"052", money("531.34")}}, {{}, {}, 620, {}}},
        Case{"basic_not_at_the_full_day_value", {{"001", money("531.34")}}, {}},
        // Two 052 lines show the same combined amount: the first is read.
        Case{"first_of_two_052_lines", {{"052", money("531.34")}, {"052", money("1.00")}}, {{}, {}, 620, {}}},
        Case{"zero_amount_is_zero_points", {{"016", money("0")}}, {{}, {}, {}, 0}},
        Case{"negative_amount", {{"001", money("-680.87")}}, {}},
        // 32768 × 0,7012 = 22976,9216: past what a post's points can hold.
        Case{"beyond_a_posts_points", {{"001", money("22976.92")}}, {}},
        Case{"largest_points", {{"001", money("22976.22")}}, {32767, {}, {}, {}}},
        Case{"other_codes_imply_nothing", {{"010", money("399.42")}, {"006", money("380")}}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sueldara
