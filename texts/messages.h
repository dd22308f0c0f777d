#pragma once
// The messages every front end gives the user about a run that did not give a
// receipt: the window's dialogs, the batch tool's error rows and any later page
// say the same words.

#include <string>
#include <string_view>

#include "calc/input_field.h"
#include "calc/number_input.h"

namespace sueldara::texts {

// Neither a post nor hours were chosen.
inline constexpr std::string_view kNoCategoryMessage = "No seleccionaste cargo ni horas";

// The label the user sees beside the field ("Cantidad de km semanales").
std::string_view fieldLabel(InputField field);

// A clear Spanish sentence for an invalid entry, naming the field by its label.
std::string invalidEntryMessage(InputField field, NumberError error);

}  // namespace sueldara::texts
