/*
 * Test-only checker that recomputes each line and total of a receipt from its Explanation and
 * returns the first disagreement as a Spanish message. mismatch dispatches with std::visit over
 * the explanation variant, one branch for each kind; each branch checks the stored intermediate
 * values and then the final amount. receiptMismatch walks the lines in order, then the three
 * totals, and prefixes the message with the code or the total's name. A static_assert in the
 * fallback branch stops compilation when a variant kind has no branch. Double comparisons use
 * exact equality, so a recomputation agrees only when it reaches the same doubles.
 */
#pragma once
// Recomputes a line's amount from nothing but its explanation's own terms,
// with the arithmetic of the line's rule, and says what disagrees. Used by the
// engine tests on many random requests and by the calculation fuzz target.

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "calc/receipt.h"

namespace sueldara::check {

// An empty result counts as a failure in expectRounded.
inline std::optional<Money> rounded(double x) { return roundToMoney(x); }

// Plain raw addition of the first count terms, compared with the stored total to check a base.
inline Money sumOf(const BaseSum& b) {
    Money total;
    for (int i = 0; i < b.count; ++i) total.raw += b.terms[static_cast<std::size_t>(i)].amount.raw;
    return total;
}

// The decree table's column, written out again from the pay rule: 620
// full-day points or more take the last two columns split at 971 basic points;
// otherwise the basic points pick one of six.
inline int decreeColumnOf(int basic, int fullDay) {
    // For example, basic 1782 with 620 full-day points gives 7, and basic 1782 with 0 full-day
    // points gives 3.
    if (fullDay >= 620) return basic <= 971 ? 6 : 7;
    if (basic <= 971) return 0;
    if (basic <= 1169) return 1;
    if (basic <= 1400) return 2;
    if (basic <= 1942) return 3;
    if (basic <= 2220) return 4;
    return 5;
}

// Always false but dependent on T, so the static_assert fires only when the fallback branch is
// instantiated for a kind without a branch.
template <typename T>
inline constexpr bool kUnchecked = false;

// Empty when the explanation yields `amount`; otherwise what went wrong.
inline std::string mismatch(const Explanation& explanation, Money amount) {
    // Only the first failed expectation is kept; later ones still run but cannot overwrite it.
    std::string why;
    const auto expect = [&](bool ok, const char* what) {
        if (!ok && why.empty()) why = what;
    };
    const auto expectRounded = [&](double exact, Money m, const char* what) {
        const auto r = rounded(exact);
        expect(r.has_value() && *r == m, what);
    };
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                expect(false, "la línea no tiene explicación");
            } else if constexpr (std::is_same_v<T, PointsTimesValue>) {
                // First the stored exact product, then that rounding it gives the line amount.
                expect(e.exact == e.points * e.pointValue, "producto de puntos");
                expectRounded(e.points * e.pointValue, amount, "redondeo de puntos");
            } else if constexpr (std::is_same_v<T, DayExtension>) {
                expect(e.fullDayExact == e.fullDayPoints * e.pointValue, "producto de jornada completa");
                expectRounded(e.fullDayPoints * e.pointValue, e.fullDay, "redondeo de jornada completa");
                // The prolongation counts only from one point up; until then prolonged stays zero,
                // and the amount must be fullDay plus prolonged.
                expect(e.prolongedCounts == (e.prolongedPoints >= 1), "cuándo cuenta la prolongación");
                Money prolonged;
                if (e.prolongedCounts) {
                    expectRounded(e.prolongedPoints * e.pointValue, e.prolonged, "redondeo de prolongación");
                    prolonged = e.prolonged;
                }
                expect(Money::fromRaw(e.fullDay.raw + prolonged.raw) == amount, "suma de jornada");
            } else if constexpr (std::is_same_v<T, HoursTimesPoints>) {
                const double points = e.hours * e.pointsPerHour;
                expect(points == e.points, "puntos de las horas");
                expectRounded(points * e.pointValue, amount, "redondeo de horas");
            } else if constexpr (std::is_same_v<T, PercentOfBase>) {
                expect(sumOf(e.base) == e.base.total, "suma de la base");
                // Computed from the raw total in this order, because exact equality with e.exact
                // needs the same double operations.
                const double exact = static_cast<double>(e.base.total.raw * e.percent) / 10000.0 / 100.0;
                expect(exact == e.exact, "porcentaje exacto");
                expectRounded(exact, amount, "redondeo del porcentaje");
            } else if constexpr (std::is_same_v<T, RateOfBase>) {
                expect(sumOf(e.base) == e.base.total, "suma de la base");
                expectRounded(e.rate * e.base.total.toDouble(), amount, "redondeo de la tasa");
            } else if constexpr (std::is_same_v<T, DecreeCell>) {
                expect(e.column == decreeColumnOf(e.basicPoints, e.fullDayPoints), "columna del decreto");
                expect(amount == Money::whole(e.value), "celda del decreto");
            } else if constexpr (std::is_same_v<T, HoursCapped>) {
                const double product = e.hours * e.ratePerHour;
                // With capOnHours the hours are compared with hourLimit, otherwise the product
                // with cap; a capped line must be exactly the whole cap.
                const bool capped = e.capOnHours ? e.hours >= e.hourLimit : product >= e.cap;
                expect(capped == e.capped, "decisión del tope");
                if (capped) expect(amount == Money::whole(e.cap), "tope");
                else expectRounded(product, amount, "redondeo de horas");
            } else if constexpr (std::is_same_v<T, FullDayStep>) {
                const int value = e.fullDayPoints >= e.threshold ? e.atOrAbove : e.below;
                // A step that needs the incentive is zero when that box is unticked, whatever the
                // threshold picks.
                expect(amount == ((e.needsIncentive && !e.incentiveTicked) ? Money{} : Money::whole(value)),
                       "escalón de jornada completa");
            } else if constexpr (std::is_same_v<T, MinimumTopUp>) {
                expect(sumOf(e.X) == e.X.total, "suma de X");
                const auto z = rounded(e.zoneFactor * e.imp078.toDouble());
                expect(z.has_value() && *z == e.Z, "Z");
                // The contributed base is the contribution base less 006, 014 and Z. D is that
                // base at the contribution rate, and N is what X leaves after D. The line is
                // guaranteed minus N, rounded, only when N falls short; otherwise it must be zero.
                const Money contributed =
                    Money::fromRaw(e.contributionBase.raw - e.imp006.raw - e.imp014.raw - e.Z.raw);
                expect(contributed == e.contributed, "base aportada");
                const double D = e.contributionRate * contributed.toDouble();
                const double N = e.X.total.toDouble() - D;
                expect(D == e.D && N == e.N, "D y N");
                if (N < e.guaranteed) expectRounded(e.guaranteed - N, amount, "redondeo del adicional");
                else expect(amount == Money{}, "sin adicional");
            } else if constexpr (std::is_same_v<T, Transport>) {
                const double km = e.km;
                // The test product decides between the cap and km × rate × weeks, and its stored
                // value and its cap decision must both agree.
                const double test = km * e.testRate * e.weeks;
                expect(test == e.test && (test >= e.limit) == e.capped, "prueba del transporte");
                expectRounded(e.capped ? e.cap : km * e.rate * e.weeks, amount, "importe del transporte");
            } else if constexpr (std::is_same_v<T, ChildAllowance>) {
                expect(sumOf(e.income) == e.income.total, "suma de ingresos");
                const Money income = e.income.total;
                // Income must lie above the previous bracket's limit and at or below this
                // bracket's; a zero limit leaves that side open.
                expect(income > Money::whole(e.previousLimit) || e.previousLimit == 0, "límite inferior");
                expect(e.bracketLimit == 0 || income <= Money::whole(e.bracketLimit), "límite superior");
                expect(amount == Money::whole(static_cast<std::int64_t>(e.children) * e.perChild), "hijos × monto");
            } else if constexpr (std::is_same_v<T, PerChild>) {
                expect(amount == Money::whole(static_cast<std::int64_t>(e.children) * e.perChild), "hijos × monto");
            } else if constexpr (std::is_same_v<T, LargeFamily>) {
                expect(e.total == e.children + e.disabledChildren, "total de hijos");
                expect(amount == (e.total >= e.threshold ? Money::whole(e.value) : Money{}), "familia numerosa");
            } else if constexpr (std::is_same_v<T, FixedAmount>) {
                expect(amount == Money::whole(e.value), "monto fijo");
            } else if constexpr (std::is_same_v<T, AbsenceShare>) {
                const double d = e.days;
                // One to three days take a quarter, a half or three quarters of 188, so 2 days on
                // 121.1582 gives 60.5791. Over three days, wholePlus must be set and the amount
                // equals 188 itself.
                const double share = d == 1 ? 0.25 : d == 2 ? 0.5 : d == 3 ? 0.75 : 0;
                if (d > 3) expect(e.wholePlus && amount == e.imp188, "todo el 188");
                else expectRounded(share * e.imp188.toDouble(), amount, "parte del 188");
            } else if constexpr (std::is_same_v<T, ColumnTotal>) {
                // A column total must equal both the recomputed sum of its terms and the stored
                // total.
                expect(sumOf(e.terms) == amount && e.terms.total == amount, "suma de la columna");
            } else if constexpr (std::is_same_v<T, NetPay>) {
                expect(Money::fromRaw(e.haberes.raw - e.descuentos.raw) == amount, "líquido");
            } else {
                static_assert(kUnchecked<T>, "a kind of explanation without its recomputation here");
            }
        },
        explanation);
    return why;
}

// Every line and every total of a receipt; empty when all agree.
inline std::string receiptMismatch(const Receipt& r) {
    // Lines are checked first, in receipt order, then haberes, descuentos and net pay; only the
    // first mismatch is returned.
    for (const PayLine& line : r.lines()) {
        std::string why = mismatch(line.explanation, line.amount);
        if (!why.empty()) return std::string(line.code) + ": " + why;
    }
    if (auto why = mismatch(r.haberesExplanation, r.totalHaberes); !why.empty()) return "Total Haberes: " + why;
    if (auto why = mismatch(r.descuentosExplanation, r.totalDescuentos); !why.empty()) {
        return "Total descuentos: " + why;
    }
    if (auto why = mismatch(r.liquidoExplanation, r.liquidoPagar); !why.empty()) return "Liquido a pagar: " + why;
    return {};
}

}  // namespace sueldara::check
