#pragma once
// A catalogue row as the post the calculation reads: the selection dialog and
// the batch tool both take a post this way.

#include <optional>
#include <string_view>

#include "calc/pay_input.h"
#include "catalogue/position_catalogue.h"

namespace sueldara {

// The post of a row, as choosing it in the selection dialog leaves the dialog:
// its code, its basic points (also the editable basic points) and its name, and
// its four editable point values.
SelectedPosition selectedPositionOf(const Position& row);

// The post of a three-digit catalogue code; nothing when no row has it.
std::optional<SelectedPosition> selectedPositionForCode(std::string_view code);

}  // namespace sueldara
