#include "requests/paid.h"

#include <array>
#include <utility>

#include "texts/totals.h"

namespace sueldara::batch {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int paidKeyLimit(std::string_view key) {
    for (const texts::TotalText& t : texts::kTotals) {
        if (key == t.key) return 1;
    }
    // As many as a receipt may show lines of that code.
    const KnownCode* known = knownCode(key);
    return known ? known->maxLines : 0;
}

bool validPaidKey(std::string_view key) { return paidKeyLimit(key) > 0; }

Read<Money> readPaidAmount(std::string_view text, char decimalSeparator) {
    const char grouping = decimalSeparator == ',' ? '.' : ',';
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string plain;
    plain.reserve(text.size());
    // An optional sign before or after the "$".
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain.push_back(text[i++]);
    if (i < text.size() && text[i] == '$') {
        ++i;
        while (i < text.size() && isBlank(text[i])) ++i;
        if (plain.empty() && i < text.size() && (text[i] == '-' || text[i] == '+')) plain.push_back(text[i++]);
    }
    // The whole part: digits, with the other separator only between groups of
    // exactly three digits after the first group of one to three.
    std::size_t groupDigits = 0;
    bool grouped = false;
    std::size_t digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            plain.push_back(c);
            ++groupDigits;
            ++digits;
        } else if (c == grouping) {
            if (groupDigits == 0 || (!grouped && groupDigits > 3) || (grouped && groupDigits != 3)) {
                return Read<Money>::failure(NumberError::typeMismatch);
            }
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3) return Read<Money>::failure(NumberError::typeMismatch);
    if (digits == 0 && !(i < text.size() && text[i] == decimalSeparator)) {
        return Read<Money>::failure(NumberError::typeMismatch);
    }
    plain.append(text.substr(i));  // the fraction and trailing blanks, read by the locale's rules
    return readMoney(plain, decimalSeparator);
}

std::vector<PaidComparisonEntry> compareWithPaid(const Receipt& receipt, const std::vector<PaidAmount>& paid) {
    // The request's amounts as the paper receipt they come from: its lines in
    // the order given, and the totals it shows.
    PaidReceipt paper;
    for (const PaidAmount& p : paid) {
        bool total = false;
        for (const texts::TotalText& t : texts::kTotals) {
            if (p.key != t.key) continue;
            total = true;
            std::optional<Money>& slot = t.amount == &Receipt::totalHaberes      ? paper.totalHaberes
                                         : t.amount == &Receipt::totalDescuentos ? paper.totalDescuentos
                                                                                 : paper.liquidoPagar;
            if (!slot) slot = p.amount;
        }
        if (!total && validPaidKey(p.key)) paper.lines.push_back(PaidLine{p.key, p.amount});
    }
    return comparePaidReceipt(receipt, paper).entries;
}

}  // namespace sueldara::batch
