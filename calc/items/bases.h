#pragma once
// The bases of the pay items, each named once: which lines' amounts add up to
// it, in the order its explanation lists them. The item that uses a base, its
// explanation and the income test all read the same table.

#include <array>
#include <cstddef>

#include "run.h"

namespace sueldara::bases {

template <std::size_t N, std::size_t M>
constexpr std::array<BaseTerm, N + M> join(const std::array<BaseTerm, N>& a, const std::array<BaseTerm, M>& b) {
    std::array<BaseTerm, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// The post's or the hours' pay: base of seniority (010) and zone (078).
inline constexpr std::array<BaseTerm, 4> kPay = {{
    {.code = "001", .amount = &PayState::imp001},
    {.code = "002", .amount = &PayState::imp002},
    {.code = "016", .amount = &PayState::imp016},
    {.code = "052", .amount = &PayState::imp052},
}};

// The decree supplement: base of its productivity (014).
inline constexpr std::array<BaseTerm, 1> kDecree = {{
    {.code = "006", .amount = &PayState::imp006},
}};

// The productivity plus (188): the pay with seniority and zone.
inline constexpr auto kProductivity = join(kPay, std::array<BaseTerm, 2>{{
                                                     {.code = "010", .amount = &PayState::imp010},
                                                     {.code = "078", .amount = &PayState::imp078},
                                                 }});

// The contribution base: the pay, zone, seniority, the decree lines and 188,
// less the share of 188 withheld for absences (440). The percentage
// deductions are rates of it.
inline constexpr auto kContribution = join(kPay, std::array<BaseTerm, 6>{{
                                                     {.code = "078", .amount = &PayState::imp078},
                                                     {.code = "010", .amount = &PayState::imp010},
                                                     {.code = "006", .amount = &PayState::imp006},
                                                     {.code = "014", .amount = &PayState::imp014},
                                                     {.code = "188", .amount = &PayState::imp188},
                                                     {.code = "440", .amount = &PayState::imp440, .subtracted = true},
                                                 }});

// Union dues (332) also apply to the national incentive.
inline constexpr BaseTerm kUnionDuesExtra = {.code = "084", .amount = &PayState::imp084};

// X of the minimum-pay top-up (172): the pay before contributions, without
// zone, the decree lines or absences.
inline constexpr std::array<BaseTerm, 8> kMinimumTopUpX = {{
    {.code = "001", .amount = &PayState::imp001},
    {.code = "002", .amount = &PayState::imp002},
    {.code = "010", .amount = &PayState::imp010},
    {.code = "016", .amount = &PayState::imp016},
    {.code = "052", .amount = &PayState::imp052},
    {.code = "188", .amount = &PayState::imp188},
    {.code = "084", .amount = &PayState::imp084},
    {.code = "113", .amount = &PayState::imp113},
}};

// The children's allowance income test: the full productivity plus and the
// top-up, not transport.
inline constexpr std::array<BaseTerm, 12> kChildIncome = {{
    {.code = "001", .amount = &PayState::imp001},
    {.code = "002", .amount = &PayState::imp002},
    {.code = "006", .amount = &PayState::imp006},
    {.code = "014", .amount = &PayState::imp014},
    {.code = "052", .amount = &PayState::imp052},
    {.code = "016", .amount = &PayState::imp016},
    {.code = "010", .amount = &PayState::imp010},
    {.code = "188", .amount = &PayState::imp188},
    {.code = "172", .amount = &PayState::imp172},
    {.code = "078", .amount = &PayState::imp078},
    {.code = "084", .amount = &PayState::imp084},
    {.code = "113", .amount = &PayState::imp113},
}};

// "Total Haberes": every earning.
inline constexpr std::array<BaseTerm, 17> kHaberes = {{
    {.code = "001", .amount = &PayState::imp001},
    {.code = "002", .amount = &PayState::imp002},
    {.code = "052", .amount = &PayState::imp052},
    {.code = "016", .amount = &PayState::imp016},
    {.code = "010", .amount = &PayState::imp010},
    {.code = "078", .amount = &PayState::imp078},
    {.code = "006", .amount = &PayState::imp006},
    {.code = "014", .amount = &PayState::imp014},
    {.code = "084", .amount = &PayState::imp084},
    {.code = "113", .amount = &PayState::imp113},
    {.code = "188", .amount = &PayState::imp188},
    {.code = "172", .amount = &PayState::imp172},
    {.code = "029", .amount = &PayState::imp029},
    {.code = "1001", .amount = &PayState::imp1001},
    {.code = "1002", .amount = &PayState::imp1002},
    {.code = "1003", .wholePesos = &PayState::imp1003},
    {.code = "1010", .amount = &PayState::imp1010},
}};

// "Total descuentos": every deduction.
inline constexpr std::array<BaseTerm, 8> kDescuentos = {{
    {.code = "440", .amount = &PayState::imp440},
    {.code = "505", .amount = &PayState::imp505},
    {.code = "508", .amount = &PayState::imp508},
    {.code = "502", .amount = &PayState::imp502},
    {.code = "504", .amount = &PayState::imp504},
    {.code = "332", .amount = &PayState::imp332},
    {.code = "512", .amount = &PayState::imp512},
    {.code = "510", .amount = &PayState::imp510},
}};

// A base keeps at most kMaxTerms terms; union dues add one to the contribution base.
static_assert(kHaberes.size() <= BaseSum::kMaxTerms);
static_assert(kChildIncome.size() <= BaseSum::kMaxTerms);
static_assert(kContribution.size() + 1 <= BaseSum::kMaxTerms);

}  // namespace sueldara::bases
