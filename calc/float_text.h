#pragma once
// Doubles to text and back, in the C locale, as std::to_chars and
// std::from_chars give them. A C++ library without their floating-point forms
// (the browser's build) uses the C library's printf and strtod instead, which
// give the same texts; the tests hold the two to each other.

#include <system_error>

namespace sueldara::float_text {

struct Parsed {
    const char* end;
    std::errc error;  // result_out_of_range, as std::from_chars says it
};

// A double in decimal notation ("-12.5"), the whole text or up to its first
// character that is not part of a number.
Parsed parse(const char* first, const char* last, double& value);

// The shortest text that reads back as the value ("680.8652000000001", "1e+20").
char* shortest(char* first, char* last, double value);
// printf's "%.*f" and "%.*g".
char* fixed(char* first, char* last, double value, int precision);
char* general(char* first, char* last, double value, int precision);

// The same four on printf and strtod, whichever library the build has.
namespace c_library {
Parsed parse(const char* first, const char* last, double& value);
char* shortest(char* first, char* last, double value);
char* fixed(char* first, char* last, double value, int precision);
char* general(char* first, char* last, double value, int precision);
}  // namespace c_library

}  // namespace sueldara::float_text
