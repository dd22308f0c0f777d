#pragma once
// A paid receipt as read from a page: each value with where it was read and
// how sure the reading is, and whether the receipt's own sums agree.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/money.h"
#include "calc/paid_receipt.h"
#include "calc/receipt.h"

namespace sueldara::reading {

// A place on a page: the page (from 1) and a rectangle in pixels of the page
// as rendered at 300 dpi (a picture: its own pixels), from its top left.
struct Box {
    int page = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// A word of the page with its box and how sure the reading is (0 to 1; a
// PDF's own text is 1).
struct Word {
    std::string text;
    Box box;
    double confidence = 1.0;

    bool operator==(const Word&) const = default;
};

// An amount read from the page.
struct ReadValue {
    Money amount;
    std::string text;       // as printed: "$ 2.249,46"
    Box box;
    double confidence = 1.0;
    // It breaks one of the receipt's sums, or no sum checks it, or its reading
    // is unsure, or OCR read it beside a code no receipt shows (a sum cannot
    // tell a code read wrong).
    bool toConfirm = false;

    bool operator==(const ReadValue&) const = default;
};

struct ReadLine {
    std::string code;
    Box codeBox;
    AmountColumn column = AmountColumn::haberes;
    ReadValue value;

    bool operator==(const ReadLine&) const = default;
};

struct ReadReceipt {
    int page = 0;
    std::vector<ReadLine> lines;
    std::optional<ReadValue> totalHaberes;
    std::optional<ReadValue> totalDescuentos;
    std::optional<ReadValue> liquidoPagar;
    // The receipt's own sums: its earnings add up to its Total Haberes, its
    // deductions to its Total descuentos, and the two give its net. A reading
    // is accepted only when all three hold.
    bool sumsAgree = false;
    std::vector<std::string> problems;  // which sum fails, in Spanish

    bool empty() const { return lines.empty(); }
    PaidReceipt paidReceipt() const;
    bool operator==(const ReadReceipt&) const = default;
};

// An amount as paper prints it: "$ 2.249,46", "2 249,46", "-12,50". Paper
// shows two decimals, so the last separator before exactly two digits is the
// decimal mark whatever glyph it is; the other separators group thousands.
std::optional<Money> readPrintedAmount(std::string_view text);

// "$ 2.249,46": an amount in cents the way paper prints it.
std::string printedAmountText(Money amount);

// The receipt on a page from its positioned words: the code column at the
// left, a row's amount (its rightmost amount, which may sit a little lower
// than its code), the column it is in, and the totals by their captions. The
// order of the words does not matter. The sums are checked.
ReadReceipt receiptFromWords(std::span<const Word> words, int page);

// Below this confidence a value is marked for the user to confirm even when
// the sums agree: the OCR said it was unsure of a glyph.
inline constexpr double kUnsureReading = 0.5;

// Checks the receipt's sums, to the cent, and marks the values that break one
// (or that no total checks, or read unsure, or read by OCR beside a code no
// receipt shows) for the user to confirm.
void checkSums(ReadReceipt& receipt);

}  // namespace sueldara::reading
