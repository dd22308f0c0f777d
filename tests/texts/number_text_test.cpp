// The numbers of an explanation: the exact text is the double rounded to ten
// decimals, zeros dropped, as the fixed form of std::to_chars rounds it; the
// JSON number is the shortest text std::to_chars writes. Both are written by
// hand below 2^18 and must agree with the library digit for digit, on ties,
// on binary tails and at the edges of the range.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "texts/explanation_text.h"

namespace sueldara::texts {
namespace {

// The library's ten decimals, trailing zeros and a lone "-0" dropped.
std::string libraryExact(double value, char sep) {
    char buffer[400];
    std::to_chars_result r{};
    if (std::fabs(value) < 1e15) r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    else r = std::to_chars(buffer, buffer + sizeof buffer, value);
    char* end = r.ptr;
    char* point = std::find(buffer, end, '.');
    if (point != end && std::find(buffer, end, 'e') == end) {
        while (end > point && end[-1] == '0') --end;
        if (end == point + 1) --end;
    }
    std::string text(buffer, end);
    if (text == "-0") return "0";
    if (point != end) text[static_cast<std::size_t>(point - buffer)] = sep;
    return text;
}

std::string libraryShortest(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string shortest(double value) {
    char buffer[kMaxNumberText];
    return std::string(buffer, writeShortestNumber(buffer, value));
}

void expectBothAgree(double value) {
    ASSERT_EQ(exactText(value, ','), libraryExact(value, ',')) << libraryShortest(value);
    ASSERT_EQ(exactText(value, '.'), libraryExact(value, '.')) << libraryShortest(value);
    ASSERT_EQ(shortest(value), libraryShortest(value));
}

TEST(NumberText, NamedValues) {
    const struct {
        const char* name;
        double value;
        const char* exact;
        const char* shortest;
    } cases[] = {
        {"binary tail hidden", 971 * 0.7012, "680,8652", "680.8652000000001"},
        {"whole", 1290, "1290", "1290"},
        {"zero", 0.0, "0", "0"},
        {"negative zero", -0.0, "0", "-0"},
        {"tiny negative", -1e-12, "0", "-1e-12"},
        {"tie rounds to even, down", 1.0 / 2048, "0,0004882812", "0.00048828125"},
        {"tie rounds to even, up", 3.0 / 2048, "0,0014648438", "0.00146484375"},
        {"exponent shorter", 0.0001, "0,0001", "1e-04"},
        {"exponent as long: fixed", 0.00012, "0,00012", "0.00012"},
        {"large whole with exponent", 100000, "100000", "1e+05"},
        {"large whole as long: fixed", 10000, "10000", "10000"},
        {"ten decimals", 0.1234567891, "0,1234567891", "0.1234567891"},
        {"eleven decimals rounded", 0.12345678916, "0,1234567892", "0.12345678916"},
        {"negative rate", -0.07, "-0,07", "-0.07"},
        {"just under the hand-written range", 262143.9999, "262143,9999", "262143.9999"},
        {"at the hand-written range", 262144.5, "262144,5", "262144.5"},
        {"huge", 1.5e20, "1,5e+20", "1.5e+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactText(c.value, ','), c.exact);
        EXPECT_EQ(shortest(c.value), c.shortest);
        expectBothAgree(c.value);
    }
}

TEST(NumberText, AgreesWithTheLibraryOnManyValues) {
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    const auto next = [&] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = next();
        // Decimals of every length as a request types them, products of two
        // of them as the engine forms them, halves of powers of two (ties at
        // the tenth decimal), and doubles of any bits below 2^19.
        const double decimal = static_cast<double>(r % 100000000) / std::pow(10.0, static_cast<int>(r >> 60) % 12);
        const double other = static_cast<double>((r >> 27) % 100000) / std::pow(10.0, static_cast<int>(r >> 56) % 6);
        const double half = static_cast<double>(r % 4096 * 2 + 1) / static_cast<double>(std::uint64_t{1} << (r >> 58) % 40);
        double bits;
        const std::uint64_t pattern = (r & 0x000FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(1023 - 30 + (r >> 59) % 49) << 52);
        std::memcpy(&bits, &pattern, sizeof bits);
        for (const double v : {decimal, decimal * other, half, bits}) {
            expectBothAgree(v);
            expectBothAgree(-v);
        }
    }
}

}  // namespace
}  // namespace sueldara::texts
