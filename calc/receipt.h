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

#include "calc/explanation.h"
#include "calc/money.h"

namespace sueldara {

// The column a line's amount belongs to.
enum class AmountColumn { haberes, descuentos };

struct ReceiptHeader {
    std::string_view caption;  // "Código del cargo" or "Cantidad de horas"
    std::string codeOrHours;   // the post's code, or the hours as typed
    std::string points;        // the post's basic points in the catalogue, or the points of the hours
    std::string punbas;        // the basic points this run paid, as given (the catalogue's unless typed over)
    std::string title;         // the post's name, or the title of the hours level
    bool positionPointsShown = false;
    // The post's point values as this run read them ("Prol jorn", "Jorn Comp",
    // "Tarea dif", "Ptos. Comp Básico"), in the texts they were given.
    std::string proljor;
    std::string jorcom;
    std::string tardif;
    std::string compbas;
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
    static constexpr int kMaxLines = 26;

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


}  // namespace sueldara
