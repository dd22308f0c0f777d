#pragma once
// How each line and total of the receipt was computed, as the receipt window
// tells it: in the cells' tooltips and descriptions, in the frame's context
// menu ("¿Cómo se calculó esta línea?", "Copiar el recibo", "Guardar como
// PDF…") and in the explanation box that stays open beside the window.

#include <QString>

#include "calc/receipt.h"

namespace sueldara::ui {

// The explanation of a line (0 to lineCount - 1) or of a total (-1 Total
// Haberes, -2 Total descuentos, -3 Liquido a pagar); empty for anything else.
QString explanationOf(const Receipt& receipt, int line);

// "010 Antigüedad", "Total Haberes": what the explanation box is about.
QString subjectOf(const Receipt& receipt, int line);

}  // namespace sueldara::ui
