#pragma once
// The pay items, one small function each, called by the run in this order:
// the post's or the hours' pay, seniority and zone, the decree lines and the
// national incentive, productivity, absences, the contribution base, the
// minimum-pay top-up, transport, the family allowances, the deductions and the
// totals. The rules behind them are plain functions of their bases (namespace
// rules), so each can be checked on its own. One file per group of items
// (post_pay, hours_pay, supplements, productivity, family, deductions,
// totals) holds its rules, their tables and the lines they append; bases.h
// names every base once.
//
// Private to the engine: the other libraries use calculation.h.

#include "calc/explanation.h"
#include "run.h"

namespace sueldara {

// Thrown by a rule whose sum or rounded product leaves Money's range; the run
// charges it to the field that feeds the largest amount.
struct ArithmeticOverflow {};

namespace rules {

// 010 and 078: base × percent ÷ 100, rounded.
PercentOfBase percentOf(const BaseSum& base, int percent, std::string_view reason);
// 014, 188 and the deductions: rate × base, rounded.
RateOfBase rateOf(const BaseSum& base, double rate);

// The decree table's column for a post's basic and full-day points, and its cell.
int decreeColumn(int basicPoints, int fullDayPoints);
int decreeTableCell(int bracket, int column);
DecreeCell decreeSupplement(int bracket, int basicPoints, int fullDayPoints);
// 084 and 113 of a post.
FullDayStep nationalIncentive(int fullDayPoints, bool incentiveTicked);
FullDayStep item113(int fullDayPoints);

// 440: the share of 188 withheld for the days of absence; nothing withheld is 0.
AbsenceShare absenceShare(double days, Money imp188);
// 172: the top-up to the guaranteed net pay; amount 0 when none is due.
MinimumTopUp minimumTopUp(const BaseSum& X, Money contributionBase, Money imp006, Money imp014, Money imp078);
// 029 for the kilometres.
Transport transport(int km);
// The children's allowance per child for an income test sum, and 1001.
int perChildAllowance(Money income);
ChildAllowance childAllowance(int children, const BaseSum& income);
// 1003 for the counts of children and disabled children.
LargeFamily largeFamily(int children, int disabledChildren);

}  // namespace rules

namespace items {

// Post: lines 001, 002, 052, 016 and the header of the post.
void positionPay(Run& run);
// Post: the amounts of 006, 084 and 113 (no lines).
void positionDecreeAmounts(Run& run);

enum class HoursLevel { medio, superior };
// Hours: the header, line 001 and the amounts of 006, 084 and 113.
void hoursPay(Run& run, HoursLevel level);

// 010 and 078.
void seniorityAndZone(Run& run);
// 006, 014, 084, 113.
void decreeLines(Run& run);
// 188; the absence reduction; the contribution base; 172; 029.
void productivity(Run& run);
void absenceReduction(Run& run);
void contributionBase(Run& run);
void minimumTopUp(Run& run);
void transport(Run& run);
// 1001, 1002, 1003, 1010.
void childAllowance(Run& run);
void disabledChildAllowance(Run& run);
void largeFamily(Run& run);
void spouseAllowance(Run& run);
// 440 and the seven percentage deductions.
void absenceAdjustment(Run& run);
void deductions(Run& run);
// "Total Haberes", "Total descuentos" and "Liquido a pagar".
void totals(Run& run);

}  // namespace items

}  // namespace sueldara
