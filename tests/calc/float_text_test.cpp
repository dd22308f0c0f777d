// The C library's texts of doubles, which the browser's build uses, against
// the C++ library's: the same text for every value, read back the same.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/float_text.h"

namespace sueldara::float_text {
namespace {

// Edge doubles (signed zero, the smallest subnormal, the largest finite, 2^53 + 1), powers of two
// and ten, random bit patterns, and values shaped like four-decimal amounts and points times
// 0.7012.
std::vector<double> values() {
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.1, 0.7012, 680.8652000000001, 1e15, 1e16, 1e21, 1e22, 1e-5,
                             1e-7, 123456789012345678.0, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308,
                             9007199254740993.0, 0.3, 2.0 / 3.0, 100.0, 1234.5, 0.000123};
    for (int e = -1074; e <= 1023; e += 7) v.push_back(std::ldexp(1.0, e));  // near powers of two
    for (int e = -300; e <= 300; e += 3) v.push_back(std::pow(10.0, e));
    std::mt19937_64 random(20081001);
    for (int i = 0; i < 40000; ++i) {
        // Random 64-bit patterns read as doubles; NaN and infinities are dropped.
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) v.push_back(any);
    }
    std::uniform_int_distribution<std::int64_t> money(-100'000'000'000, 100'000'000'000);
    std::uniform_int_distribution<int> points(0, 4000);
    for (int i = 0; i < 40000; ++i) {
        // Whole ten-thousandths turned into an amount, as money with four decimals.
        v.push_back(static_cast<double>(money(random)) / 10000.0);
        v.push_back(points(random) * 0.7012 * (points(random) / 100.0));
    }
    return v;
}

TEST(FloatText, ShortestIsTheCLibrarysAsTheCppLibrarysForEveryValue) {
    int differ = 0;
    for (const double d : values()) {
        char a[64], b[64];
        // Without a format, to_chars writes the shortest text that reads back exactly; the C
        // library version must match it byte for byte.
        const std::string expected(a, std::to_chars(a, a + sizeof a, d).ptr);
        const std::string got(b, c_library::shortest(b, b + sizeof b, d));
        // Only the first ten differences are reported, but all are counted.
        if (got != expected && ++differ <= 10) ADD_FAILURE() << expected << " became " << got;
    }
    EXPECT_EQ(differ, 0);
}

TEST(FloatText, FixedAndGeneralAreTheCLibrarysAsTheCppLibrarys) {
    int differ = 0;
    for (const double d : values()) {
        char a[400], b[400];
        // Fixed with ten decimals is compared only below 1e15; general with 15 significant digits
        // for every value.
        if (std::fabs(d) < 1e15) {
            const std::string expected(a, std::to_chars(a, a + sizeof a, d, std::chars_format::fixed, 10).ptr);
            const std::string got(b, c_library::fixed(b, b + sizeof b, d, 10));
            if (got != expected && ++differ <= 10) ADD_FAILURE() << "fixed " << expected << " became " << got;
        }
        const std::string expected(a, std::to_chars(a, a + sizeof a, d, std::chars_format::general, 15).ptr);
        const std::string got(b, c_library::general(b, b + sizeof b, d, 15));
        if (got != expected && ++differ <= 10) ADD_FAILURE() << "general " << expected << " became " << got;
    }
    EXPECT_EQ(differ, 0);
}

TEST(FloatText, ParsingIsTheCLibrarysAsTheCppLibrarys) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"whole", "971"},
        {"negative", "-12.5"},
        {"fraction", "0.7012"},
        {"many digits", "680.86520000000010000000001"},
        {"too large", "1" + std::string(400, '0')},
        {"too small", "0." + std::string(400, '0') + "1"},
        {"subnormal", "0." + std::string(320, '0') + "5"},
        {"trailing text", "12.5abc"},
        {"nothing", "abc"},
        {"point alone", "."},
        {"sign alone", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On failure only error codes are compared; the end and value only when parsing succeeded.
        double a = -1, b = -1;
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        const auto expected = std::from_chars(first, last, a);
        const Parsed got = c_library::parse(first, last, b);
        EXPECT_EQ(got.error, expected.ec);
        if (expected.ec == std::errc{}) {
            EXPECT_EQ(got.end, expected.ptr);
            // Comparing bit patterns tells apart -0.0 and 0.0 and catches a last-bit difference.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(b), std::bit_cast<std::uint64_t>(a));
        }
    }
    std::mt19937_64 random(5863);
    for (int i = 0; i < 20000; ++i) {
        // Random whole.fraction texts, read by both parsers to the same double.
        std::string text = std::to_string(random() % 100000000) + "." + std::to_string(random() % 100000000);
        double a = 0, b = 0;
        std::from_chars(text.data(), text.data() + text.size(), a);
        c_library::parse(text.data(), text.data() + text.size(), b);
        ASSERT_EQ(a, b) << text;
    }
}

}  // namespace
}  // namespace sueldara::float_text
