#include "calc/paid_points.h"

#include <cmath>
#include <string_view>

#include "support.h"

namespace sueldara {

namespace {

constexpr double kMostPoints = 32767;  // a post's points are 16-bit counts

const PaidLine* firstLine(const PaidReceipt& paid, std::string_view code) {
    for (const PaidLine& l : paid.lines) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

// The whole points whose product with pointValue, rounded to Money as the
// pay line rounds it, coincides to the cent with the line's amount.
std::optional<int> pointsOf(const PaidReceipt& paid, std::string_view code, double pointValue) {
    const PaidLine* line = firstLine(paid, code);
    if (!line) return std::nullopt;
    // Only the nearest whole count can be within half a cent: a point is
    // worth far more than a cent.
    const double points = std::nearbyint(line->amount.toDouble() / pointValue);
    if (!(points >= 0 && points <= kMostPoints)) return std::nullopt;
    const std::optional<Money> amount = roundToMoney(points * pointValue);
    if (!amount || !coincidesToTheCent(Money::fromRaw(line->amount.raw - amount->raw))) return std::nullopt;
    return static_cast<int>(points);
}

}  // namespace

ImpliedPoints impliedPoints(const PaidReceipt& paid) {
    using items_support::kDayExtensionPointValue;
    using items_support::kPointValue;
    ImpliedPoints out;
    out.basicPoints = pointsOf(paid, "001", kPointValue);
    out.basicComplement = pointsOf(paid, "002", kPointValue);
    out.fullDayPoints = pointsOf(paid, "052", kDayExtensionPointValue);
    out.differentiatedTaskPoints = pointsOf(paid, "016", kPointValue);
    return out;
}

}  // namespace sueldara
