#pragma once
// Checking a paid receipt: the amounts printed on the paper receipt against the
// computed ones, line by line and total by total.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_input.h"
#include "calc/paid_receipt.h"
#include "calc/receipt.h"

namespace sueldara::batch {

// One amount of the paper receipt: a line's code ("001", "1010") or a total
// ("thaberes", "tdescuentos", "liquido"), in the order the request gives them.
struct PaidAmount {
    std::string key;
    Money amount;
};

// Whether a key of "pagado" names a code that the receipt may show on a line
// ("001", "1010"), or a total.
bool validPaidKey(std::string_view key);

// How many times a key of "pagado" may be given: as many as the receipt may
// show lines of that code (two for 052), once for a total, none for a key
// that is neither.
int paidKeyLimit(std::string_view key);

// An amount as a paper receipt prints it: "$ 2.249,46", "2249,46", "-12,5".
// Blanks, a leading "$" and the other separator grouping thousands (in groups
// of three digits) are allowed around the number read by the locale's rules.
Read<Money> readPaidAmount(std::string_view text, char decimalSeparator);

// Every computed line matched in order with the paid amounts of its code, the
// paid codes left over, then the totals that were paid: the engine's
// comparison of the receipt with the paper the request describes.
std::vector<PaidComparisonEntry> compareWithPaid(const Receipt& receipt, const std::vector<PaidAmount>& paid);

}  // namespace sueldara::batch
