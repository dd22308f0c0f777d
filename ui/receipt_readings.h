#pragma once
// What a screen reader hears of the receipt: one reading a line and a total,
// each a keyboard stop over the cells it reads, in the order of the receipt,
// the first one beginning with whose receipt it is.

#include <QString>

#include "calc/receipt.h"

namespace sueldara::ui {

// "001, 1, Asign. de la categoría, haberes $680,8652": a line's cells in their
// order, the amount named by its column; an empty quantity is left out.
QString lineReading(const PayLine& line, char decimalSeparator);

}  // namespace sueldara::ui
