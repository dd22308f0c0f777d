#pragma once
// What the pay items share: checked rounding for the rules, the point value,
// the seniority bracket a run reads.

#include <cstdint>

#include "items.h"
#include "calc/seniority.h"

namespace sueldara::items_support {

inline Money whole(std::int64_t units) { return Money::whole(units); }

// A rule's product rounded to Money, or ArithmeticOverflow.
inline Money roundChecked(double x) {
    const auto m = roundToMoney(x);
    if (!m) throw ArithmeticOverflow{};
    return *m;
}

inline Money subtractChecked(Money a, Money b) {
    const auto d = checkedSub(a, b);
    if (!d) throw ArithmeticOverflow{};
    return *d;
}

// The value of a basic, complement, task or hours point.
inline constexpr double kPointValue = 0.7012;
// The value of a full-day or prolonged-day point.
inline constexpr double kDayExtensionPointValue = 0.857;

// The seniority bracket as chosen, or 0 ("no bracket chosen") for one out of range.
inline int knownBracket(int bracket) {
    return bracket < 0 || bracket >= static_cast<int>(kSeniorityBrackets.size()) ? 0 : bracket;
}

}  // namespace sueldara::items_support
