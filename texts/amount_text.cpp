/*
 * Formats a Money value as text with the given decimal separator, either bare or behind a dollar
 * sign. Each string-returning function wraps an append variant, which writes into a stack buffer
 * and appends from the buffer's start to the end pointer writeMoneyText returns, so any prefix is
 * included.
 */
#include "texts/amount_text.h"

#include <cstdint>

namespace sueldara::texts {

void appendMoneyText(std::string& text, Money m, char decimalSeparator) {
    char buffer[kMaxMoneyText];
    text.append(buffer, writeMoneyText(buffer, m, decimalSeparator));
}

std::string moneyText(Money m, char decimalSeparator) {
    std::string text;
    appendMoneyText(text, m, decimalSeparator);
    return text;
}

void appendAmountText(std::string& out, std::string_view code, Money m, char decimalSeparator) {
    // The two extra bytes hold the dollar sign and the optional space.
    char buffer[kMaxMoneyText + 2];
    char* p = buffer;
    *p++ = '$';
    // Code "001" gets "$" directly before the amount; any other code gets "$ ".
    if (code != "001") *p++ = ' ';
    out.append(buffer, writeMoneyText(p, m, decimalSeparator));
}

std::string amountText(std::string_view code, Money m, char decimalSeparator) {
    std::string text;
    appendAmountText(text, code, m, decimalSeparator);
    return text;
}

void appendTotalAmountText(std::string& out, Money m, char decimalSeparator) {
    // Totals always get "$ ", whatever the code.
    char buffer[kMaxMoneyText + 2] = {'$', ' '};
    out.append(buffer, writeMoneyText(buffer + 2, m, decimalSeparator));
}

std::string totalAmountText(Money m, char decimalSeparator) {
    std::string text;
    appendTotalAmountText(text, m, decimalSeparator);
    return text;
}

}  // namespace sueldara::texts
