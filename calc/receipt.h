#pragma once
// The receipt a calculation returns: the header that describes the post or the
// hours, the lines in order with their Money amounts and how each was computed,
// the three totals, the teacher's name and the date. The receipt window, the
// batch tool and the tests each present it; nobody reads amounts back out of
// display texts.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "explanation.h"
#include "money.h"
#include "receipt_sheet.h"

namespace sueldara {

struct ReceiptHeader {
    std::string_view Label11;  // "Código del cargo" or "Cantidad de horas"
    std::string numcargo;      // the post's code, or the hours as typed
    std::string punbasicos;    // the post's basic points, or the points of the hours
    std::string carsel;        // the post's name, or the title of the hours level
    bool positionPointsShown = false;
};

struct PayLine {
    std::string_view code;                // "001", "052", "1010" ...
    std::optional<std::string> quantity;  // none on 1010 only
    std::string_view conceptText;
    AmountColumn column = AmountColumn::haberes;
    Money amount;
    Explanation explanation;
};

struct Receipt {
    // The item set appends at most 26 lines (18 earnings, 8 deductions).
    static constexpr int kMaxLines = kSheetRows - 1;

    ReceiptHeader header;
    std::array<PayLine, kMaxLines> lineSlots;
    int lineCount = 0;

    Money totalHaberes;
    Money totalDescuentos;
    Money liquidoPagar;
    ColumnTotal haberesExplanation;
    ColumnTotal descuentosExplanation;
    NetPay liquidoExplanation;

    std::string docente;
    std::string dateTime;
    char decimalSeparator = ',';

    std::span<const PayLine> lines() const {
        return {lineSlots.data(), static_cast<std::size_t>(lineCount)};
    }
};

// Writes a receipt onto the window's sheet: clears it, appends every line,
// sets the header, places and writes the totals, the name and the date. The
// point texts of the header (proljor, jorcom, tardif, compbas) are the
// selection dialog's and stay as they are.
void fillSheet(const Receipt& receipt, ReceiptSheet& sheet);

}  // namespace sueldara
