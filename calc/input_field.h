#pragma once
// The numeric fields a calculation reads, their control names and labels, and
// the message that tells the user which one holds an invalid entry.

#include <string>
#include <string_view>

#include "number_input.h"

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

// The control's name ("cantkm") and the label the user sees beside it
// ("Cantidad de km semanales").
std::string_view fieldName(InputField field);
std::string_view fieldLabel(InputField field);

// A clear Spanish sentence for an invalid entry, naming the field by its label.
std::string invalidEntryMessage(InputField field, NumberError error);

}  // namespace sueldara
