// Deductions: the share of 188 withheld for absences (440) and the seven
// percentage deductions of the contribution base.

#include <array>

#include "bases.h"
#include "items.h"
#include "support.h"

namespace sueldara::items {

namespace {

// One row of the deductions table: box is the input tick that turns the deduction on, amount is
// the run-state field it writes, rate is the share of the base taken, and code, conceptText and
// quantity are the texts of its line.
struct Deduction {
    bool PayInput::*box;
    Money PayState::*amount;
    const char* code;
    const char* conceptText;
    double rate;
    const char* quantity;
    bool addsIncentive;  // union dues also apply to line 084
};

// The deductions are applied and their lines appended in this order; for a base of 10000, a ticked
// 502 comes to 0.16 × 10000 = 1600.
constexpr std::array<Deduction, 7> kDeductions = {{
    {.box = &PayInput::Iosper, .amount = &PayState::imp505, .code = "505", .conceptText = "IOSPER",
     .rate = 0.03, .quantity = "3 %", .addsIncentive = false},
    {.box = &PayInput::Osplad, .amount = &PayState::imp508, .code = "508", .conceptText = "OSPLAD",
     .rate = 0.03, .quantity = "3 %", .addsIncentive = false},
    {.box = &PayInput::APORTEJUB, .amount = &PayState::imp502, .code = "502", .conceptText = "Aporte Jub.",
     .rate = 0.16, .quantity = "16 %", .addsIncentive = false},
    {.box = &PayInput::Ley4035, .amount = &PayState::imp504, .code = "504", .conceptText = "Ley 4035",
     .rate = 0.006, .quantity = "0,6 %", .addsIncentive = false},
    {.box = &PayInput::ZELAN, .amount = &PayState::imp332, .code = "332", .conceptText = "ZELAN",
     .rate = 0.02, .quantity = "2 %", .addsIncentive = true},
    {.box = &PayInput::cajacomp, .amount = &PayState::imp512, .code = "512", .conceptText = "Caja Comp.",
     .rate = 0.045, .quantity = "4,5 %", .addsIncentive = false},
    {.box = &PayInput::Seguro3011, .amount = &PayState::imp510, .code = "510", .conceptText = "Seguro 3011",
     .rate = 0.02, .quantity = "2 %", .addsIncentive = false},
}};

}  // namespace

// Needs absenceReduction to have set imp440 and explained440 earlier; when nothing is withheld, no
// line is appended.
void absenceAdjustment(Run& run) {
    if (run.st.imp440 > Money{}) {
        run.explain(
            run.append("440", run.in.dinasist, "Reajuste cod. 188", run.st.imp440, AmountColumn::descuentos),
            run.explained440);
    }
}

void deductions(Run& run) {
    PayState& st = run.st;
    for (const Deduction& d : kDeductions) {
        // An unticked box sets its amount to zero and appends no line.
        if (!(run.in.*d.box)) {
            st.*d.amount = Money{};
            continue;
        }
        RateOfBase r;
        if (d.addsIncentive) {
            // This only checks that the base plus the extra fits in Money, throwing otherwise; the
            // sum itself is not kept.
            run.sum({st.contributionBase, st.*bases::kUnionDuesExtra.amount});  // overflow check
            // This is a copy, so the shared contributionTerms stay unchanged for the deductions
            // that follow.
            BaseSum withIncentive = run.contributionTerms;
            withIncentive.add(bases::kUnionDuesExtra.code, st.*bases::kUnionDuesExtra.amount);
            r = rules::rateOf(withIncentive, d.rate);
        } else {
            r = rules::rateOf(run.contributionTerms, d.rate);
        }
        st.*d.amount = r.amount;
        run.explain(run.append(d.code, d.quantity, d.conceptText, st.*d.amount, AmountColumn::descuentos), r);
    }
}

}  // namespace sueldara::items
