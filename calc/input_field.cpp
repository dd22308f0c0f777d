#include "input_field.h"

#include <array>

namespace sueldara {

namespace {

struct FieldInfo {
    InputField field;
    std::string_view name;
    std::string_view label;
};

constexpr std::array<FieldInfo, 14> kFields = {{
    {InputField::punbas, "punbas", "Puntos básicos"},
    {InputField::jorcom, "jorcom", "Jorn. completa"},
    {InputField::proljor, "proljor", "Prol. de jornada"},
    {InputField::tardif, "tardif", "Tarea diferenc."},
    {InputField::compbas, "compbas", "Comp básico"},
    {InputField::numerohorasmed, "numerohorasmed", "Número de horas N. Medio"},
    {InputField::numerohorassup, "numerohorassup", "Número de horas N. Superior"},
    {InputField::numhorascod06, "numhorascod06", "Número de horas con código 06"},
    {InputField::numhorasincen, "numhorasincen", "Número de horas con incentivo"},
    {InputField::numhorascod113, "numhorascod113", "Número de horas con código 113"},
    {InputField::dinasist, "dinasist", "Cantidad de días"},
    {InputField::cantkm, "cantkm", "Cantidad de km semanales"},
    {InputField::cantidadhijos, "cantidadhijos", "Cantidad de hijos"},
    {InputField::cantidadhijosdisc, "cantidadhijosdisc", "Cantidad de hijos diferenciados"},
}};

const FieldInfo& info(InputField field) { return kFields[static_cast<std::size_t>(field)]; }

}  // namespace

std::string_view fieldName(InputField field) { return info(field).name; }
std::string_view fieldLabel(InputField field) { return info(field).label; }

std::string invalidEntryMessage(InputField field, NumberError error) {
    std::string message = "El valor de \"";
    message += fieldLabel(field);
    message += error == NumberError::typeMismatch
        ? "\" no es un número válido. Corríjalo y vuelva a calcular."
        : "\" está fuera del rango permitido. Corríjalo y vuelva a calcular.";
    return message;
}

}  // namespace sueldara
