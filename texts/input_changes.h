#pragma once
// What changed in the entered data between two calculations, named as the
// entry window names each control: "Antigüedad: Entre 5 y 7 años → Entre 7 y
// 10 años". A what-if comparison of two receipts says it beside their lines.

#include <string>
#include <vector>

#include "calc/pay_input.h"

namespace sueldara::texts {

struct EnteredData {
    PayInput input;
    SelectedPosition position;
};

// One sentence per entry that differs, in the entry window's order: the
// teacher, the category, the post and its points, the hours, seniority, zone,
// incentive, transport, absences, family and each deduction. Empty when the
// two are the same data.
std::vector<std::string> inputChanges(const EnteredData& before, const EnteredData& after);

}  // namespace sueldara::texts
