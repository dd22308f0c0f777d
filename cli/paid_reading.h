#pragma once
// A paid receipt read from a PDF or a picture, written as JSON for the batch
// tool: one object a receipt (a school's PDF holds one receipt a page), with
// the "pagado" object a request takes, whether the receipt's own sums agree,
// where each value was read and how sure the reading is, and the points its
// post pay lines imply.

#include <string>

#include "reading/paid_file.h"

namespace sueldara::batch {

// Appends one line of JSON for each receipt of the file. Amounts are money
// texts with the given decimal separator, as a request's "pagado" reads them.
void writePaidReading(std::string& out, const reading::FileReading& file, char decimalSeparator);

}  // namespace sueldara::batch
