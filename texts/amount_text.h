#pragma once
// An amount as the receipt shows it, the same in the window, its print, the
// batch tool's text and JSON and any later page: "$ " and the money text, or
// "$" alone before it on the 001 lines (the post's basic pay has always been
// printed that way). A spreadsheet cell gets the bare money text instead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/money.h"

namespace sueldara::texts {

// "2205,9752", "25,2", "3", "0", "-12,5": no grouping, trailing fraction zeros
// dropped, the given decimal separator. What a spreadsheet cell and the
// explanations show.
std::string moneyText(Money m, char decimalSeparator);
void appendMoneyText(std::string& out, Money m, char decimalSeparator);

// The money text written at p, which has room for kMaxMoneyText characters;
// returns its end.
inline constexpr std::size_t kMaxMoneyText = 24;
char* writeMoneyText(char* p, Money m, char decimalSeparator);

// A whole number's digits at p, which has room for 20; returns their end.
char* writeUnsignedText(char* p, std::uint64_t n);

// The amount of the line with the given code: "$2205,9752" on 001, "$ 25,2432"
// on every other code.
std::string amountText(std::string_view code, Money m, char decimalSeparator);
void appendAmountText(std::string& out, std::string_view code, Money m, char decimalSeparator);

// The amount of a total, and of a paid amount shown beside a line: "$ 2678,5902".
std::string totalAmountText(Money m, char decimalSeparator);
void appendTotalAmountText(std::string& out, Money m, char decimalSeparator);

}  // namespace sueldara::texts
