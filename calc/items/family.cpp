// Family allowances: children (1001) by the income test, disabled children
// (1002), large family (1003) and spouse (1010).

#include <array>
#include <cstdint>
#include <limits>

#include "bases.h"
#include "items.h"
#include "support.h"

namespace sueldara {

using namespace items_support;

namespace rules {

namespace {

// One bracket of the children's allowance, paying perChild for each child.
struct ChildRate {
    std::int64_t incomeUpTo;  // whole pesos, inclusive
    int perChild;
};
// The brackets must be ascending, since the first one that holds the income wins: an income of
// 2300 pays 102, 2300.01 pays 81, and anything above 3300 pays kChildRateAbove.
constexpr std::array<ChildRate, 2> kChildRates = {{
    {.incomeUpTo = 2300, .perChild = 102},
    {.incomeUpTo = 3300, .perChild = 81},
}};
constexpr int kChildRateAbove = 61;

constexpr int kLargeFamilyChildren = 3;
constexpr int kLargeFamilyAmount = 3;

}  // namespace

int perChildAllowance(Money income) {
    for (const ChildRate& rate : kChildRates) {
        if (income <= whole(rate.incomeUpTo)) return rate.perChild;
    }
    return kChildRateAbove;
}

// Uses the same bracket search as perChildAllowance and also records the limits around the chosen
// bracket. An income of 2800 passes 2300 (previousLimit) and stops at 3300 (bracketLimit) with 81,
// so 3 children give 243. Above every bracket, perChild stays 61, previousLimit is 3300 and
// bracketLimit is not set here.
ChildAllowance childAllowance(int children, const BaseSum& income) {
    ChildAllowance c;
    c.children = children;
    c.income = income;
    c.perChild = kChildRateAbove;
    std::int64_t previous = 0;
    for (const ChildRate& rate : kChildRates) {
        if (income.total <= whole(rate.incomeUpTo)) {
            c.perChild = rate.perChild;
            c.bracketLimit = rate.incomeUpTo;
            break;
        }
        previous = rate.incomeUpTo;
    }
    c.previousLimit = previous;
    // The count and the rate are multiplied in 64 bits before the result becomes whole pesos.
    c.amount = whole(static_cast<std::int64_t>(children) * c.perChild);
    return c;
}

// Both kinds of children count toward the threshold: 2 children plus 1 disabled child reach 3 and
// pay 3 pesos, while 2 in all pay nothing.
LargeFamily largeFamily(int children, int disabledChildren) {
    const int total = children + disabledChildren;
    return {.children = children,
            .disabledChildren = disabledChildren,
            .total = total,
            .threshold = kLargeFamilyChildren,
            .value = kLargeFamilyAmount,
            .amount = total >= kLargeFamilyChildren ? whole(kLargeFamilyAmount) : Money{}};
}

}  // namespace rules

namespace items {

namespace {

constexpr int kDisabledChildAmount = 400;
constexpr int kSpouseAmount = 15;
// 1002 is formed as a 16-bit whole number, and the large family's count of
// children as an 8-bit one: beyond them, the count of disabled children overflows.
constexpr int kLargestDisabledChildAmount = std::numeric_limits<std::int16_t>::max();
constexpr int kLargestFamily = std::numeric_limits<std::uint8_t>::max();

}  // namespace

// When the box is unticked, the count and 1001 are zeroed and no line is appended; largeFamily
// reads this count afterwards.
void childAllowance(Run& run) {
    PayState& st = run.st;
    if (!run.in.hijos) {
        st.childCount = 0;
        st.imp1001 = Money{};
        return;
    }
    st.childCount = run.uint8(InputField::cantidadhijos);
    // The per-child rate follows from the income test sum of bases::kChildIncome.
    const ChildAllowance c = rules::childAllowance(st.childCount, run.base(bases::kChildIncome));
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
    // The count is at most 255, so the product fits in an int; 81 children give 32400, while 82
    // give 32800 and throw.
    const int amount = st.disabledChildCount * kDisabledChildAmount;
    if (amount > kLargestDisabledChildAmount) throw InvalidEntry{InputField::cantidadhijosdisc, NumberError::overflow};
    st.imp1002 = whole(amount);
    run.explain(run.append("1002", wholeText(st.disabledChildCount), "Sal fam hijo diferenciado", st.imp1002),
                PerChild{.children = st.disabledChildCount, .perChild = kDisabledChildAmount, .amount = st.imp1002});
}

// Must run after childAllowance and disabledChildAllowance, since it reads the counts they set.
void largeFamily(Run& run) {
    PayState& st = run.st;
    const int total = st.childCount + st.disabledChildCount;
    // For example, 200 children and 100 disabled children (300 in all) throw, and the error is
    // charged to the disabled children's field.
    if (total > kLargestFamily) throw InvalidEntry{InputField::cantidadhijosdisc, NumberError::overflow};
    const LargeFamily f = rules::largeFamily(st.childCount, st.disabledChildCount);
    // imp1003 holds whole pesos, either 3 or 0, while the line shows f.amount as Money.
    st.imp1003 = f.amount > Money{} ? f.value : 0;
    if (st.imp1003 != 0) run.explain(run.append("1003", wholeText(total), "Familia numerosa", f.amount), f);
}

void spouseAllowance(Run& run) {
    PayState& st = run.st;
    if (run.in.conyuge) {
        // A flat 15 pesos is paid whenever the spouse box is ticked.
        st.imp1010 = whole(kSpouseAmount);
        run.explain(run.appendWithoutQuantity("1010", "Sal fam Cony", st.imp1010),
                    FixedAmount{.value = kSpouseAmount, .amount = st.imp1010});
    } else {
        st.imp1010 = Money{};
    }
}

}  // namespace items

}  // namespace sueldara
