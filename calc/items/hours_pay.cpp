// Hours pay: the header, line 001 and the amounts of 006, 084 and 113 of the
// secondary and higher hours, with the quantity texts of their lines.

#include "items.h"
#include "support.h"

namespace sueldara::items {

using namespace items_support;

namespace {

// The constants of one hours level. pointsPerHour gives 001, and each of the decree, incentive and
// 113 groups gives a rate per hour and a cap for hoursCapped, plus the hours from which the
// quantity column shows the cap.
struct HoursRules {
    InputField hoursField;
    double pointsPerHour;
    const char* headerCaption;
    const char* conceptText;
    double decreeRatePerHour;
    // 006 becomes decreeCappedAmount from this many hours on; that amount equals the rate times
    // the limit, 9.4 × 30 = 282 for secondary and 9.4 × 15 = 141 for higher.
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

constexpr HoursRules kSecondaryHours{
    .hoursField = InputField::numerohorasmed,
    .pointsPerHour = 64.7,
    .headerCaption = "Horas de nivel medio",
    .conceptText = "Hs. N. Medio",
    .decreeRatePerHour = 9.4,
    .decreeHourCap = 30,
    .decreeCappedAmount = 282,
    .incentiveRatePerHour = 7.33,
    .incentiveCap = 220,
    .item113RatePerHour = 6.66,
    .item113Cap = 200,
    .decreeQuantityCap = 30,
    .incentiveQuantityCap = 30,
    .item113QuantityCap = 30,
};
constexpr HoursRules kHigherHours{
    .hoursField = InputField::numerohorassup,
    .pointsPerHour = 86.9,
    .headerCaption = "Horas de nivel superior",
    .conceptText = "Hs. N. Superior",
    .decreeRatePerHour = 9.4,
    .decreeHourCap = 15,
    .decreeCappedAmount = 141,
    .incentiveRatePerHour = 9.166,
    .incentiveCap = 220,
    .item113RatePerHour = 8.333,
    .item113Cap = 200,
    .decreeQuantityCap = 15,
    .incentiveQuantityCap = 24,
    .item113QuantityCap = 24,
};

// Any level other than medio takes the higher-level rules.
const HoursRules& hoursRules(HoursLevel level) {
    return level == HoursLevel::medio ? kSecondaryHours : kHigherHours;
}

// Returns the typed text, which is shown as is in the header and in the quantity columns.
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
    // With capOnHours, only the hours are compared to hourLimit; otherwise only the exact product
    // is compared to cap.
    h.capped = capOnHours ? hours >= hourLimit : h.exact >= cap;
    // For example, 10 secondary hours for 006 give 94, rounded through the field; 30 hours give
    // 282; and 40 hours for 084 give 293.2, which is at least 220, so the amount is 220.
    h.amount = h.capped ? whole(cap) : run.roundedFrom(field, h.exact);
    return h;
}

// The quantity column of 006, 084 and 113: the hours as typed, or the cap.
std::string cappedHoursText(double hours, int cap, const std::string& typed) {
    // The hours are compared to the whole-number cap: 24.5 higher-level hours for 084 show 24,
    // while 10 hours show the typed text.
    return hours >= cap ? wholeText(cap) : typed;
}

}  // namespace

// Sets 001, its line and the header now, but only stores the amounts, explanations and quantity
// texts of 006, 084 and 113 in the run; decreeLines appends their lines later, after seniority and
// zone.
void hoursPay(Run& run, HoursLevel level) {
    const HoursRules& rules = hoursRules(level);
    PayState& st = run.st;
    ReceiptHeader& header = run.out.header;
    const std::string& typed = hoursText(run, level);

    st.hours = run.number(rules.hoursField);
    HoursTimesPoints pay;
    pay.hours = st.hours;
    pay.pointsPerHour = rules.pointsPerHour;
    // 10 secondary hours make 647 points, and those points times kPointValue give 001.
    pay.points = st.hours * rules.pointsPerHour;
    pay.pointValue = kPointValue;
    pay.exact = pay.points * kPointValue;
    pay.amount = run.roundedFrom(rules.hoursField, pay.exact);
    st.imp001 = pay.amount;

    header.caption = "Cantidad de horas";
    header.codeOrHours = typed;
    header.points = doubleText(pay.points, run.sep);
    header.title = rules.headerCaption;
    header.positionPointsShown = false;

    st.cantidad = typed;
    run.explain(run.append("001", st.cantidad, rules.conceptText, st.imp001), pay);

    // 006: capped on the hours, no lower bound.
    run.hours06 = run.number(InputField::numhorascod06);
    const HoursCapped decree = hoursCapped(run, InputField::numhorascod06, run.hours06, rules.decreeRatePerHour,
                                           true, rules.decreeHourCap, rules.decreeCappedAmount);
    st.imp006 = decree.amount;
    run.explained006 = decree;
    run.quantity006 = cappedHoursText(run.hours06, rules.decreeQuantityCap, run.in.numhorascod06);

    // 084: nothing for no hours; capped on the product.
    run.hoursIncentive = run.number(InputField::numhorasincen);
    // Zero or negative hours give no 084 and leave explained084 untouched; decreeLines appends 084
    // only when its amount is positive.
    if (run.hoursIncentive <= 0) {
        st.imp084 = Money{};
    } else {
        const HoursCapped incentive = hoursCapped(run, InputField::numhorasincen, run.hoursIncentive,
                                                  rules.incentiveRatePerHour, false, 0, rules.incentiveCap);
        st.imp084 = incentive.amount;
        run.explained084 = incentive;
    }
    // The quantity text is set even when 084 is zero.
    run.quantity084 = cappedHoursText(run.hoursIncentive, rules.incentiveQuantityCap, run.in.numhorasincen);

    // 113: capped on the product, no lower bound.
    run.hours113 = run.number(InputField::numhorascod113);
    const HoursCapped item113 = hoursCapped(run, InputField::numhorascod113, run.hours113, rules.item113RatePerHour,
                                            false, 0, rules.item113Cap);
    st.imp113 = item113.amount;
    run.explained113 = item113;
    run.quantity113 = cappedHoursText(run.hours113, rules.item113QuantityCap, run.in.numhorascod113);
}

}  // namespace sueldara::items
