/*
 * Guards texts headed for spreadsheet cells. startsFormula checks the first character against
 * those that open a formula and lets a leading sign through only when signedPlainNumber finds a
 * plain signed value; inertCellText puts an apostrophe before the texts it flags.
 */
#include "texts/cell_text.h"

namespace sueldara::texts {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// A sign, digits, maybe a decimal part with either separator, maybe a
// percent sign with or without a blank before it.
bool signedPlainNumber(std::string_view text) {
    // Only a sign can open a plain number here. Trace "-30 %": sign, digits "30", no decimal part,
    // then rest " %" is accepted, so the result is true; "-A1" finds no digits and returns false.
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    std::size_t at = 1;
    std::size_t n = digitsFrom(text, at);
    if (n == 0) return false;
    at += n;
    if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
        n = digitsFrom(text, at + 1);
        if (n == 0) return false;
        at += 1 + n;
    }
    std::string_view rest = text.substr(at);
    if (rest == "%" || rest == " %") rest = {};
    return rest.empty();
}

}  // namespace

bool startsFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r': return !signedPlainNumber(text);
        default: return false;
    }
}

std::string inertCellText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    if (startsFormula(text)) out.push_back('\'');
    out.append(text);
    return out;
}

}  // namespace sueldara::texts
