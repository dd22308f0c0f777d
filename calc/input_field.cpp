/*
 * Gives each InputField its control name by indexing a table kept in the enum's order. The
 * static_assert ties the table's size to the last enumerator, so a field added without a name does
 * not compile.
 */
#include "calc/input_field.h"

#include <array>

namespace sueldara {

namespace {

// By InputField, in its order.
constexpr std::array<std::string_view, 14> kFieldNames = {
    "punbas",
    "jorcom",
    "proljor",
    "tardif",
    "compbas",
    "numerohorasmed",
    "numerohorassup",
    "numhorascod06",
    "numhorasincen",
    "numhorascod113",
    "dinasist",
    "cantkm",
    "cantidadhijos",
    "cantidadhijosdisc",
};
static_assert(static_cast<std::size_t>(InputField::cantidadhijosdisc) + 1 == kFieldNames.size());

}  // namespace

std::string_view fieldName(InputField field) { return kFieldNames[static_cast<std::size_t>(field)]; }

}  // namespace sueldara
