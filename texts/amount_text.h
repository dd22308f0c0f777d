#pragma once
// An amount as the receipt shows it, the same in the window, its print, the
// batch tool's text and JSON and any later page: "$ " and the money text, or
// "$" alone before it on the 001 lines (the post's basic pay has always been
// printed that way). A spreadsheet cell gets the bare money text instead.

#include <cstddef>
#include <cstdint>
#include <cstring>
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
inline char* writeMoneyText(char* p, Money m, char decimalSeparator);

// A whole number's digits at p, which has room for 20; returns their end.
inline char* writeUnsignedText(char* p, std::uint64_t n);

// A text copied to p, which has room for it; returns its end. Short texts,
// the most of a result's pieces, are copied in place, without a call.
inline char* copyText(char* p, std::string_view text);

// The money text as writeMoneyText writes it, recalled when this thread wrote
// the same amount lately: a receipt's explanations name its lines' amounts
// again and again. p has room for kMaxMoneyText characters, all of which may
// be written over.
inline char* writeRecalledMoneyText(char* p, Money m, char decimalSeparator);

// The amount of the line with the given code: "$2205,9752" on 001, "$ 25,2432"
// on every other code.
std::string amountText(std::string_view code, Money m, char decimalSeparator);
void appendAmountText(std::string& out, std::string_view code, Money m, char decimalSeparator);

// The amount of a total, and of a paid amount shown beside a line: "$ 2678,5902".
std::string totalAmountText(Money m, char decimalSeparator);
void appendTotalAmountText(std::string& out, Money m, char decimalSeparator);

namespace amount_text_detail {

// "00" to "99": two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline int digitCount(std::uint64_t n) {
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

}  // namespace amount_text_detail

// Written here, where the writers of results can take them in: a receipt
// writes some hundred amounts.
inline char* writeUnsignedText(char* p, std::uint64_t n) {
    using namespace amount_text_detail;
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

inline char* writeMoneyText(char* p, Money m, char decimalSeparator) {
    using namespace amount_text_detail;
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

inline char* copyText(char* p, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    // Two pieces of a fixed length, overlapping when the text is shorter than
    // both: never a byte read or written outside the text and its room.
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) p[i] = from[i];
    } else if (n < 8) {
        std::memcpy(p, from, 4);
        std::memcpy(p + n - 4, from + n - 4, 4);
    } else if (n <= 16) {
        std::memcpy(p, from, 8);
        std::memcpy(p + n - 8, from + n - 8, 8);
    } else if (n <= 32) {
        std::memcpy(p, from, 16);
        std::memcpy(p + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(p, from, n);
    }
    return p + n;
}

inline char* writeRecalledMoneyText(char* p, Money m, char decimalSeparator) {
    struct Slot {
        std::int64_t raw = 0;
        char separator = 0;  // none yet
        std::uint8_t length = 0;
        char text[kMaxMoneyText];
    };
    thread_local Slot recent[64];
    Slot& slot = recent[(static_cast<std::uint64_t>(m.raw) * 0x9E3779B97F4A7C15u) >> 58];
    if (slot.raw != m.raw || slot.separator != decimalSeparator) {
        slot.length = static_cast<std::uint8_t>(writeMoneyText(slot.text, m, decimalSeparator) - slot.text);
        slot.raw = m.raw;
        slot.separator = decimalSeparator;
    }
    std::memcpy(p, slot.text, kMaxMoneyText);
    return p + slot.length;
}

}  // namespace sueldara::texts
