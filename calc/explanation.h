#pragma once
// How each receipt line was computed, as data: the rule, its terms with their
// values, the rate, the exact product before rounding, the cap, threshold or
// table cell that decided, and the amount. The engine only records it;
// texts/explanation_text.h writes it as the Spanish sentence a teacher reads and
// lists the same terms as named values for the batch tool's JSON.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/money.h"

namespace sueldara {

// One amount added into a base: the line's code ("001") or a named value, and
// the amount, negative when it is subtracted (440 in the contribution base).
struct Term {
    std::string_view code;
    Money amount;
};

// An exact sum of amounts. Terms that are zero are left out; total is their sum.
struct BaseSum {
    static constexpr int kMaxTerms = 17;

    BaseSum() {}  // the term slots beyond count stay unwritten
    BaseSum(const BaseSum& other) : count(other.count), total(other.total) {
        for (int i = 0; i < count; ++i) terms[i] = other.terms[i];
    }
    BaseSum& operator=(const BaseSum& other) {
        count = other.count;
        total = other.total;
        for (int i = 0; i < count; ++i) terms[i] = other.terms[i];
        return *this;
    }

    std::uint8_t count = 0;
    Money total;
    union {
        Term terms[kMaxTerms];
    };

    void add(std::string_view code, Money amount) {
        if (amount.raw != 0 && count < kMaxTerms) terms[count++] = Term{code, amount};
        total.raw += amount.raw;  // the caller has already checked the sum
    }

    // The same terms in the same order, so the same total: what a text of
    // one base may be written again for.
    bool sameTerms(const BaseSum& other) const {
        if (count != other.count || total != other.total) return false;
        for (int i = 0; i < count; ++i) {
            const Term& x = terms[i];
            const Term& y = other.terms[i];
            if (x.amount != y.amount) return false;
            // The engine's codes are the same texts: the same address, as a rule.
            if ((x.code.data() != y.code.data() || x.code.size() != y.code.size()) && x.code != y.code) return false;
        }
        return true;
    }
};

// 001 of a post, 002, 016: points times the point value, rounded.
struct PointsTimesValue {
    std::string_view what;  // "puntos básicos", "puntos de complemento", "puntos de tarea diferenciada"
    double points = 0;
    double pointValue = 0;
    double exact = 0;  // points × pointValue
    Money amount;
};

// 052: full-day points × 0,857, rounded, plus prolonged-day points × 0,857,
// rounded (only from one prolonged-day point up).
struct DayExtension {
    double fullDayPoints = 0;
    double prolongedPoints = 0;
    double pointValue = 0;
    double fullDayExact = 0;
    Money fullDay;
    bool prolongedCounts = false;
    int prolongedFrom = 1;  // prolonged-day points count from this many on
    double prolongedExact = 0;
    Money prolonged;
    Money amount;  // fullDay + prolonged
};

// 001 of the hours modes: hours × points per hour gives the points, times the
// point value, rounded.
struct HoursTimesPoints {
    double hours = 0;
    double pointsPerHour = 0;
    double points = 0;  // hours × pointsPerHour
    double pointValue = 0;
    double exact = 0;  // points × pointValue
    Money amount;
};

// 010 and 078: the base times a whole percent, divided by 100, rounded.
struct PercentOfBase {
    BaseSum base;
    int percent = 0;
    std::string_view reason;  // the bracket ("Entre 5 y 7 años") or the zone ("Desfavorable")
    double exact = 0;         // (base × percent) / 100
    Money amount;
};

// 014, 188 and the percentage deductions: a rate times the base, rounded.
struct RateOfBase {
    BaseSum base;
    double rate = 0;  // 0.07, 0.03 ...
    double exact = 0;
    Money amount;
};

// 006 of a post: a cell of the decree table.
struct DecreeCell {
    int bracket = 0;                // 0 when no bracket was chosen, 1 to 12
    std::string_view bracketName;   // "Entre 5 y 7 años", or "sin tramo elegido"
    int column = 0;                 // 0 to 7
    std::string_view columnName;    // "jornada completa, 971 puntos o menos"
    int basicPoints = 0;
    int fullDayPoints = 0;
    int value = 0;                  // the cell, whole pesos
    Money amount;
};

// 006, 084 and 113 of the hours modes: hours × a rate per hour, rounded, or the
// cap. 006 tests the cap on the hours, 084 and 113 on the product.
struct HoursCapped {
    double hours = 0;
    double ratePerHour = 0;
    bool capOnHours = false;
    double hourLimit = 0;  // when capOnHours
    int cap = 0;
    double exact = 0;      // hours × ratePerHour
    bool capped = false;
    Money amount;
};

// 084 and 113 of a post: one amount below a number of full-day points, another
// at or above it; 084 only while "Incentivo" is ticked.
struct FullDayStep {
    int fullDayPoints = 0;
    int threshold = 0;
    int below = 0;
    int atOrAbove = 0;
    bool needsIncentive = false;
    bool incentiveTicked = true;
    Money amount;
};

// 172: the top-up to a guaranteed net pay.
struct MinimumTopUp {
    BaseSum X;               // pay before contributions
    Money imp078;
    double zoneFactor = 0;   // 1.07
    Money Z;                 // zoneFactor × 078, rounded
    Money contributionBase;
    Money imp006;
    Money imp014;
    Money contributed;       // contributionBase − 006 − 014 − Z
    double contributionRate = 0;
    double D = 0;            // contributionRate × contributed
    double N = 0;            // X − D
    double guaranteed = 0;   // 1290
    double exact = 0;        // guaranteed − N
    Money amount;
};

// 029: kilometres × 0,13472 × 4 tested against 161,8; the cap 234,61, or
// kilometres × 0,195344 × 4, rounded.
struct Transport {
    int km = 0;
    double testRate = 0;
    double weeks = 0;
    double test = 0;
    double limit = 0;
    bool capped = false;
    double cap = 0;
    double rate = 0;
    double exact = 0;  // the amount before rounding: the cap, or km × rate × weeks
    Money amount;
};

// 1001: children × the rate per child that the income test gives.
struct ChildAllowance {
    int children = 0;
    BaseSum income;
    std::int64_t bracketLimit = 0;  // the income limit of the rate, inclusive; 0 when above every limit
    std::int64_t previousLimit = 0; // the limit below it, 0 for the first
    int perChild = 0;
    Money amount;
};

// 1002: disabled children × a fixed amount each.
struct PerChild {
    int children = 0;
    int perChild = 0;
    Money amount;
};

// 1003: a fixed amount from a number of children on.
struct LargeFamily {
    int children = 0;
    int disabledChildren = 0;
    int total = 0;
    int threshold = 0;
    int value = 0;
    Money amount;
};

// 1010: a fixed amount.
struct FixedAmount {
    int value = 0;
    Money amount;
};

// 440: the share of line 188 withheld for days of justified absence.
struct AbsenceShare {
    double days = 0;
    Money imp188;
    bool wholePlus = false;  // more than wholeAfterDays days: all of 188
    int wholeAfterDays = 3;  // the last day count with a share of its own
    double share = 0;        // 0.25, 0.5 or 0.75 when not wholePlus
    double exact = 0;        // share × 188
    Money amount;
};

// "Total Haberes" and "Total descuentos": the sum of their column.
struct ColumnTotal {
    BaseSum terms;
    Money amount;
};

// "Liquido a pagar".
struct NetPay {
    Money haberes;
    Money descuentos;
    Money amount;
};

// A new kind of explanation is a struct above, one alternative here, and one
// case in each of ruleName, appendExplanationText and explanationFields
// (texts/explanation_text.cpp) and in the engine tests' recomputation. None of them has a catch-all case, so a
// kind left out of one does not compile.
using Explanation = std::variant<std::monostate, PointsTimesValue, DayExtension, HoursTimesPoints, PercentOfBase,
                                 RateOfBase, DecreeCell, HoursCapped, FullDayStep, MinimumTopUp, Transport,
                                 ChildAllowance, PerChild, LargeFamily, FixedAmount, AbsenceShare, ColumnTotal,
                                 NetPay>;

}  // namespace sueldara
