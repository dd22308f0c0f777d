#include "texts/amount_text.h"

#include <cstdint>

namespace sueldara::texts {

namespace {

// "00" to "99": two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int digitCount(std::uint64_t n) {
    int count = 1;
    for (;;) {
        if (n < 10) return count;
        if (n < 100) return count + 1;
        if (n < 1000) return count + 2;
        if (n < 10000) return count + 3;
        n /= 10000;
        count += 4;
    }
}

}  // namespace

char* writeUnsignedText(char* p, std::uint64_t n) {
    const int count = digitCount(n);
    char* end = p + count;
    char* q = end;
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--q = kDigitPairs[pair + 1];
        *--q = kDigitPairs[pair];
    }
    if (n >= 10) {
        const auto pair = static_cast<std::size_t>(n) * 2;
        *--q = kDigitPairs[pair + 1];
        *--q = kDigitPairs[pair];
    } else {
        *--q = static_cast<char>('0' + n);
    }
    return end;
}

char* writeMoneyText(char* p, Money m, char decimalSeparator) {
    const bool negative = m.raw < 0;
    // Magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(m.raw) : static_cast<std::uint64_t>(m.raw);
    if (negative) *p++ = '-';
    p = writeUnsignedText(p, magnitude / 10000);
    const auto fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction == 0) return p;
    // Four digits written, trailing zeros then dropped.
    *p = decimalSeparator;
    const unsigned high = fraction / 100;
    const unsigned low = fraction % 100;
    p[1] = kDigitPairs[high * 2];
    p[2] = kDigitPairs[high * 2 + 1];
    p[3] = kDigitPairs[low * 2];
    p[4] = kDigitPairs[low * 2 + 1];
    if (low != 0) return p + (low % 10 != 0 ? 5 : 4);
    return p + (high % 10 != 0 ? 3 : 2);
}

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
    char buffer[kMaxMoneyText + 2];
    char* p = buffer;
    *p++ = '$';
    if (code != "001") *p++ = ' ';
    out.append(buffer, writeMoneyText(p, m, decimalSeparator));
}

std::string amountText(std::string_view code, Money m, char decimalSeparator) {
    std::string text;
    appendAmountText(text, code, m, decimalSeparator);
    return text;
}

void appendTotalAmountText(std::string& out, Money m, char decimalSeparator) {
    char buffer[kMaxMoneyText + 2] = {'$', ' '};
    out.append(buffer, writeMoneyText(buffer + 2, m, decimalSeparator));
}

std::string totalAmountText(Money m, char decimalSeparator) {
    std::string text;
    appendTotalAmountText(text, m, decimalSeparator);
    return text;
}

}  // namespace sueldara::texts
