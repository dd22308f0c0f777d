#include "paid.h"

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
    // Every code the pay items write on a receipt. 052 is on two lines when
    // the post has both the full day and the prolonged day.
    static constexpr std::pair<std::string_view, int> kLineCodes[] = {
        {"001", 1}, {"002", 1}, {"052", 2}, {"016", 1}, {"010", 1}, {"078", 1}, {"006", 1},
        {"014", 1}, {"084", 1}, {"113", 1}, {"188", 1}, {"172", 1}, {"029", 1}, {"1001", 1},
        {"1002", 1}, {"1003", 1}, {"1010", 1}, {"440", 1}, {"505", 1}, {"508", 1}, {"502", 1},
        {"504", 1}, {"332", 1}, {"512", 1}, {"510", 1},
    };
    for (const auto& [code, lines] : kLineCodes) {
        if (key == code) return lines;
    }
    return 0;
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

bool matchesToTheCent(Money difference) {
    // Half a cent either way: 117,725 computed is printed 117,73.
    return difference.raw >= -50 && difference.raw <= 50;
}

std::vector<PaidDifference> compareWithPaid(const Receipt& receipt, const std::vector<PaidAmount>& paid) {
    std::vector<PaidDifference> out;
    std::vector<bool> used(paid.size(), false);
    const auto compare = [&](std::string_view key, std::string_view caption, Money computed) {
        PaidDifference d;
        d.key.assign(key);
        d.conceptText = caption;
        d.computed = computed;
        for (std::size_t i = 0; i < paid.size(); ++i) {
            if (!used[i] && paid[i].key == key) {
                used[i] = true;
                d.paid = paid[i].amount;
                d.difference = Money::fromRaw(paid[i].amount.raw - computed.raw);
                d.status = matchesToTheCent(d.difference) ? PaidStatus::matches : PaidStatus::differs;
                return d;
            }
        }
        d.status = PaidStatus::notPaid;
        return d;
    };
    for (const PayLine& line : receipt.lines()) out.push_back(compare(line.code, line.conceptText, line.amount));
    for (std::size_t i = 0; i < paid.size(); ++i) {
        if (used[i] || !validPaidKey(paid[i].key)) continue;
        bool total = false;
        for (const texts::TotalText& t : texts::kTotals) total |= paid[i].key == t.key;
        if (total) continue;
        PaidDifference d;
        d.key = paid[i].key;
        d.paid = paid[i].amount;
        d.status = PaidStatus::notComputed;
        used[i] = true;
        out.push_back(std::move(d));
    }
    for (const texts::TotalText& t : texts::kTotals) {
        bool given = false;
        for (const PaidAmount& p : paid) given |= p.key == t.key;
        if (given) out.push_back(compare(t.key, t.caption, receipt.*t.amount));
    }
    return out;
}

std::string_view paidStatusText(PaidStatus status) {
    switch (status) {
        case PaidStatus::matches: return "coincide";
        case PaidStatus::differs: return "difiere";
        case PaidStatus::notPaid: return "no pagado";
        case PaidStatus::notComputed: return "no calculado";
    }
    return "";
}

}  // namespace sueldara::batch
