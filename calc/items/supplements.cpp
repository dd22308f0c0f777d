// Supplements: seniority and zone (010, 078), the decree supplement and its
// productivity (006, 014), the national incentive (084), 113, and transport (029).

#include <array>
#include <limits>

#include "bases.h"
#include "items.h"
#include "support.h"

namespace sueldara {

using namespace items_support;

// ---------------------------------------------------------------------------
// Decree 5863/05 and the national incentive: the rules.

namespace rules {

namespace {

// Decree 5863/05 supplement by seniority bracket (rows: none, then brackets 1
// to 12) and by the post's points (columns). The amounts are whole pesos and
// are not monotonic; they are used as listed.
constexpr int kDecreeColumns = 8;
constexpr std::array<std::array<int, kDecreeColumns>, std::tuple_size_v<decltype(kSeniorityBrackets)>> kDecreeTable = {{
    //  <=971  972-1169 1170-1400 1401-1942 1943-2220 >=2221  full<=971 full>=972
    {180, 80, 0, 0, 0, 0, 0, 0},               // no bracket chosen
    {180, 80, 0, 0, 0, 0, 0, 0},               // Menos de 1 año
    {195, 90, 0, 0, 0, 0, 0, 0},               // Entre 1 y 2 años
    {290, 180, 240, 193, 180, 0, 220, 220},    // Entre 2 y 5 años
    {340, 195, 240, 193, 180, 0, 380, 350},    // Entre 5 y 7 años
    {370, 210, 250, 200, 180, 140, 440, 400},  // Entre 7 y 10 años
    {395, 230, 250, 200, 180, 140, 475, 435},  // Entre 10 y 12 años
    {455, 260, 260, 203, 190, 160, 510, 450},  // Entre 12 y 15 años
    {430, 285, 285, 230, 190, 160, 525, 465},  // Entre 15 y 17 años
    {515, 345, 395, 340, 280, 180, 555, 475},  // Entre 17 y 20 años
    {635, 435, 410, 330, 310, 180, 590, 490},  // Entre 20 y 22 años
    {710, 495, 430, 330, 320, 190, 615, 505},  // Entre 22 y 24 años
    {730, 510, 480, 335, 330, 190, 620, 510},  // Más de 24 años
}};
// The upper basic-points limit of each of the first five columns; above the
// last one, the sixth column.
constexpr std::array<int, 5> kDecreePointLimits = {971, 1169, 1400, 1942, 2220};
// From this many full-day points a post takes the last two columns, split at
// the first limit.
constexpr int kDecreeFullDayPoints = 620;
constexpr std::array<std::string_view, kDecreeColumns> kDecreeColumnNames = {
    "971 puntos o menos",
    "de 972 a 1169 puntos",
    "de 1170 a 1400 puntos",
    "de 1401 a 1942 puntos",
    "de 1943 a 2220 puntos",
    "2221 puntos o más",
    "jornada completa, 971 puntos o menos",
    "jornada completa, 972 puntos o más",
};

// 084 and 113 of a post double from this many full-day points on.
constexpr int kIncentiveFullDayPoints = 600;
struct StepAmounts {  // below the full-day points, and from them on
    int below;
    int atOrAbove;
};
constexpr StepAmounts kNationalIncentive{.below = 110, .atOrAbove = 220};  // 084, only while "Incentivo" is ticked
constexpr StepAmounts kItem113{.below = 100, .atOrAbove = 200};

}  // namespace

int decreeColumn(int basicPoints, int fullDayPoints) {
    if (fullDayPoints >= kDecreeFullDayPoints) return basicPoints <= kDecreePointLimits[0] ? 6 : 7;
    for (std::size_t c = 0; c < kDecreePointLimits.size(); ++c) {
        if (basicPoints <= kDecreePointLimits[c]) return static_cast<int>(c);
    }
    return static_cast<int>(kDecreePointLimits.size());
}

int decreeTableCell(int bracket, int column) {
    return kDecreeTable[static_cast<std::size_t>(knownBracket(bracket))][static_cast<std::size_t>(column)];
}

DecreeCell decreeSupplement(int bracket, int basicPoints, int fullDayPoints) {
    bracket = knownBracket(bracket);
    DecreeCell d;
    d.bracket = bracket;
    d.bracketName = bracket == 0 ? std::string_view("sin tramo elegido")
                                 : kSeniorityBrackets[static_cast<std::size_t>(bracket)].caption;
    d.basicPoints = basicPoints;
    d.fullDayPoints = fullDayPoints;
    d.column = decreeColumn(basicPoints, fullDayPoints);
    d.columnName = kDecreeColumnNames[static_cast<std::size_t>(d.column)];
    d.value = decreeTableCell(bracket, d.column);
    d.amount = whole(d.value);
    return d;
}

FullDayStep nationalIncentive(int fullDayPoints, bool incentiveTicked) {
    const StepAmounts& step = kNationalIncentive;
    return {.fullDayPoints = fullDayPoints,
            .threshold = kIncentiveFullDayPoints,
            .below = step.below,
            .atOrAbove = step.atOrAbove,
            .needsIncentive = true,
            .incentiveTicked = incentiveTicked,
            .amount = incentiveTicked
                          ? whole(fullDayPoints >= kIncentiveFullDayPoints ? step.atOrAbove : step.below)
                          : Money{}};
}

FullDayStep item113(int fullDayPoints) {
    const StepAmounts& step = kItem113;
    return {.fullDayPoints = fullDayPoints,
            .threshold = kIncentiveFullDayPoints,
            .below = step.below,
            .atOrAbove = step.atOrAbove,
            .needsIncentive = false,
            .incentiveTicked = true,
            .amount = whole(fullDayPoints >= kIncentiveFullDayPoints ? step.atOrAbove : step.below)};
}

// ---------------------------------------------------------------------------
// Transport: the rule.

namespace {

constexpr double kTransportTestRatePerKm = 0.13472;
constexpr double kTransportTestLimit = 161.8;
constexpr double kTransportRatePerKm = 0.195344;
constexpr double kTransportCap = 234.61;
constexpr double kWeeksPerMonth = 4;

}  // namespace

Transport transport(int km) {
    Transport t;
    t.km = km;
    t.testRate = kTransportTestRatePerKm;
    t.weeks = kWeeksPerMonth;
    const double d = km;
    t.test = d * kTransportTestRatePerKm * kWeeksPerMonth;
    t.limit = kTransportTestLimit;
    t.cap = kTransportCap;
    t.rate = kTransportRatePerKm;
    t.capped = t.test >= kTransportTestLimit;
    t.exact = t.capped ? kTransportCap : d * kTransportRatePerKm * kWeeksPerMonth;
    t.amount = roundChecked(t.exact);
    return t;
}

}  // namespace rules

namespace items {

// ---------------------------------------------------------------------------
// Seniority and zone: percentages of the post's or the hours' pay.

void seniorityAndZone(Run& run) {
    PayState& st = run.st;
    const BaseSum base = run.base(bases::kPay);

    const PercentOfBase seniority = rules::percentOf(
        base, run.in.porcentajeantig, kSeniorityBrackets[static_cast<std::size_t>(knownBracket(run.in.tramoantig))].caption);
    st.imp010 = seniority.amount;
    if (run.in.porcentajeantig != 0) {
        run.explain(run.append("010", run.in.porcantig, "Antigüedad", st.imp010), seniority);
    }

    st.porcentajezona = zonePercent(run.in.zona);
    if (st.porcentajezona != 0) {
        const PercentOfBase zone =
            rules::percentOf(base, st.porcentajezona, kZones[static_cast<std::size_t>(run.in.zona)].entry);
        st.imp078 = zone.amount;
        std::string quantity = wholeText(st.porcentajezona);
        quantity += " %";
        run.explain(run.append("078", std::move(quantity), "As. por zona", st.imp078), zone);
    } else {
        st.imp078 = Money{};
    }
}

// ---------------------------------------------------------------------------
// Decree lines and the national incentive.

namespace {

constexpr double kDecreeProductivityRate = 0.07;  // 014 on 006

}  // namespace

void positionDecreeAmounts(Run& run) {
    PayState& st = run.st;
    // The lines come later, after seniority and zone, with these explanations.
    const DecreeCell decree = rules::decreeSupplement(run.in.tramoantig, st.punbas, st.jorcom);
    const FullDayStep incentive = rules::nationalIncentive(st.jorcom, run.in.opincentivo);
    const FullDayStep item113 = rules::item113(st.jorcom);
    st.imp006 = decree.amount;
    st.imp084 = incentive.amount;
    st.imp113 = item113.amount;
    run.explained006 = decree;
    run.explained084 = incentive;
    run.explained113 = item113;
}

void decreeLines(Run& run) {
    PayState& st = run.st;
    // A post's lines show no quantity; the hours modes' show the hours or the cap.
    const bool position = run.in.cargo;

    run.explain(run.append("006", position ? std::string() : run.quantity006, "Adic. Art 2 y 3 Dcrto 5863/05",
                           st.imp006),
                run.explained006);

    const RateOfBase product = rules::rateOf(run.base(bases::kDecree), kDecreeProductivityRate);
    st.imp014 = product.amount;
    // 0.7 written with the locale's separator, while the amount is 7 % of 006.
    const char quantity014[] = {'0', run.sep, '7', '\0'};
    run.explain(run.append("014", quantity014, "Product Dcrto 5863/05", st.imp014), product);

    if (st.imp084 > Money{}) {
        run.explain(
            run.append("084", position ? std::string() : run.quantity084, "Incentivo de Nación", st.imp084),
            run.explained084);
    }

    run.explain(run.append("113", position ? std::string() : run.quantity113, "Negro de Nación", st.imp113),
                run.explained113);
}

// ---------------------------------------------------------------------------
// Transport.

void transport(Run& run) {
    PayState& st = run.st;
    if (!run.in.transporte) {
        st.transportKm = 0;
        st.imp029 = Money{};
        return;
    }
    st.transportKm = run.int16(InputField::cantkm);
    const Transport t = rules::transport(st.transportKm);
    st.imp029 = t.amount;
    run.explain(run.append("029", "", "transporte por KM", st.imp029), t);
}

}  // namespace items

}  // namespace sueldara
