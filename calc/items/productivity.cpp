// Productivity and the bases: the percentage and rate rules, the productivity
// plus (188), the share withheld for absences (440), the contribution base,
// and the minimum-pay top-up (172).

#include <array>

#include "bases.h"
#include "items.h"
#include "support.h"

namespace sueldara {

using namespace items_support;

namespace rules {

namespace {

// Share of 188 withheld by whole days of absence: 1, 2 and 3 days; more than
// three withhold all of it; any other count withholds nothing.
constexpr std::array<double, 3> kAbsenceShares = {0.25, 0.5, 0.75};

constexpr double kGuaranteedNetPay = 1290;
constexpr double kZoneContributionFactor = 1.07;
constexpr double kEmployeeContributionRate = 0.196;

}  // namespace

PercentOfBase percentOf(const BaseSum& base, int percent, std::string_view reason) {
    PercentOfBase r;
    r.base = base;
    r.percent = percent;
    r.reason = reason;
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
    r.exact = rate * base.total.toDouble();
    r.amount = roundChecked(r.exact);
    return r;
}

AbsenceShare absenceShare(double days, Money imp188) {
    AbsenceShare a;
    a.days = days;
    a.wholeAfterDays = static_cast<int>(kAbsenceShares.size());
    a.imp188 = imp188;
    for (std::size_t i = 0; i < kAbsenceShares.size(); ++i) {
        if (days == static_cast<double>(i + 1)) {
            a.share = kAbsenceShares[i];
            a.exact = a.share * imp188.toDouble();
            a.amount = roundChecked(a.exact);
            return a;
        }
    }
    if (days > static_cast<double>(kAbsenceShares.size())) {
        a.wholePlus = true;
        a.share = 1;
        a.exact = imp188.toDouble();
        a.amount = imp188;
    }
    return a;
}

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

}  // namespace rules

namespace items {

namespace {

constexpr double kProductivityRate = 0.07;
constexpr int kMinimumBasicPoints = 900;  // posts above this many points are topped up

}  // namespace

void productivity(Run& run) {
    PayState& st = run.st;
    const RateOfBase plus = rules::rateOf(run.base(bases::kProductivity), kProductivityRate);
    st.imp188 = plus.amount;
    run.explain(run.append("188", "7.0", "Plus Productividad", st.imp188), plus);
}

void absenceReduction(Run& run) {
    PayState& st = run.st;
    // Read on every run, whatever the state of the absences box; the line
    // comes with the deductions.
    st.absenceDays = run.number(InputField::dinasist);
    run.explained440 = rules::absenceShare(st.absenceDays, st.imp188);
    st.imp440 = run.explained440.amount;
}

void contributionBase(Run& run) {
    run.contributionTerms = run.base(bases::kContribution);
    run.st.contributionBase = run.contributionTerms.total;
}

void minimumTopUp(Run& run) {
    PayState& st = run.st;
    if (!run.in.cargo || st.punbas <= kMinimumBasicPoints) {
        st.imp172 = Money{};
        return;
    }
    const MinimumTopUp topUp =
        rules::minimumTopUp(run.base(bases::kMinimumTopUpX), st.contributionBase, st.imp006, st.imp014, st.imp078);
    st.imp172 = topUp.amount;
    if (topUp.N < topUp.guaranteed) run.explain(run.append("172", "", "Adic para mínimo", st.imp172), topUp);
}

}  // namespace items

}  // namespace sueldara
