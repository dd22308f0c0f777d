// A money text is plain decimals; an amount reads "$ " and its money text,
// except on the 001 lines, which read "$" and the text; a total always has the
// blank.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "texts/amount_text.h"

namespace sueldara::texts {
namespace {

TEST(MoneyText, WritesPlainDecimalsWithoutTrailingZeros) {
    struct Case {
        std::int64_t raw;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {22059752, ',', "2205,9752"}, {252000, ',', "25,2"}, {30000, ',', "3"},     {0, ',', "0"},
        {5000, ',', "0,5"},           {1, ',', "0,0001"},    {-125000, ',', "-12,5"}, {-1, ',', "-0,0001"},
        {252000, '.', "25.2"},        {123456789, ',', "12345,6789"}, {100000000, ',', "10000"},
        {std::numeric_limits<std::int64_t>::max(), ',', "922337203685477,5807"},
        {std::numeric_limits<std::int64_t>::min(), ',', "-922337203685477,5808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moneyText(Money::fromRaw(c.raw), c.sep), c.text) << c.raw;
    }
}

// Every place a digit can stop: each length of the whole part, and each
// fraction from one to four digits, zeros inside it kept and those after it
// dropped; a sweep over many amounts agrees with the digits written one by one.
TEST(MoneyText, EveryDigitCountAndFractionLength) {
    const struct {
        const char* name;
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {"one ten-thousandth", 1, "0,0001"},
        {"one thousandth", 10, "0,001"},
        {"one hundredth", 100, "0,01"},
        {"one tenth", 1000, "0,1"},
        {"zero inside the fraction", 1010, "0,101"},
        {"zeros around one digit", 500, "0,05"},
        {"nine digits whole", 9999999990000, "999999999"},
        {"ten digits whole", 10000000000000, "1000000000"},
        {"odd digit count", 1234567890000, "123456789"},
        {"even digit count", 12345678900000, "1234567890"},
        {"ninety-nine", 990000, "99"},
        {"one hundred", 1000000, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moneyText(Money::fromRaw(c.raw), ','), c.text);
    }
    const auto slow = [](std::int64_t raw) {
        const bool negative = raw < 0;
        const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                                 : static_cast<std::uint64_t>(raw);
        std::string text = std::to_string(magnitude / 10000);
        std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) text += "," + fraction;
        return negative ? "-" + text : text;
    };
    std::uint64_t x = 88172645463325252u;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Amounts of every size, from a few digits to the whole range.
        const auto raw = static_cast<std::int64_t>(x >> (i % 60));
        ASSERT_EQ(moneyText(Money::fromRaw(raw), ','), slow(raw)) << raw;
        ASSERT_EQ(moneyText(Money::fromRaw(-raw), ','), slow(-raw)) << raw;
    }
}

// A recalled money text is the text itself: for an amount written again, for
// amounts that share a slot of the recall, and when the separator changes.
TEST(MoneyText, RecalledTextIsTheTextItself) {
    std::uint64_t x = 0x2545F4914F6CDD1Du;
    std::vector<std::int64_t> amounts = {0, 1, -1, 125000, 6808652, std::numeric_limits<std::int64_t>::min()};
    for (int i = 0; i < 500; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        amounts.push_back(static_cast<std::int64_t>(x >> (i % 40)));
    }
    for (int round = 0; round < 3; ++round) {
        for (const char sep : {',', '.'}) {
            for (const std::int64_t raw : amounts) {
                char buffer[kMaxMoneyText + 1];
                buffer[kMaxMoneyText] = '#';
                const char* end = writeRecalledMoneyText(buffer, Money::fromRaw(raw), sep);
                ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), moneyText(Money::fromRaw(raw), sep)) << raw;
                ASSERT_EQ(buffer[kMaxMoneyText], '#') << "wrote past its room";
            }
        }
    }
}

// A copied text is the text, at every length where the copy changes its
// pieces, and nothing beside it is written.
TEST(CopyText, EveryLengthCopiedWholeAndAlone) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?";
    for (std::size_t n = 0; n <= source.size(); ++n) {
        SCOPED_TRACE(n);
        std::string room(n + 16, '#');
        char* end = copyText(room.data() + 8, std::string_view(source).substr(0, n));
        EXPECT_EQ(end, room.data() + 8 + n);
        EXPECT_EQ(room, std::string(8, '#') + source.substr(0, n) + std::string(8, '#'));
    }
    char nothing = '#';
    EXPECT_EQ(copyText(&nothing, std::string_view()), &nothing);  // an empty view without an address
    EXPECT_EQ(nothing, '#');
}

TEST(AmountText, DollarSignWithBlankExceptOnLine001) {
    const struct {
        const char* name;
        std::string_view code;
        Money amount;
        char sep;
        std::string_view text;
    } cases[] = {
        {"001 has no blank", "001", Money::fromRaw(22059752), ',', "$2205,9752"},
        {"001 whole", "001", Money::whole(2000), ',', "$2000"},
        {"002", "002", Money::fromRaw(252432), ',', "$ 25,2432"},
        {"010 whole", "010", Money::whole(3), ',', "$ 3"},
        {"1010 starts with 1 but is not 001", "1010", Money::fromRaw(5000), ',', "$ 0,5"},
        {"negative deduction", "505", Money::fromRaw(-125000), ',', "$ -12,5"},
        {"decimal point", "001", Money::fromRaw(6808652), '.', "$680.8652"},
        {"no code (a paid amount)", "", Money::whole(7), ',', "$ 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(amountText(c.code, c.amount, c.sep), c.text);
        std::string appended = "x";
        appendAmountText(appended, c.code, c.amount, c.sep);
        EXPECT_EQ(appended.substr(0, 1), "x");
        EXPECT_EQ(appended.substr(1), c.text);
    }
}

TEST(TotalAmountText, AlwaysDollarSignAndBlank) {
    EXPECT_EQ(totalAmountText(Money::fromRaw(26785902), ','), "$ 2678,5902");
    EXPECT_EQ(totalAmountText(Money::fromRaw(-125000), '.'), "$ -12.5");
    EXPECT_EQ(totalAmountText(Money{}, ','), "$ 0");
    std::string appended = "Total ";
    appendTotalAmountText(appended, Money::whole(3), ',');
    EXPECT_EQ(appended, "Total $ 3");
}

}  // namespace
}  // namespace sueldara::texts
