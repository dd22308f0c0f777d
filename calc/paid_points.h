#pragma once
// The point values a paid receipt implies: a post's pay lines are whole
// points times a point value (001 the basic points, 002 the basic
// complement, 052 the full-day or prolonged-day points, 016 the
// differentiated-task points), so a paid amount that is exactly such a
// product, to the cent the paper prints, tells how many points were paid.

#include <optional>

#include "calc/paid_receipt.h"

namespace sueldara {

struct ImpliedPoints {
    std::optional<int> basicPoints;               // from 001
    std::optional<int> basicComplement;           // from 002
    std::optional<int> fullDayPoints;             // from 052: the full-day and prolonged-day points together
    std::optional<int> differentiatedTaskPoints;  // from 016
};

// Each value from the first paid line of its code, when a whole number of
// points (0 to 32767, what a post may hold) times the line's point value,
// rounded as the engine rounds it, is the paid amount to within half a cent;
// none when the line is not on the paper or no whole number of points gives it.
ImpliedPoints impliedPoints(const PaidReceipt& paid);

}  // namespace sueldara
