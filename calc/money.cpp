/*
 * Rounds doubles to Money and adds, subtracts or multiplies raw ten-thousandth counts, returning
 * nothing instead of a result that falls outside the 64-bit range.
 */
#include "calc/money.h"

#include <cmath>
#include <limits>

namespace sueldara {

std::optional<Money> roundToMoney(double x) {
    const double scaled = std::nearbyint(x * 10000.0);
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    // The negated test also rejects NaN, since every comparison with NaN is false; infinities fall
    // outside the range. Example: 1e15 scales to 1e19, above 2^63, so nothing.
    if (!(scaled >= -kLimit && scaled < kLimit)) {
        return std::nullopt;
    }
    return Money::fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Money> checkedAdd(Money a, Money b) {
    std::int64_t r;
    // The builtin reports whether the exact sum fits in r, so an overflow is returned as nothing
    // instead of wrapping.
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

}  // namespace sueldara
