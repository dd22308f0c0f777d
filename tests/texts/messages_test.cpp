// The messages the window and the batch tool give for a run without a receipt.

#include <gtest/gtest.h>

#include "texts/messages.h"

namespace sueldara::texts {
namespace {

// The message puts the field's label in quotes, then the clause for the error, "no es un número
// válido" for typeMismatch or "está fuera del rango permitido" for overflow, and ends with the
// same instruction to correct the value and calculate again.
TEST(Messages, InvalidEntryNamesTheFieldByItsLabel) {
    const struct {
        const char* name;
        InputField field;
        NumberError error;
        std::string_view message;
    } cases[] = {
        {"not a number", InputField::dinasist, NumberError::typeMismatch,
         "El valor de \"Cantidad de días\" no es un número válido. Corríjalo y vuelva a calcular."},
        {"out of range", InputField::cantidadhijos, NumberError::overflow,
         "El valor de \"Cantidad de hijos\" está fuera del rango permitido. Corríjalo y vuelva a calcular."},
        {"first field", InputField::punbas, NumberError::typeMismatch,
         "El valor de \"Puntos básicos\" no es un número válido. Corríjalo y vuelva a calcular."},
        {"last field", InputField::cantidadhijosdisc, NumberError::overflow,
         "El valor de \"Cantidad de hijos diferenciados\" está fuera del rango permitido. Corríjalo y vuelva a "
         "calcular."},
    };
    // The case name is traced so that a failure points to its own case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(invalidEntryMessage(c.field, c.error), c.message);
    }
}

// These labels differ from the ones the what-if comparison uses for the same entries: punbas is
// "Puntos básicos" here and "Puntaje del cargo" there. Each list is therefore checked on its own.
TEST(Messages, EveryFieldHasItsOwnLabel) {
    const struct {
        InputField field;
        std::string_view label;
    } cases[] = {
        {InputField::punbas, "Puntos básicos"},
        {InputField::jorcom, "Jorn. completa"},
        {InputField::proljor, "Prol. de jornada"},
        {InputField::tardif, "Tarea diferenc."},
        {InputField::compbas, "Comp básico"},
        {InputField::numerohorasmed, "Número de horas N. Medio"},
        {InputField::numerohorassup, "Número de horas N. Superior"},
        {InputField::numhorascod06, "Número de horas con código 06"},
        {InputField::numhorasincen, "Número de horas con incentivo"},
        {InputField::numhorascod113, "Número de horas con código 113"},
        {InputField::dinasist, "Cantidad de días"},
        {InputField::cantkm, "Cantidad de km semanales"},
        {InputField::cantidadhijos, "Cantidad de hijos"},
        {InputField::cantidadhijosdisc, "Cantidad de hijos diferenciados"},
    };
    for (const auto& c : cases) {
        // A failure is traced by fieldName of its field, so the entry is named even when its label
        // is wrong.
        SCOPED_TRACE(fieldName(c.field));
        EXPECT_EQ(fieldLabel(c.field), c.label);
    }
}

// The message is compared as a whole, with no field or error filled in.
TEST(Messages, NoCategory) { EXPECT_EQ(kNoCategoryMessage, "No seleccionaste cargo ni horas"); }

}  // namespace
}  // namespace sueldara::texts
