/*
 * Parses typed numbers written with the user's decimal separator into 16-bit, 8-bit, Money or
 * double values, and formats doubles and whole numbers back to text. parseDecimal only splits the
 * text into sign, whole digits and fraction digits; the integer and Money readers then round those
 * digits exactly in decimal through roundsUp, while readDouble rebuilds a full-stop string for
 * float_text::parse. Malformed text fails with typeMismatch, and a value outside the target's
 * range fails with overflow.
 */
#include "calc/number_input.h"

#include "calc/float_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace sueldara {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A typed number split into its parts, as written.
struct Decimal {
    bool negative = false;
    std::string_view whole;     // integer digits, leading zeros removed
    std::string_view fraction;  // fraction digits as typed
};

// Accepts blanks, one optional sign, digits, an optional separator with digits, then trailing
// blanks; anything left over fails. With ',' as separator, "-,5" gives an empty whole and fraction
// "5", while "," or "-" alone fails because both digit runs are empty.
bool parseDecimal(std::string_view text, char sep, Decimal& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < n && isDigit(text[i])) ++i;
    std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < n && text[i] == sep) {
        ++i;
        const std::size_t fracStart = i;
        while (i < n && isDigit(text[i])) ++i;
        fraction = text.substr(fracStart, i - fracStart);
    }
    if (whole.empty() && fraction.empty()) return false;
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) return false;
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    out.whole = whole;
    out.fraction = fraction;
    return true;
}

// Whether the digits after the rounding position round the kept value up,
// halves to even.
bool roundsUp(std::string_view dropped, bool keptIsOdd) {
    // Only the first dropped digit and whether any later one is non-zero matter: "4999" never
    // rounds up, "6" always does, "50001" always does.
    if (dropped.empty() || dropped.front() < '5') return false;
    if (dropped.front() > '5') return true;
    for (std::size_t k = 1; k < dropped.size(); ++k) {
        if (dropped[k] != '0') return true;
    }
    // Exactly half: go to the even neighbour, so an odd kept value rounds up and an even one
    // stays.
    return keptIsOdd;
}

// Has no overflow check; its callers limit the digit count first (at most 18 whole digits, or 15
// for Money), which keeps the value within 64 bits.
std::uint64_t digitsValue(std::string_view digits) {
    std::uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
    return v;
}

// The number rounded to a whole number, within [low, high].
Read<std::int64_t> readRoundedWhole(std::string_view text, char sep, std::int64_t low, std::int64_t high) {
    Decimal d;
    if (!parseDecimal(text, sep, d)) return Read<std::int64_t>::failure(NumberError::typeMismatch);
    // Eighteen digits stay below 10^18, so even after rounding up the magnitude fits in int64
    // before the range check.
    if (d.whole.size() > 18) return Read<std::int64_t>::failure(NumberError::overflow);
    std::uint64_t magnitude = digitsValue(d.whole);
    // The parity of the whole part decides a half: "2,5" reads 2, "3,5" reads 4, "-2,5" reads -2.
    if (roundsUp(d.fraction, magnitude % 2 == 1)) ++magnitude;
    const std::int64_t value =
        d.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < low || value > high) return Read<std::int64_t>::failure(NumberError::overflow);
    return Read<std::int64_t>::success(value);
}

}  // namespace

Read<std::int16_t> readInt16(std::string_view text, char decimalSeparator) {
    const auto r = readRoundedWhole(text, decimalSeparator, std::numeric_limits<std::int16_t>::min(),
                                    std::numeric_limits<std::int16_t>::max());
    if (!r) return Read<std::int16_t>::failure(r.error);
    // The range check in readRoundedWhole guarantees the value fits in int16.
    return Read<std::int16_t>::success(static_cast<std::int16_t>(r.value));
}

Read<std::uint8_t> readUint8(std::string_view text, char decimalSeparator) {
    // Example: "255,5" rounds to 256 (255 is odd) and fails with overflow; "-0,4" rounds to 0 and
    // is accepted.
    const auto r = readRoundedWhole(text, decimalSeparator, 0, 255);
    if (!r) return Read<std::uint8_t>::failure(r.error);
    return Read<std::uint8_t>::success(static_cast<std::uint8_t>(r.value));
}

Read<Money> readMoney(std::string_view text, char decimalSeparator) {
    Decimal d;
    if (!parseDecimal(text, decimalSeparator, d)) return Read<Money>::failure(NumberError::typeMismatch);
    // Money holds at most 922337203685477.5807: fifteen whole digits.
    if (d.whole.size() > 15) return Read<Money>::failure(NumberError::overflow);
    const std::string_view kept = d.fraction.substr(0, std::min<std::size_t>(4, d.fraction.size()));
    // Fifteen digits times 10000 stays below 10^19, under 2^64, so adding the fraction and one
    // more for rounding cannot wrap.
    std::uint64_t magnitude = digitsValue(d.whole) * 10000;
    std::uint64_t frac = digitsValue(kept);
    // Short fractions are padded to four digits: "1,5" gives frac 5, scaled to 5000, so raw is
    // 15000.
    for (std::size_t k = kept.size(); k < 4; ++k) frac *= 10;
    magnitude += frac;
    const std::string_view dropped = d.fraction.size() > 4 ? d.fraction.substr(4) : std::string_view{};
    // The parity of the full raw count decides a half: "0,00005" gives raw 0 (even), while
    // "0,00015" keeps 1 and rounds to raw 2.
    if (roundsUp(dropped, magnitude % 2 == 1)) ++magnitude;
    // The negative side allows one more raw unit, because -2^63 is Money's lowest value.
    const std::uint64_t limit = d.negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) return Read<Money>::failure(NumberError::overflow);
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the lowest int64 without
    // signed overflow.
    const std::int64_t raw = d.negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                                        : static_cast<std::int64_t>(magnitude);
    return Read<Money>::success(Money::fromRaw(raw));
}

Read<double> readDouble(std::string_view text, char decimalSeparator) {
    Decimal d;
    if (!parseDecimal(text, decimalSeparator, d)) return Read<double>::failure(NumberError::typeMismatch);
    // Rewritten with a full stop for the locale-independent reader.
    std::string plain;
    plain.reserve(d.whole.size() + d.fraction.size() + 3);
    if (d.negative) plain.push_back('-');
    // A bare fraction such as ",5" becomes "0.5", so the text always starts with a digit.
    if (d.whole.empty()) plain.push_back('0');
    plain.append(d.whole);
    if (!d.fraction.empty()) {
        plain.push_back('.');
        plain.append(d.fraction);
    }
    double value = 0;
    const auto [end, ec] = float_text::parse(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double; a magnitude too small for one reads as zero.
        if (!d.whole.empty()) return Read<double>::failure(NumberError::overflow);
        return Read<double>::success(d.negative ? -0.0 : 0.0);
    }
    // Any other error, or a character left unread, counts as malformed text.
    if (ec != std::errc{} || end != plain.data() + plain.size()) {
        return Read<double>::failure(NumberError::typeMismatch);
    }
    return Read<double>::success(value);
}

std::string doubleText(double value, char decimalSeparator) {
    // Zero of either sign prints as "0", so -0.0 never shows a minus sign.
    if (value == 0) return "0";
    char buffer[64];
    std::string text(buffer, float_text::general(buffer, buffer + sizeof buffer, value, 15));
    for (char& c : text) {
        // Swaps the full stop for the user's separator and uppercases the exponent mark, so 1e+20
        // shows as "1E+20".
        if (c == '.') c = decimalSeparator;
        else if (c == 'e') c = 'E';
    }
    return text;
}

std::string wholeText(std::int64_t value) {
    char buffer[24];
    // 24 characters hold any int64 in decimal (at most 20 with the sign), so the conversion has
    // room.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace sueldara
