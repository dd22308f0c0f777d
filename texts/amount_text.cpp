#include "amount_text.h"

namespace sueldara::texts {

void appendAmountText(std::string& out, std::string_view code, Money m, char decimalSeparator) {
    out += code == "001" ? "$" : "$ ";
    appendMoneyText(out, m, decimalSeparator);
}

std::string amountText(std::string_view code, Money m, char decimalSeparator) {
    std::string text;
    appendAmountText(text, code, m, decimalSeparator);
    return text;
}

void appendTotalAmountText(std::string& out, Money m, char decimalSeparator) {
    out += "$ ";
    appendMoneyText(out, m, decimalSeparator);
}

std::string totalAmountText(Money m, char decimalSeparator) {
    std::string text;
    appendTotalAmountText(text, m, decimalSeparator);
    return text;
}

}  // namespace sueldara::texts
