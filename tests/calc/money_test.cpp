/*
 * Checks the fixed-point Money helpers. roundToMoney scales a double to raw ten-thousandths, with
 * halves going to even, and returns an empty optional for values that int64 cannot hold or that
 * are not finite. checkedAdd, checkedSub and checkedMul return the exact raw result, or an empty
 * optional when the int64 operation would overflow.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "calc/money.h"

namespace sueldara {
namespace {

TEST(RoundToMoney, NearestTenThousandthHalvesToEven) {
    struct Case {
        double x;
        std::int64_t raw;
    };
    // 0.00005, 0.00025, 0.00035 and 0.00125 scale to exact halves.
    const Case cases[] = {
        {0.00005, 0},  {0.00025, 2},  {0.00035, 4},  {0.00125, 12}, {-0.00025, -2},
        {544.41168, 5444117}, {240.02076, 2400208}, {0.0, 0}, {-13.32, -133200},
    };
    // Worked values: 544.41168 scales to 5444116.8 and rounds to 5444117. -13.32 scales exactly to
    // -133200. 0.00035 scales to 3.5 and goes to the even 4, while 0.00025 scales to 2.5 and stays
    // at 2.
    for (const Case& c : cases) {
        const auto m = roundToMoney(c.x);
        ASSERT_TRUE(m.has_value()) << c.x;
        EXPECT_EQ(m->raw, c.raw) << c.x;
    }
}

TEST(RoundToMoney, RefusesWhatMoneyCannotHold) {
    EXPECT_FALSE(roundToMoney(1e15).has_value());
    EXPECT_FALSE(roundToMoney(-1e15).has_value());
    EXPECT_FALSE(roundToMoney(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(roundToMoney(std::numeric_limits<double>::quiet_NaN()).has_value());
    // 9.2e14 scales to 9.2e18, just under the int64 maximum of about 9.22e18. 1e15 scales to 1e19,
    // which is past it. The negative bound sits near the bottom of int64 and is still accepted.
    EXPECT_TRUE(roundToMoney(9.2e14).has_value());
    EXPECT_TRUE(roundToMoney(-922337203685477.5).has_value());
}

TEST(CheckedMoney, DetectsOverflowAndIsExactOtherwise) {
    const Money max = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(checkedAdd(max, Money::fromRaw(1)).has_value());
    EXPECT_FALSE(checkedSub(Money::fromRaw(std::numeric_limits<std::int64_t>::min()), Money::fromRaw(1)).has_value());
    // A hundred trillion whole units is 1e18 in ten-thousandths. Times 120 that is 1.2e20, far
    // past the int64 maximum.
    EXPECT_FALSE(checkedMul(Money::whole(100000000000000), 120).has_value());
    EXPECT_EQ(checkedAdd(Money::fromRaw(1), Money::fromRaw(2)), std::optional(Money::fromRaw(3)));
    // 8000692 raw is 800.0692, and times 30 it is exactly 240020760 raw. Products that fit are not
    // rounded.
    EXPECT_EQ(checkedMul(Money::fromRaw(8000692), 30), std::optional(Money::fromRaw(240020760)));
}

}  // namespace
}  // namespace sueldara
