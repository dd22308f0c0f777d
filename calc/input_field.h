#pragma once
// The numeric fields a calculation reads and their control names (their labels
// and the invalid entry message are texts/messages.h).

#include <string>
#include <string_view>

#include "calc/number_input.h"

namespace sueldara {

// In the order a run may read them.
enum class InputField {
    punbas,
    jorcom,
    proljor,
    tardif,
    compbas,
    numerohorasmed,
    numerohorassup,
    numhorascod06,
    numhorasincen,
    numhorascod113,
    dinasist,
    cantkm,
    cantidadhijos,
    cantidadhijosdisc,
};

// The control's name ("cantkm"), which the batch tool's requests use too.
std::string_view fieldName(InputField field);

}  // namespace sueldara
