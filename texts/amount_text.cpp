#include "texts/amount_text.h"

#include <cstdint>

namespace sueldara::texts {

void appendMoneyText(std::string& text, Money m, char decimalSeparator) {
    const bool negative = m.raw < 0;
    // Magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(m.raw) : static_cast<std::uint64_t>(m.raw);
    std::uint64_t whole = magnitude / 10000;
    std::uint64_t fraction = magnitude % 10000;

    // Written backwards into a buffer, then appended at once.
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    if (fraction != 0) {
        int len = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --len;
        }
        for (int i = 0; i < len; ++i) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = decimalSeparator;
    }
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    text.append(p, static_cast<std::size_t>(end - p));
}

std::string moneyText(Money m, char decimalSeparator) {
    std::string text;
    appendMoneyText(text, m, decimalSeparator);
    return text;
}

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
