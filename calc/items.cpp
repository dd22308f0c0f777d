/*
 * Holds the pay rules as functions of their inputs, and the items that apply them to a Run. Each
 * rule returns an explanation struct with its inputs, exact product and rounded amount. The items
 * read fields through Run, store amounts into the shared PayState and append receipt lines
 * carrying those explanations. Items must run in computeItems' order, because later ones read what
 * earlier ones stored, such as 188 for the absence share or the contribution base for the
 * deductions. Rules throw ArithmeticOverflow when rounding or checked arithmetic fails.
 */
#include "items.h"

#include <array>

#include "seniority.h"

namespace sueldara {

namespace {

Money whole(std::int64_t units) { return Money::whole(units); }

// A rounding failure here carries no field; runCalculation turns it into an overflow of the
// dominant field.
Money roundChecked(double x) {
    const auto m = roundToMoney(x);
    if (!m) throw ArithmeticOverflow{};
    return *m;
}

Money subtractChecked(Money a, Money b) {
    const auto d = checkedSub(a, b);
    if (!d) throw ArithmeticOverflow{};
    return *d;
}

}  // namespace

// ===========================================================================
// The rules

namespace rules {

PercentOfBase percentOf(const BaseSum& base, int percent, std::string_view reason) {
    PercentOfBase r;
    r.base = base;
    r.percent = percent;
    r.reason = reason;
    // The base is multiplied by the whole percent in exact Money first, and only then divided as a
    // double. Example: a base of 1000 at 15 % gives 15000, so exact is 150 and the amount is 150.
    const auto scaled = checkedMul(base.total, percent);
    if (!scaled) throw ArithmeticOverflow{};
    r.exact = scaled->toDouble() / 100.0;
    r.amount = roundChecked(r.exact);
    return r;
}

RateOfBase rateOf(const BaseSum& base, double rate) {
    RateOfBase r;
    r.base = base;
    r.rate = rate;
    // Unlike percentOf, the rate multiplies the base's double value directly.
    r.exact = rate * base.total.toDouble();
    r.amount = roundChecked(r.exact);
    return r;
}

// Decree 5863/05 supplement by seniority bracket (rows: none, then brackets 1
// to 12) and by the post's points (columns). The amounts are whole pesos and
// are not monotonic; they are used as listed.
constexpr int kDecreeColumns = 8;
constexpr std::array<std::array<int, kDecreeColumns>, 13> kDecreeTable = {{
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

int decreeColumn(int basicPoints, int fullDayPoints) {
    // A post with 620 or more full-day points takes column 6 or 7 whatever its basic points.
    // Otherwise the first limit at or above the basic points picks the column. Example: 1200 basic
    // points with 0 full-day points give column 2; with 650 full-day points they give column 7.
    if (fullDayPoints >= kDecreeFullDayPoints) return basicPoints <= kDecreePointLimits[0] ? 6 : 7;
    for (std::size_t c = 0; c < kDecreePointLimits.size(); ++c) {
        if (basicPoints <= kDecreePointLimits[c]) return static_cast<int>(c);
    }
    return static_cast<int>(kDecreePointLimits.size());
}

int decreeTableCell(int bracket, int column) {
    // A bracket outside 0 to 12 reads the no-bracket row. The column is not checked here, so it
    // has to come from decreeColumn.
    if (bracket < 0 || bracket > 12) bracket = 0;
    return kDecreeTable[static_cast<std::size_t>(bracket)][static_cast<std::size_t>(column)];
}

DecreeCell decreeSupplement(int bracket, int basicPoints, int fullDayPoints) {
    if (bracket < 0 || bracket > 12) bracket = 0;
    DecreeCell d;
    d.bracket = bracket;
    // With no bracket chosen, the name is a fixed text instead of a caption from the bracket
    // table.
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

// 084 and 113 of a post double from this many full-day points on.
constexpr int kIncentiveFullDayPoints = 600;
struct StepAmounts {  // below the full-day points, and from them on
    int below;
    int atOrAbove;
};
constexpr StepAmounts kNationalIncentive{110, 220};  // 084, only while "Incentivo" is ticked
constexpr StepAmounts kItem113{100, 200};

FullDayStep nationalIncentive(int fullDayPoints, bool incentiveTicked) {
    FullDayStep s{fullDayPoints, kIncentiveFullDayPoints, kNationalIncentive.below, kNationalIncentive.atOrAbove,
                  true, incentiveTicked, {}};
    // Unticked, 084 is zero whatever the points. Ticked, 600 or more full-day points give 220, and
    // fewer give 110.
    s.amount = incentiveTicked ? whole(fullDayPoints >= s.threshold ? s.atOrAbove : s.below) : Money{};
    return s;
}

FullDayStep item113(int fullDayPoints) {
    FullDayStep s{fullDayPoints, kIncentiveFullDayPoints, kItem113.below, kItem113.atOrAbove, false, true, {}};
    s.amount = whole(fullDayPoints >= s.threshold ? s.atOrAbove : s.below);
    return s;
}

// Share of 188 withheld by whole days of absence: 1, 2 and 3 days; more than
// three withhold all of it; any other count withholds nothing.
constexpr std::array<double, 3> kAbsenceShares = {0.25, 0.5, 0.75};

AbsenceShare absenceShare(double days, Money imp188) {
    AbsenceShare a;
    a.days = days;
    a.wholeAfterDays = static_cast<int>(kAbsenceShares.size());
    a.imp188 = imp188;
    for (std::size_t i = 0; i < kAbsenceShares.size(); ++i) {
        // The days must equal 1, 2 or 3 exactly to take a share. Example: 2 days on a 188 of 70
        // give exactly 35. A fractional count below 3, such as 2.5, or a count of zero or less,
        // withholds nothing.
        if (days == static_cast<double>(i + 1)) {
            a.share = kAbsenceShares[i];
            a.exact = a.share * imp188.toDouble();
            a.amount = roundChecked(a.exact);
            return a;
        }
    }
    // Anything above 3 days, 3.5 included, withholds the whole of 188, taken as it is without
    // rounding.
    if (days > static_cast<double>(kAbsenceShares.size())) {
        a.wholePlus = true;
        a.share = 1;
        a.exact = imp188.toDouble();
        a.amount = imp188;
    }
    return a;
}

constexpr double kGuaranteedNetPay = 1290;
constexpr double kZoneContributionFactor = 1.07;
constexpr double kEmployeeContributionRate = 0.196;

// Z is 1.07 × 078, rounded. contributed is the contribution base less 006, 014 and Z. D is 19.6 %
// of contributed, and N = X − D. Only when N is below 1290 is the difference rounded into the
// top-up: an N of 1200 gives an exact 90, and an N of 1290 or more leaves the amount at zero.
MinimumTopUp minimumTopUp(const BaseSum& X, Money contributionBase, Money imp006, Money imp014, Money imp078) {
    MinimumTopUp t;
    t.X = X;
    t.imp078 = imp078;
    t.zoneFactor = kZoneContributionFactor;
    t.Z = roundChecked(kZoneContributionFactor * imp078.toDouble());
    t.contributionBase = contributionBase;
    t.imp006 = imp006;
    t.imp014 = imp014;
    t.contributed = subtractChecked(subtractChecked(subtractChecked(contributionBase, imp006), imp014), t.Z);
    t.contributionRate = kEmployeeContributionRate;
    t.D = kEmployeeContributionRate * t.contributed.toDouble();
    t.N = X.total.toDouble() - t.D;
    t.guaranteed = kGuaranteedNetPay;
    if (t.N < kGuaranteedNetPay) {
        t.exact = kGuaranteedNetPay - t.N;
        t.amount = roundChecked(t.exact);
    }
    return t;
}

constexpr double kTransportTestRatePerKm = 0.13472;
constexpr double kTransportTestLimit = 161.8;
constexpr double kTransportRatePerKm = 0.195344;
constexpr double kTransportCap = 234.61;
constexpr double kWeeksPerMonth = 4;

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
    // The test uses the lower per-km rate, and from 161.8 on the fixed cap is paid. Example: 300
    // km tests 161.664 and pays 300 × 0.195344 × 4 = 234.4128, rounded. 301 km tests 162.20288 and
    // pays 234.61.
    t.capped = t.test >= kTransportTestLimit;
    t.exact = t.capped ? kTransportCap : d * kTransportRatePerKm * kWeeksPerMonth;
    t.amount = roundChecked(t.exact);
    return t;
}

struct ChildRate {
    std::int64_t incomeUpTo;  // whole pesos, inclusive
    int perChild;
};
constexpr std::array<ChildRate, 2> kChildRates = {{{2300, 102}, {3300, 81}}};
constexpr int kChildRateAbove = 61;

int perChildAllowance(Money income) {
    for (const ChildRate& rate : kChildRates) {
        // Income up to 2300 pesos inclusive gives 102 per child, up to 3300 gives 81, and above
        // that 61.
        if (income <= whole(rate.incomeUpTo)) return rate.perChild;
    }
    return kChildRateAbove;
}

ChildAllowance childAllowance(int children, const BaseSum& income) {
    ChildAllowance c;
    c.children = children;
    c.income = income;
    c.perChild = kChildRateAbove;
    std::int64_t previous = 0;
    // Brackets are tried in rising order, and previous ends as the limit of the last bracket
    // passed. Income of 2500 gives perChild 81, bracketLimit 3300 and previousLimit 2300. Income
    // above 3300 leaves bracketLimit 0 and previousLimit 3300.
    for (const ChildRate& rate : kChildRates) {
        if (income.total <= whole(rate.incomeUpTo)) {
            c.perChild = rate.perChild;
            c.bracketLimit = rate.incomeUpTo;
            break;
        }
        previous = rate.incomeUpTo;
    }
    c.previousLimit = previous;
    // The product is formed in 64 bits before it becomes whole pesos.
    c.amount = whole(static_cast<std::int64_t>(children) * c.perChild);
    return c;
}

constexpr int kLargeFamilyChildren = 3;
constexpr int kLargeFamilyAmount = 3;

LargeFamily largeFamily(int children, int disabledChildren) {
    LargeFamily f{children, disabledChildren, children + disabledChildren, kLargeFamilyChildren, kLargeFamilyAmount,
                  {}};
    // Children and disabled children are counted together, and a total of three or more gives the
    // fixed amount.
    f.amount = f.total >= f.threshold ? whole(f.value) : Money{};
    return f;
}

}  // namespace rules

// ===========================================================================
// The items

namespace items {

// ---------------------------------------------------------------------------
// Post pay: basic points, basic complement, full-day and prolonged-day points,
// differentiated-task points.

constexpr double kPointValue = 0.7012;             // basic points, complement, task points
constexpr double kDayExtensionPointValue = 0.857;  // full-day and prolonged-day points
constexpr int kProlongedFromPoints = 1;             // prolonged-day points count from this many on

namespace {

PointsTimesValue pointsTimesValue(Run& run, InputField field, std::string_view what, double points) {
    PointsTimesValue p{what, points, kPointValue, points * kPointValue, {}};
    p.amount = run.roundedFrom(field, p.exact);
    return p;
}

}  // namespace

void positionPay(Run& run) {
    PayState& st = run.st;
    ReceiptHeader& header = run.out.header;
    // The quantity of a post is always 1.
    st.cantidad.assign(1, '1');  // the quantity of a post
    // Fields are read in InputField order (punbas, jorcom, proljor, tardif, compbas), so the first
    // bad one is the one reported.
    st.punbas = run.int16(InputField::punbas);

    header.Label11 = "Código del cargo";
    header.numcargo = run.pos.codigocargo;
    header.punbasicos = run.pos.puntosbasicos;
    header.carsel = run.pos.cargox;

    const PointsTimesValue basic =
        pointsTimesValue(run, InputField::punbas, "puntos básicos", static_cast<double>(st.punbas));
    st.imp001 = basic.amount;

    st.jorcom = run.int16(InputField::jorcom);
    st.proljor = run.int16(InputField::proljor);
    st.tardif = run.money(InputField::tardif);

    st.compbas = run.number(InputField::compbas);
    const PointsTimesValue complement =
        pointsTimesValue(run, InputField::compbas, "puntos de complemento básico", st.compbas);
    st.imp002 = complement.amount;

    // The full-day term counts even when negative; the prolonged-day term only
    // from one point up.
    DayExtension day;
    day.fullDayPoints = st.jorcom;
    day.prolongedPoints = st.proljor;
    day.pointValue = kDayExtensionPointValue;
    // A negative jorcom gives a negative full-day term, and that term still enters 052.
    day.fullDayExact = static_cast<double>(st.jorcom) * kDayExtensionPointValue;
    day.fullDay = run.roundedFrom(InputField::jorcom, day.fullDayExact);
    day.prolongedFrom = kProlongedFromPoints;
    day.prolongedCounts = st.proljor >= kProlongedFromPoints;
    if (day.prolongedCounts) {
        day.prolongedExact = static_cast<double>(st.proljor) * kDayExtensionPointValue;
        day.prolonged = run.roundedFrom(InputField::proljor, day.prolongedExact);
    }
    // prolonged stays zero when it does not count, so 052 is then the full-day term alone.
    // Example: jorcom 100 with proljor 0 gives 85.7, rounded.
    day.amount = run.sum({day.fullDay, day.prolonged});
    st.imp052 = day.amount;

    const PointsTimesValue task =
        pointsTimesValue(run, InputField::tardif, "puntos de tarea diferenciada", st.tardif.toDouble());
    st.imp016 = task.amount;

    header.positionPointsShown = true;

    run.explain(run.append("001", st.cantidad, "Asign. de la categoría", st.imp001), basic);
    // Zero or negative complement points drop the 002 line and also zero imp002, so later bases
    // leave it out. The rounding above is still checked.
    if (st.compbas > 0) {
        run.explain(run.append("002", "", "Comp. de Básico", st.imp002), complement);
    } else {
        st.imp002 = Money{};
    }
    // Both 052 lines show the combined amount; a catalogue post has at most one.
    if (st.jorcom >= 1) run.explain(run.append("052", "", "Jornada completa", st.imp052), day);
    if (st.proljor >= 1) run.explain(run.append("052", "", "Prol. de Jornada", st.imp052), day);
    // Likewise, a task amount of zero or less drops the 016 line and zeroes imp016 for every later
    // base.
    if (st.tardif > Money{}) {
        run.explain(run.append("016", "", "Tarea diferenciada", st.imp016), task);
    } else {
        st.imp016 = Money{};
    }
}

void positionDecreeAmounts(Run& run) {
    PayState& st = run.st;
    // The lines come later, after seniority and zone; their explanations are
    // formed there from the same rules.
    st.imp006 = rules::decreeSupplement(run.in.tramoantig, st.punbas, st.jorcom).amount;
    st.imp084 = rules::nationalIncentive(st.jorcom, run.in.opincentivo).amount;
    st.imp113 = rules::item113(st.jorcom).amount;
}

// ---------------------------------------------------------------------------
// Hours pay.

namespace {

// Holds one set of constants per hours level. kSecondaryHours and kHigherHours are the two
// instances, with values in field order.
struct HoursRules {
    InputField hoursField;
    double pointsPerHour;
    const char* headerCaption;
    const char* conceptText;
    double decreeRatePerHour;
    double decreeHourCap;
    int decreeCappedAmount;
    double incentiveRatePerHour;
    int incentiveCap;
    double item113RatePerHour;
    int item113Cap;
    // Hours shown at or above which the quantity column shows the cap.
    int decreeQuantityCap;
    int incentiveQuantityCap;
    int item113QuantityCap;
};

constexpr HoursRules kSecondaryHours{InputField::numerohorasmed, 64.7, "Horas de nivel medio", "Hs. N. Medio",
                                     9.4, 30, 282, 7.33, 220, 6.66, 200, 30, 30, 30};
constexpr HoursRules kHigherHours{InputField::numerohorassup, 86.9, "Horas de nivel superior", "Hs. N. Superior",
                                  9.4, 15, 141, 9.166, 220, 8.333, 200, 15, 24, 24};

const HoursRules& hoursRules(HoursLevel level) {
    return level == HoursLevel::medio ? kSecondaryHours : kHigherHours;
}

HoursLevel levelOf(const Run& run) {
    // A post counts as medio here; for a post, decreeLines uses no value from these rules.
    return run.in.cargo || run.in.horasmedio ? HoursLevel::medio : HoursLevel::superior;
}

const std::string& hoursText(const Run& run, HoursLevel level) {
    return level == HoursLevel::medio ? run.in.numerohorasmed : run.in.numerohorassup;
}

// Hours × a rate, rounded, or the cap: tested on the hours (capOnHours) or on
// the product.
HoursCapped hoursCapped(Run& run, InputField field, double hours, double rate, bool capOnHours, double hourLimit,
                        int cap) {
    HoursCapped h;
    h.hours = hours;
    h.ratePerHour = rate;
    h.capOnHours = capOnHours;
    h.hourLimit = hourLimit;
    h.cap = cap;
    h.exact = hours * rate;
    // With capOnHours, the cap applies from the hour limit whatever the product; otherwise it
    // applies once the product reaches the cap. Example at medio: 30 hours of 006 pay a flat 282,
    // while 29 hours pay 29 × 9.4 = 272.6, rounded.
    h.capped = capOnHours ? hours >= hourLimit : h.exact >= cap;
    // A capped amount is the whole cap, and it is not noted as a dominant amount.
    h.amount = h.capped ? whole(cap) : run.roundedFrom(field, h.exact);
    return h;
}

}  // namespace

void hoursPay(Run& run, HoursLevel level) {
    const HoursRules& rules = hoursRules(level);
    PayState& st = run.st;
    ReceiptHeader& header = run.out.header;
    const std::string& typed = hoursText(run, level);

    st.hours = run.number(rules.hoursField);
    HoursTimesPoints pay;
    pay.hours = st.hours;
    pay.pointsPerHour = rules.pointsPerHour;
    pay.points = st.hours * rules.pointsPerHour;
    pay.pointValue = kPointValue;
    pay.exact = pay.points * kPointValue;
    // Example at medio: 20 hours give 1294 points, and 1294 × 0.7012 = 907.3528, rounded.
    pay.amount = run.roundedFrom(rules.hoursField, pay.exact);
    st.imp001 = pay.amount;

    header.Label11 = "Cantidad de horas";
    // The header and the quantity show the hours as typed, not re-formatted. The points are the
    // computed product written with the locale's separator.
    header.numcargo = typed;
    header.punbasicos = doubleText(pay.points, run.sep);
    header.carsel = rules.headerCaption;
    header.positionPointsShown = false;

    st.cantidad = typed;
    run.explain(run.append("001", st.cantidad, rules.conceptText, st.imp001), pay);

    // 006: capped on the hours, no lower bound.
    run.hours06 = run.number(InputField::numhorascod06);
    run.explained006 = hoursCapped(run, InputField::numhorascod06, run.hours06, rules.decreeRatePerHour, true,
                                   rules.decreeHourCap, rules.decreeCappedAmount);
    st.imp006 = run.explained006.amount;

    // 084: nothing for no hours; capped on the product.
    run.hoursIncentive = run.number(InputField::numhorasincen);
    // Zero or negative incentive hours skip the rule, so explained084 keeps what it held.
    // decreeLines appends 084 only when imp084 is positive.
    if (run.hoursIncentive <= 0) {
        st.imp084 = Money{};
    } else {
        run.explained084 = hoursCapped(run, InputField::numhorasincen, run.hoursIncentive, rules.incentiveRatePerHour,
                                       false, 0, rules.incentiveCap);
        st.imp084 = run.explained084.amount;
    }

    // 113: capped on the product, no lower bound.
    run.hours113 = run.number(InputField::numhorascod113);
    run.explained113 = hoursCapped(run, InputField::numhorascod113, run.hours113, rules.item113RatePerHour, false, 0,
                                   rules.item113Cap);
    st.imp113 = run.explained113.amount;
}

// ---------------------------------------------------------------------------
// Seniority and zone: percentages of the post's or the hours' pay.

void seniorityAndZone(Run& run) {
    PayState& st = run.st;
    // This base serves both percentages. A 002 or 016 that positionPay zeroed is left out of it.
    const BaseSum base =
        run.base({{"001", st.imp001}, {"002", st.imp002}, {"016", st.imp016}, {"052", st.imp052}});

    int bracket = run.in.tramoantig;
    // This is the same bracket clamp as decreeSupplement, so an out-of-range bracket takes row 0's
    // caption.
    if (bracket < 0 || bracket > 12) bracket = 0;
    // Seniority is computed even at 0 %, so its arithmetic is still checked, but it is listed only
    // when the percent is nonzero.
    const PercentOfBase seniority =
        rules::percentOf(base, run.in.porcentajeantig, kSeniorityBrackets[static_cast<std::size_t>(bracket)].caption);
    st.imp010 = seniority.amount;
    if (run.in.porcentajeantig != 0) {
        run.explain(run.append("010", run.in.porcantig, "Antigüedad", st.imp010), seniority);
    }

    st.porcentajezona = zonePercent(run.in.zona);
    // A zone percent of zero means no 078 line and a 078 of zero.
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

constexpr double kDecreeProductivityRate = 0.07;  // 014 on 006

namespace {

std::string cappedHoursText(double hours, int cap, const std::string& typed) {
    // Hours at or above the cap show the cap in the quantity column instead of the typed text.
    // Example at superior: 16 typed 006 hours show 15.
    return hours >= cap ? wholeText(cap) : typed;
}

}  // namespace

void decreeLines(Run& run) {
    PayState& st = run.st;
    const bool position = run.in.cargo;
    const HoursRules& rules = hoursRules(levelOf(run));

    PayLine& line006 = run.append(
        "006", position ? std::string() : cappedHoursText(run.hours06, rules.decreeQuantityCap, run.in.numhorascod06),
        "Adic. Art 2 y 3 Dcrto 5863/05", st.imp006);
    if (position) {
        // A post forms the decree rule again from the same inputs positionDecreeAmounts used, so
        // the explanation matches imp006. The hours modes reuse what hoursPay stored.
        run.explain(line006, rules::decreeSupplement(run.in.tramoantig, st.punbas, st.jorcom));
    } else {
        run.explain(line006, run.explained006);
    }

    // 014 is 7 % of 006, taken as a rate of a one-term base. Example: a 006 of 282 gives 19.74.
    const RateOfBase product = rules::rateOf(run.base({{"006", st.imp006}}), kDecreeProductivityRate);
    st.imp014 = product.amount;
    // 0.7 written with the locale's separator, while the amount is 7 % of 006.
    const char quantity014[] = {'0', run.sep, '7', '\0'};
    run.explain(run.append("014", quantity014, "Product Dcrto 5863/05", st.imp014), product);

    // 084 is listed only when positive, while 113 is always listed, even at zero.
    if (st.imp084 > Money{}) {
        PayLine& line = run.append(
            "084",
            position ? std::string()
                     : cappedHoursText(run.hoursIncentive, rules.incentiveQuantityCap, run.in.numhorasincen),
            "Incentivo de Nación", st.imp084);
        if (position) {
            run.explain(line, rules::nationalIncentive(st.jorcom, run.in.opincentivo));
        } else {
            run.explain(line, run.explained084);
        }
    }

    PayLine& line113 = run.append(
        "113", position ? std::string() : cappedHoursText(run.hours113, rules.item113QuantityCap, run.in.numhorascod113),
        "Negro de Nación", st.imp113);
    if (position) {
        run.explain(line113, rules::item113(st.jorcom));
    } else {
        run.explain(line113, run.explained113);
    }
}

// ---------------------------------------------------------------------------
// Productivity plus, absences, contribution base, minimum-pay top-up, transport.

constexpr double kProductivityRate = 0.07;
constexpr int kMinimumBasicPoints = 900;  // posts above this many points are topped up

void productivity(Run& run) {
    PayState& st = run.st;
    // 188 is 7 % of the pay, seniority and zone, not of the decree lines or the incentives.
    const RateOfBase plus = rules::rateOf(run.base({{"001", st.imp001},
                                                    {"002", st.imp002},
                                                    {"016", st.imp016},
                                                    {"052", st.imp052},
                                                    {"010", st.imp010},
                                                    {"078", st.imp078}}),
                                          kProductivityRate);
    st.imp188 = plus.amount;
    // The quantity is the literal 7.0 with a point, whatever the locale's separator.
    run.explain(run.append("188", "7.0", "Plus Productividad", st.imp188), plus);
}

void absenceReduction(Run& run) {
    PayState& st = run.st;
    // Read on every run, whatever the state of the absences box.
    st.absenceDays = run.number(InputField::dinasist);
    // imp440 is only computed here; absenceAdjustment appends its line after the allowances.
    st.imp440 = rules::absenceShare(st.absenceDays, st.imp188).amount;
}

namespace {

BaseSum contributionTerms(Run& run) {
    const PayState& st = run.st;
    // The same sum as contributionBase below, kept as terms, with 440 negated so that the total
    // equals the contribution base.
    return run.base({{"001", st.imp001},
                     {"002", st.imp002},
                     {"016", st.imp016},
                     {"052", st.imp052},
                     {"078", st.imp078},
                     {"010", st.imp010},
                     {"006", st.imp006},
                     {"014", st.imp014},
                     {"188", st.imp188},
                     {"440", Money::fromRaw(-st.imp440.raw)}});
}

}  // namespace

void contributionBase(Run& run) {
    PayState& st = run.st;
    // A checked sum of nine pay lines, less 440. Example: a gross of 2000 and a 440 of 17.5 give
    // 1982.5.
    const Money gross = run.sum({st.imp001, st.imp002, st.imp016, st.imp052, st.imp078, st.imp010, st.imp006,
                                 st.imp014, st.imp188});
    st.contributionBase = run.difference(gross, st.imp440);
}

void minimumTopUp(Run& run) {
    PayState& st = run.st;
    // Only posts with more than 900 basic points are considered; the hours modes and smaller posts
    // get zero.
    if (!run.in.cargo || st.punbas <= kMinimumBasicPoints) {
        st.imp172 = Money{};
        return;
    }
    const BaseSum X = run.base({{"001", st.imp001},
                                {"002", st.imp002},
                                {"010", st.imp010},
                                {"016", st.imp016},
                                {"052", st.imp052},
                                {"188", st.imp188},
                                {"084", st.imp084},
                                {"113", st.imp113}});
    const MinimumTopUp topUp = rules::minimumTopUp(X, st.contributionBase, st.imp006, st.imp014, st.imp078);
    st.imp172 = topUp.amount;
    // The line appears only when a top-up was computed, so an N exactly at the guarantee gives
    // none.
    if (topUp.N < topUp.guaranteed) run.explain(run.append("172", "", "Adic para mínimo", st.imp172), topUp);
}

void transport(Run& run) {
    PayState& st = run.st;
    // With the box unticked the km field is not read, so its text cannot fail the run; the
    // allowances below follow the same pattern.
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

// ---------------------------------------------------------------------------
// Family allowances.

constexpr int kDisabledChildAmount = 400;
constexpr int kSpouseAmount = 15;

void childAllowance(Run& run) {
    PayState& st = run.st;
    if (!run.in.hijos) {
        st.childCount = 0;
        st.imp1001 = Money{};
        return;
    }
    st.childCount = run.uint8(InputField::cantidadhijos);
    // The income test holds the full productivity plus and the top-up, not transport.
    const BaseSum income = run.base({{"001", st.imp001},
                                     {"002", st.imp002},
                                     {"006", st.imp006},
                                     {"014", st.imp014},
                                     {"052", st.imp052},
                                     {"016", st.imp016},
                                     {"010", st.imp010},
                                     {"188", st.imp188},
                                     {"172", st.imp172},
                                     {"078", st.imp078},
                                     {"084", st.imp084},
                                     {"113", st.imp113}});
    const ChildAllowance c = rules::childAllowance(st.childCount, income);
    st.imp1001 = c.amount;
    run.explain(run.append("1001", wholeText(st.childCount), "Sal fam hijo", st.imp1001), c);
}

void disabledChildAllowance(Run& run) {
    PayState& st = run.st;
    if (!run.in.hijosdisc) {
        st.disabledChildCount = 0;
        st.imp1002 = Money{};
        return;
    }
    st.disabledChildCount = run.uint8(InputField::cantidadhijosdisc);
    // Formed as a 16-bit whole number: 82 disabled children or more overflow it.
    const int amount = st.disabledChildCount * kDisabledChildAmount;
    // The error names the field, just as a parse failure of it would.
    if (amount > 32767) throw InvalidEntry{InputField::cantidadhijosdisc, NumberError::overflow};
    st.imp1002 = whole(amount);
    run.explain(run.append("1002", wholeText(st.disabledChildCount), "Sal fam hijo diferenciado", st.imp1002), PerChild{st.disabledChildCount, kDisabledChildAmount, st.imp1002});
}

void largeFamily(Run& run) {
    PayState& st = run.st;
    // An 8-bit sum: a total above 255 overflows.
    const int total = st.childCount + st.disabledChildCount;
    // The error names the disabled-children field, though either count can push the total over.
    if (total > 255) throw InvalidEntry{InputField::cantidadhijosdisc, NumberError::overflow};
    const LargeFamily f = rules::largeFamily(st.childCount, st.disabledChildCount);
    // imp1003 holds the whole-peso value as an int, and totals turns it back into Money.
    st.imp1003 = f.amount > Money{} ? f.value : 0;
    // The quantity shows the combined count of children.
    if (st.imp1003 != 0) run.explain(run.append("1003", wholeText(total), "Familia numerosa", f.amount), f);
}

void spouseAllowance(Run& run) {
    PayState& st = run.st;
    if (run.in.conyuge) {
        st.imp1010 = whole(kSpouseAmount);
        // 1010 has no quantity entry.
        run.explain(run.appendWithoutQuantity("1010", "Sal fam Cony", st.imp1010), FixedAmount{kSpouseAmount, st.imp1010});
    } else {
        st.imp1010 = Money{};
    }
}

// ---------------------------------------------------------------------------
// Deductions.

void absenceAdjustment(Run& run) {
    if (run.st.imp440 > Money{}) {
        // The 440 line goes in the descuentos column and shows the days as typed. Its explanation
        // forms the share again from the stored days and 188.
        run.explain(run.append("440", run.in.dinasist, "Reajuste cod. 188", run.st.imp440, AmountColumn::descuentos), rules::absenceShare(run.st.absenceDays, run.st.imp188));
    }
}

namespace {

struct Deduction {
    // Member pointers: which PayInput box enables the deduction, and which PayState member
    // receives its amount.
    bool PayInput::*box;
    Money PayState::*amount;
    const char* code;
    const char* conceptText;
    double rate;
    const char* quantity;
    bool addsIncentive;  // union dues also apply to line 084
};

// Deductions are applied in this order, which is also the order of their lines.
constexpr std::array<Deduction, 7> kDeductions = {{
    {&PayInput::Iosper, &PayState::imp505, "505", "IOSPER", 0.03, "3 %", false},
    {&PayInput::Osplad, &PayState::imp508, "508", "OSPLAD", 0.03, "3 %", false},
    {&PayInput::APORTEJUB, &PayState::imp502, "502", "Aporte Jub.", 0.16, "16 %", false},
    {&PayInput::Ley4035, &PayState::imp504, "504", "Ley 4035", 0.006, "0,6 %", false},
    {&PayInput::ZELAN, &PayState::imp332, "332", "ZELAN", 0.02, "2 %", true},
    {&PayInput::cajacomp, &PayState::imp512, "512", "Caja Comp.", 0.045, "4,5 %", false},
    {&PayInput::Seguro3011, &PayState::imp510, "510", "Seguro 3011", 0.02, "2 %", false},
}};

}  // namespace

void deductions(Run& run) {
    PayState& st = run.st;
    bool termsFormed = false;
    BaseSum terms;
    for (const Deduction& d : kDeductions) {
        if (!(run.in.*d.box)) {
            st.*d.amount = Money{};
            continue;
        }
        // The contribution terms are formed at most once, and only when some box is ticked.
        if (!termsFormed) {
            terms = contributionTerms(run);
            termsFormed = true;
        }
        RateOfBase r;
        if (d.addsIncentive) {
            // Checks only that the contribution base plus 084 fits, throwing on overflow before
            // the widened base is formed.
            run.sum({st.contributionBase, st.imp084});
            BaseSum withIncentive = terms;
            // add does no overflow check of its own and relies on the line above; a zero 084 adds
            // no term. Example at 2 %: 1982.5 plus an 084 of 110 gives 41.85.
            withIncentive.add("084", st.imp084);
            r = rules::rateOf(withIncentive, d.rate);
        } else {
            r = rules::rateOf(terms, d.rate);
        }
        st.*d.amount = r.amount;
        run.explain(run.append(d.code, d.quantity, d.conceptText, st.*d.amount, AmountColumn::descuentos), r);
    }
}

// ---------------------------------------------------------------------------
// Totals.

void totals(Run& run) {
    PayState& st = run.st;
    Receipt& out = run.out;
    // 1003 is an int in the state, so it enters the haberes total as whole pesos.
    const BaseSum haberes = run.base({{"001", st.imp001},
                                      {"002", st.imp002},
                                      {"052", st.imp052},
                                      {"016", st.imp016},
                                      {"010", st.imp010},
                                      {"078", st.imp078},
                                      {"006", st.imp006},
                                      {"014", st.imp014},
                                      {"084", st.imp084},
                                      {"113", st.imp113},
                                      {"188", st.imp188},
                                      {"172", st.imp172},
                                      {"029", st.imp029},
                                      {"1001", st.imp1001},
                                      {"1002", st.imp1002},
                                      {"1003", whole(st.imp1003)},
                                      {"1010", st.imp1010}});
    // 440 enters positive here, as a deduction, whereas the contribution terms subtract it.
    const BaseSum descuentos = run.base({{"440", st.imp440},
                                         {"505", st.imp505},
                                         {"508", st.imp508},
                                         {"502", st.imp502},
                                         {"504", st.imp504},
                                         {"332", st.imp332},
                                         {"512", st.imp512},
                                         {"510", st.imp510}});
    st.totalHaberes = haberes.total;
    st.totalDescuentos = descuentos.total;
    // Net pay is checked for overflow and is not clamped, so deductions above the haberes give a
    // negative amount.
    st.liquidoPagar = run.difference(st.totalHaberes, st.totalDescuentos);

    out.totalHaberes = st.totalHaberes;
    out.totalDescuentos = st.totalDescuentos;
    out.liquidoPagar = st.liquidoPagar;
    // Column explanations are stored only when explaining; otherwise they keep the cleared values
    // runCalculation set.
    if (run.explaining) {
        out.haberesExplanation = ColumnTotal{haberes, st.totalHaberes};
        out.descuentosExplanation = ColumnTotal{descuentos, st.totalDescuentos};
        out.liquidoExplanation = NetPay{st.totalHaberes, st.totalDescuentos, st.liquidoPagar};
    }
}

}  // namespace items

}  // namespace sueldara
