#pragma once
// Random requests over the whole range of the entry window: every category,
// hours and points at and around each item's limits, negative and decimal
// texts, every check box, both decimal separators. Shared by the tests that
// check a property of every receipt (explanations, the batch tool's totals).

#include <random>
#include <string>

#include "calc/pay_input.h"
#include "receipt_fixture.h"
#include "calc/seniority.h"

namespace sueldara::test {

struct RandomRequest {
    PayInput input;
    SelectedPosition position;
    char decimalSeparator = ',';
    std::string basicPoints;  // the post's basic points, to name a failing request
};

inline std::string randomText(std::mt19937& g, std::initializer_list<const char*> choices) {
    std::uniform_int_distribution<std::size_t> pick(0, choices.size() - 1);
    return *(choices.begin() + pick(g));
}

inline RandomRequest randomRequest(std::mt19937& g) {
    std::uniform_int_distribution<int> points(-50, 3500), coin(0, 1), bracket(0, 12), zone(-1, 4), mode(0, 2);
    RandomRequest r;
    PayInput& in = r.input;
    const int m = mode(g);
    in.cargo = m == 0;
    in.horasmedio = m == 1;
    in.horassup = m == 2;
    in.numerohorasmed = randomText(g, {"0", "12", "12,5", "30", "44", "-3", "7,25"});
    in.numerohorassup = randomText(g, {"0", "8", "15", "20,5", "40"});
    in.numhorascod06 = randomText(g, {"0", "14", "15", "29,9", "30", "45", "-2"});
    in.numhorasincen = randomText(g, {"0", "24", "25", "30", "31", "-1"});
    in.numhorascod113 = randomText(g, {"0", "-2", "24", "25", "30", "31"});
    applySeniorityBracket(in, bracket(g));
    in.zona = zone(g);
    in.opincentivo = coin(g);
    in.transporte = coin(g);
    in.cantkm = randomText(g, {"0", "100", "300", "301", "-40", "1000"});
    in.dinasist = randomText(g, {"0", "1", "2", "3", "4", "1,5", "3,5", "-1"});
    in.hijos = coin(g);
    in.cantidadhijos = randomText(g, {"0", "1", "2", "5", "255"});
    in.hijosdisc = coin(g);
    in.cantidadhijosdisc = randomText(g, {"0", "1", "3", "81"});
    in.conyuge = coin(g);
    in.Iosper = coin(g);
    in.Osplad = coin(g);
    in.APORTEJUB = coin(g);
    in.Ley4035 = coin(g);
    in.ZELAN = coin(g);
    in.cajacomp = coin(g);
    in.Seguro3011 = coin(g);
    r.basicPoints = std::to_string(points(g));
    r.position =
        post("1", r.basicPoints, "x", randomText(g, {"0", "170", "36,5", "-10"}), randomText(g, {"0", "600", "1"}),
             randomText(g, {"0", "155", "599", "600", "619", "620", "-3"}), randomText(g, {"0", "150", "-1"}));
    r.decimalSeparator = coin(g) ? ',' : '.';
    return r;
}

}  // namespace sueldara::test
