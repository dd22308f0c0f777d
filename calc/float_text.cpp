/*
 * Turns doubles into text and back in the C locale. The c_library versions do it with snprintf and
 * strtod. parse hands strtod only a sign, digits and one point. shortest tries 1 to 17 significant
 * digits, testing the printf-rounded digits and their last-place neighbours until one candidate
 * reads back exactly, then writes the fixed or scientific form, whichever is shorter. Under
 * Emscripten the public functions forward to c_library; elsewhere they call std::from_chars and
 * std::to_chars directly.
 */
#include "calc/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sueldara::float_text {

namespace c_library {

namespace {

char* copyOut(char* first, char* last, const char* text, std::size_t size) {
    // When the text does not fit, nothing is written and last is returned, the same end pointer
    // to_chars gives for a full buffer.
    if (static_cast<std::size_t>(last - first) < size) return last;
    std::memcpy(first, text, size);
    return first + size;
}

// The value's digits and exponent with `digits` significant digits, when
// they read back as the value: d.ddd × 10^exponent.
bool roundTrips(double value, int digits, int offset, std::string& mantissa, int& exponent) {
    char buffer[40];
    // %.*e with digits − 1 decimals gives exactly `digits` significant digits; for example, digits
    // 3 on 680.8652 gives 6.81e+02.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string text(buffer);
    const std::size_t e = text.find('e');
    // The exponent is the decimal exponent printf chose. The mantissa keeps only the digits before
    // it, with the sign and point dropped.
    exponent = std::atoi(text.c_str() + e + 1);
    mantissa.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') mantissa.push_back(text[i]);
    if (offset != 0) {
        // The neighbour in the last digit: near a power of two the values that
        // read back lie more on one side than on the other.
        int i = static_cast<int>(mantissa.size()) - 1;
        if (offset > 0) {
            while (i >= 0 && mantissa[static_cast<std::size_t>(i)] == '9') mantissa[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) return false;
            ++mantissa[static_cast<std::size_t>(i)];
        } else {
            while (i >= 0 && mantissa[static_cast<std::size_t>(i)] == '0') mantissa[static_cast<std::size_t>(i--)] = '9';
            // Decrementing borrows through trailing 0s. It is rejected when every digit is 0, or
            // when the leading 1 would become 0. Example: "100" borrows to "099" and is rejected,
            // because it would lose a digit.
            if (i < 0 || (i == 0 && mantissa[0] == '1' && mantissa.size() > 1)) return false;
            --mantissa[static_cast<std::size_t>(i)];
        }
    }
    std::string back;
    if (value < 0) back.push_back('-');
    back.append(mantissa, 0, 1);
    back.push_back('.');
    back.append(mantissa, 1);
    back.push_back('e');
    back.append(std::to_string(exponent));
    // The candidate is rebuilt as d.ddde±x and accepted only if strtod gives back the identical
    // double.
    return std::strtod(back.c_str(), nullptr) == value;
}

}  // namespace

Parsed parse(const char* first, const char* last, double& value) {
    // strtod reads more forms than std::from_chars: only a sign, digits and a
    // point are given to it.
    const char* p = first;
    // Accepts an optional leading minus, then digits with at most one point. A plus sign, an
    // exponent, a hex form, inf or nan ends the scan.
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
    }
    // No digits at all, or a lone point, is invalid, and the end returned is first, as from_chars
    // returns.
    if (p == digits || (p == digits + 1 && *digits == '.')) return {first, std::errc::invalid_argument};
    const std::string text(first, p);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // A subnormal value is read; one too large, or too small for any double,
    // is out of range.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {p, std::errc::result_out_of_range};
    // value is written only on success, so after an error the caller's variable keeps its earlier
    // contents.
    value = read;
    return {p, std::errc{}};
}

char* shortest(char* first, char* last, double value) {
    // NaN, infinities and zeros are spelled out directly, each keeping its sign.
    if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    if (value == 0) return copyOut(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);
    std::string mantissa;
    int exponent = 0;
    bool found = false;
    // digits counts upward, so the first mantissa that reads back is a shortest one. Within one
    // length, the printf rounding is tried before its lower and then its upper neighbour.
    for (int digits = 1; digits <= 17 && !found; ++digits)
        for (int offset : {0, -1, 1})
            if (roundTrips(value, digits, offset, mantissa, exponent)) {
                found = true;
                break;
            }
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int n = static_cast<int>(mantissa.size());
    // Scientific: d[.ddd]e±XX.
    std::string scientific;
    if (value < 0) scientific.push_back('-');
    scientific.append(mantissa, 0, 1);
    if (n > 1) {
        scientific.push_back('.');
        scientific.append(mantissa, 1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific.push_back('e');
    scientific.push_back(exponent < 0 ? '-' : '+');
    // The exponent always has at least two digits, as in 1e+20 or 5e-07.
    if (magnitude < 10) scientific.push_back('0');
    scientific.append(std::to_string(magnitude));
    // Fixed; a whole number is written exactly, every digit of it.
    std::string plain;
    // When the exponent reaches the last significant digit or beyond, the value is whole, and %.0f
    // writes all its digits. Example: 1e+20 has n 1 and exponent 20, giving a 21-digit integer.
    if (exponent >= n - 1) {
        std::vector<char> whole(static_cast<std::size_t>(exponent) + 8);
        const int size = std::snprintf(whole.data(), whole.size(), "%.0f", value);
        plain.assign(whole.data(), static_cast<std::size_t>(size));
    } else {
        if (value < 0) plain.push_back('-');
        if (exponent >= 0) {
            plain.append(mantissa, 0, static_cast<std::size_t>(exponent + 1));
            plain.push_back('.');
            plain.append(mantissa, static_cast<std::size_t>(exponent + 1));
        } else {
            plain.append("0.");
            // A negative exponent puts −exponent − 1 zeros after the point, so 5e-07 becomes
            // 0.0000005.
            plain.append(static_cast<std::size_t>(-exponent - 1), '0');
            plain.append(mantissa);
        }
    }
    // On equal length the fixed form wins. For 1e+20, the 5-character scientific form beats the
    // 21-digit fixed one.
    const std::string& chosen = plain.size() <= scientific.size() ? plain : scientific;
    return copyOut(first, last, chosen.data(), chosen.size());
}

char* fixed(char* first, char* last, double value, int precision) {
    // At most 309 digits before the point.
    std::vector<char> text(static_cast<std::size_t>(precision < 0 ? 0 : precision) + 320);
    const int size = std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    return copyOut(first, last, text.data(), static_cast<std::size_t>(size));
}

char* general(char* first, char* last, double value, int precision) {
    char text[64];
    const int size = std::snprintf(text, sizeof text, "%.*g", precision, value);
    return copyOut(first, last, text, static_cast<std::size_t>(size));
}

}  // namespace c_library

#if defined(__EMSCRIPTEN__)

Parsed parse(const char* first, const char* last, double& value) { return c_library::parse(first, last, value); }
char* shortest(char* first, char* last, double value) { return c_library::shortest(first, last, value); }
char* fixed(char* first, char* last, double value, int precision) {
    return c_library::fixed(first, last, value, precision);
}
char* general(char* first, char* last, double value, int precision) {
    return c_library::general(first, last, value, precision);
}

#else

Parsed parse(const char* first, const char* last, double& value) {
    // from_chars reports the end and the error directly, and leaves value untouched on error.
    const auto r = std::from_chars(first, last, value);
    return {r.ptr, r.ec};
}
char* shortest(char* first, char* last, double value) { return std::to_chars(first, last, value).ptr; }
char* fixed(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision).ptr;
}
char* general(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

#endif

}  // namespace sueldara::float_text
