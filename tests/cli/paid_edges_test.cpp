// The edges of reading a paper receipt's amount and of matching it to the
// cent: signs around the "$", the first group of thousands, half a cent.

#include <gtest/gtest.h>

#include "requests/paid.h"

namespace sueldara::batch {
namespace {

TEST(PaidAmountEdges, SignsAndThousandsGroups) {
    const struct {
        const char* name;
        const char* text;
        std::optional<std::int64_t> raw;  // none: not an amount
    } cases[] = {
        {"plus sign before the number", "+12,5", 125000},
        {"plus sign before the $", "+$ 12,5", 125000},
        {"plus sign after the $", "$ +12,5", 125000},
        {"minus sign after the $", "$-12,5", -125000},
        {"two signs", "-$ -12,5", std::nullopt},
        {"first group of three digits", "123.456,7", 1234567000},
        {"first group of four digits", "1234.567,8", std::nullopt},
        {"first group of four digits after the $", "$ 2249.460,5", std::nullopt},
        {"last group of four digits", "1.2345", std::nullopt},
        {"last group of two digits", "1.23", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = readPaidAmount(c.text, ',');
        ASSERT_EQ(static_cast<bool>(r), c.raw.has_value()) << '"' << c.text << '"';
        if (c.raw) {
            EXPECT_EQ(r.value.raw, *c.raw);
        }
    }
}

// Paper rounds to the cent: up to half a cent either way is the same amount.
TEST(PaidAmountEdges, HalfACentMatchesAndMoreDiffers) {
    const struct {
        const char* name;
        std::int64_t raw;  // ten-thousandths
        bool matches;
    } cases[] = {
        {"no difference", 0, true},
        {"just under half a cent over", 49, true},
        {"half a cent over", 50, true},
        {"just over half a cent over", 51, false},
        {"just under half a cent short", -49, true},
        {"half a cent short", -50, true},
        {"just over half a cent short", -51, false},
        {"a cent over", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coincidesToTheCent(Money::fromRaw(c.raw)), c.matches);
    }
}

}  // namespace
}  // namespace sueldara::batch
