/*
 * Gives each InputField its on-screen label from a table indexed by the enum's value. It also
 * builds the invalid-entry sentence around that label.
 */
#include "texts/messages.h"

#include <array>

namespace sueldara::texts {

namespace {

// By InputField, in its order.
constexpr std::array<std::string_view, 14> kFieldLabels = {
    "Puntos básicos",
    "Jorn. completa",
    "Prol. de jornada",
    "Tarea diferenc.",
    "Comp básico",
    "Número de horas N. Medio",
    "Número de horas N. Superior",
    "Número de horas con código 06",
    "Número de horas con incentivo",
    "Número de horas con código 113",
    "Cantidad de días",
    "Cantidad de km semanales",
    "Cantidad de hijos",
    "Cantidad de hijos diferenciados",
};
// The table needs one label for each field up to cantidadhijosdisc, the last one. A field added
// without a label stops the build here.
static_assert(static_cast<std::size_t>(InputField::cantidadhijosdisc) + 1 == kFieldLabels.size());

}  // namespace

// The index is not checked at run time; the assertion above keeps declared fields within the
// table.
std::string_view fieldLabel(InputField field) { return kFieldLabels[static_cast<std::size_t>(field)]; }

std::string invalidEntryMessage(InputField field, NumberError error) {
    std::string message = "El valor de \"";
    message += fieldLabel(field);
    // Any error other than typeMismatch is reported as out of range.
    message += error == NumberError::typeMismatch
        ? "\" no es un número válido. Corríjalo y vuelva a calcular."
        : "\" está fuera del rango permitido. Corríjalo y vuelva a calcular.";
    return message;
}

}  // namespace sueldara::texts
