#include "money.h"

#include <cmath>
#include <limits>

namespace sueldara {

std::optional<Money> roundToMoney(double x) {
    const double scaled = std::nearbyint(x * 10000.0);
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(scaled >= -kLimit && scaled < kLimit)) {
        return std::nullopt;
    }
    return Money::fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Money> checkedAdd(Money a, Money b) {
    std::int64_t r;
    if (__builtin_add_overflow(a.raw, b.raw, &r)) return std::nullopt;
    return Money::fromRaw(r);
}

std::optional<Money> checkedSub(Money a, Money b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a.raw, b.raw, &r)) return std::nullopt;
    return Money::fromRaw(r);
}

std::optional<Money> checkedMul(Money a, std::int64_t n) {
    std::int64_t r;
    if (__builtin_mul_overflow(a.raw, n, &r)) return std::nullopt;
    return Money::fromRaw(r);
}

void appendMoneyText(std::string& text, Money m, char decimalSeparator) {
    const bool negative = m.raw < 0;
    // Magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(m.raw) : static_cast<std::uint64_t>(m.raw);
    std::uint64_t whole = magnitude / 10000;
    std::uint64_t fraction = magnitude % 10000;

    // Written backwards into a buffer, then appended at once.
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    if (fraction != 0) {
        int len = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --len;
        }
        for (int i = 0; i < len; ++i) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = decimalSeparator;
    }
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    text.append(p, static_cast<std::size_t>(end - p));
}

std::string moneyText(Money m, char decimalSeparator) {
    std::string text;
    appendMoneyText(text, m, decimalSeparator);
    return text;
}

}  // namespace sueldara
