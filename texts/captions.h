#pragma once
// The receipt's captions besides the totals' (texts/totals.h), the same in the
// window, its copy and the batch tool's text.

#include <string_view>

namespace sueldara::texts {

// Before the teacher's name.
inline constexpr std::string_view kTeacherCaption = "Recibo de sueldos de:";
// Beside the post's basic points, or the points of the hours.
inline constexpr std::string_view kPointsCaption = "Puntaje";

// The columns of the receipt's lines, in their order.
inline constexpr std::string_view kCodeCaption = "Código";
inline constexpr std::string_view kQuantityCaption = "Cantidad";
inline constexpr std::string_view kConceptCaption = "Concepto";
inline constexpr std::string_view kHaberesCaption = "Haberes";
inline constexpr std::string_view kDescuentosCaption = "Descuentos";

}  // namespace sueldara::texts
