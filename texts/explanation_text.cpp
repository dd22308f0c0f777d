/*
 * Turns a pay line's explanation into a Spanish sentence and formats the numbers inside it.
 * Sentence is the single writer: it either stages pieces in its own buffer and appends them to a
 * std::string, or writes straight into caller storage and reports through a null end() when the
 * sentence did not fit. writeSentenceOf chooses the wording for each kind of explanation and feeds
 * it through Sentence's money, exact, whole, percent, sum and rounded writers. writeExactText and
 * writeShortestNumber remove the binary tail a double carries beyond ten decimals, and money and
 * number texts are recalled from small per-thread tables.
 */
#include "texts/explanation_text.h"

#include "calc/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <cstring>
#include <optional>

#include "texts/amount_text.h"

namespace sueldara::texts {

namespace {

using explanation_text_detail::Overloaded;

// Writes a sentence piece by piece: into a text through a buffer of its own,
// handed over in one piece when full and at the end; or straight into storage
// up to its end, noting when the sentence did not fit.
class Sentence {
public:
    // String mode: pieces gather in buffer_ and reach out on each flush, the last flush being made
    // by the destructor, so out holds the whole sentence only once this object is gone.
    Sentence(std::string& out, char sep) : s_(&out), sep_(sep), p_(buffer_), end_(buffer_ + kRoom) {}
    // Storage mode: s_ stays null and pieces go straight between storage and storageEnd; nothing
    // is appended anywhere.
    Sentence(char* storage, char* storageEnd, char sep) : sep_(sep), p_(storage), end_(storageEnd) {}
    ~Sentence() {
        if (s_) flush();
    }
    // Where the sentence ends in the storage; nothing when it did not fit.
    char* end() const { return overflowed_ ? nullptr : p_; }
    Sentence(const Sentence&) = delete;
    Sentence& operator=(const Sentence&) = delete;

    Sentence& operator<<(std::string_view text) {
        // A text larger than the whole buffer can never be staged; in string mode the buffer is
        // flushed first so the order of pieces holds, and the text is appended as it is.
        if (text.size() > kRoom) {
            if (s_) {
                flush();
                *s_ += text;
            } else {
                overflow();
            }
            return *this;
        }
        // room() secures text.size() bytes at p_, all that copyText writes.
        room(text.size());
        p_ = copyText(p_, text);
        return *this;
    }
    Sentence& operator<<(char c) {
        room(1);
        *p_++ = c;
        return *this;
    }
    Sentence& money(Money m) {
        // A full kMaxMoneyText of room, not the text's length: writeRecalledMoneyText copies its
        // whole slot of that size, and only the returned end marks where the text stops.
        room(kMaxMoneyText);
        p_ = writeRecalledMoneyText(p_, m, sep_);
        return *this;
    }
    Sentence& exact(double x) {
        // kMaxNumberText is the room writeExactText gets everywhere, here and in appendExactText's
        // stack buffer.
        room(kMaxNumberText);
        p_ = writeExactText(p_, x, sep_);
        return *this;
    }
    Sentence& whole(std::int64_t n) {
        // A signed 64-bit number takes at most 20 characters, so 24 bytes are always enough for
        // to_chars.
        room(24);
        p_ = std::to_chars(p_, p_ + 24, n).ptr;
        return *this;
    }
    // A rate as a percent: 0.07 gives "7 %", 0.006 "0,6 %", 0.045 "4,5 %".
    Sentence& percent(double rate) {
        // A percent is the rate × 100 and writeMoneyText reads raw values as ten-thousandths, so
        // the raw value is rate × 10^6: 0.045 gives 45000, written "4,5" once trailing zeros are
        // dropped.
        money(Money::fromRaw(std::llround(rate * 1e6)));
        return *this << " %";
    }
    // "001 680,8652 + 002 119,204 + 052 531,34 = 1331,4092". The deductions
    // of a receipt share their base, one after another: the last sum's text
    // is kept and written again while the base is the same.
    Sentence& sum(const BaseSum& base) {
        thread_local RecalledBaseText last;
        // An upper bound for writeSum: each term takes its code, a money slot and up to eight
        // bytes of joint (" − " is five, the minus sign being three bytes in UTF-8), plus one more
        // slot and " = " for the total.
        std::size_t room = kMaxMoneyText + 8;
        for (int i = 0; i < base.count; ++i) room += base.terms[i].code.size() + kMaxMoneyText + 8;
        // last is per thread, so threads never share it; it receives the base, the separator, the
        // room and the lambda that writes the sum into that room.
        return *this << last.text(base, sep_, room, [&](char* p) { return writeSum(p, base); });
    }
    Sentence& rounded(double exactValue, Money amount) {
        *this << " = ";
        exact(exactValue) << ", redondeado: ";
        money(amount) << '.';
        return *this;
    }

private:
    char* writeSum(char* p, const BaseSum& base) const {
        // An empty base is written as "0", with no terms and no total.
        if (base.count == 0) {
            *p = '0';
            return p + 1;
        }
        const auto put = [&](std::string_view text) {
            p = copyText(p, text);
        };
        for (int i = 0; i < base.count; ++i) {
            const Term& t = base.terms[static_cast<std::size_t>(i)];
            // Terms are written by magnitude with the sign as the joint: "001 100 − 014 20" rather
            // than "+ -20"; only a negative first term gets a leading "− ".
            if (i > 0) put(t.amount.raw < 0 ? " − " : " + ");
            else if (t.amount.raw < 0) put("− ");
            put(t.code);
            *p++ = ' ';
            p = writeRecalledMoneyText(p, Money::fromRaw(t.amount.raw < 0 ? -t.amount.raw : t.amount.raw), sep_);
        }
        // A lone nonnegative term already shows the total, so " = total" follows only two or more
        // terms or a single negative one: "001 5" rather than "001 5 = 5".
        if (base.count > 1 || base.terms[0].amount.raw < 0) {
            put(" = ");
            p = writeRecalledMoneyText(p, base.total, sep_);
        }
        return p;
    }

    static constexpr std::size_t kRoom = 256;
    std::string* s_ = nullptr;  // none when writing straight into storage
    char sep_;
    char* p_;
    char* end_;
    bool overflowed_ = false;
    char buffer_[kRoom];

    // In string mode a full buffer is flushed and writing starts over at buffer_; in storage mode
    // the sentence is given up through overflow().
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) >= n) return;
        if (s_) flush();
        else overflow();
    }
    // The storage is full: the rest of the sentence is written over the
    // buffer and dropped, and end() tells the caller.
    void overflow() {
        overflowed_ = true;
        // Later pieces still need somewhere to go, so they land in buffer_, reused each time it
        // fills, while overflowed_ stays set for end().
        p_ = buffer_;
        end_ = buffer_ + kRoom;
    }
    void flush() {
        // Appends what was written since the last flush and rewinds; end_ keeps the value string
        // mode gave it.
        s_->append(buffer_, p_);
        p_ = buffer_;
    }
};

std::string_view absenceShareName(double share) {
    // Any share other than a quarter or a half reads as three quarters; the AbsenceShare sentence
    // reaches this call only after its whole and zero cases.
    if (share == 0.25) return "un cuarto";
    if (share == 0.5) return "la mitad";
    return "tres cuartos";
}

}  // namespace

namespace {

// Below this a value times 10^10 stays under 2^52: the product's rounding
// error is then less than half a unit, and whole numbers are exact doubles.
constexpr double kTenDecimalsLimit = 262144.0;  // 2^18
// 10^10, the scale of ten decimals, exact both as a double and as a 64-bit integer.
constexpr std::uint64_t kTenPow10 = 10000000000;

// value × 10^10 rounded to a whole number, halves to even, from the exact
// product (not the rounded one): value rounded to ten decimals as a decimal
// text of the double would round it. For 0 ≤ value < kTenDecimalsLimit.
std::uint64_t tenDecimals(double value) {
    constexpr double kScale = 1e10;
    // product is value × 10^10 rounded to a double; the steps below recover how far it lies from
    // the true product.
    const double product = value * kScale;
    // The product's rounding error, exactly (Dekker's product of two doubles
    // split in halves of 26 bits).
    const auto split = [](double a, double& high, double& low) {
        const double c = 134217729.0 * a;  // 2^27 + 1
        high = c - (c - a);
        low = a - high;
    };
    double valueHigh, valueLow, scaleHigh, scaleLow;
    // Each half holds at most 26 significant bits, so each partial product below is exact.
    split(value, valueHigh, valueLow);
    split(kScale, scaleHigh, scaleLow);
    const double error = ((valueHigh * scaleHigh - product) + valueHigh * scaleLow + valueLow * scaleHigh) +
                         valueLow * scaleLow;
    // nearbyint rounds in the current rounding mode, to nearest with halves to even by default.
    const double rounded = std::nearbyint(product);
    auto whole = static_cast<std::uint64_t>(rounded);
    // The rounded product lies half a unit from the nearest whole numbers
    // only on a tie, and the error decides which side the exact one is on.
    const double off = product - rounded;
    // On a tie in the double, a positive error puts the exact product above the half, so the next
    // whole number is nearer; a negative one puts it below, so the previous one is. With no error
    // the even choice of nearbyint stays.
    if (off == 0.5 && error > 0) ++whole;
    else if (off == -0.5 && error < 0) --whole;
    return whole;
}

// A count of ten-thousand-millionths as a decimal text, trailing zeros
// dropped; returns its end.
char* writeTenDecimals(char* p, std::uint64_t tenths, char decimalSeparator) {
    // Trace 12500000000: whole part 1, fraction 2500000000, digits "2500000000" written, trailing
    // zeros cut to "1,25".
    p = writeUnsignedText(p, tenths / kTenPow10);
    std::uint64_t fraction = tenths % kTenPow10;
    if (fraction == 0) return p;
    // Ten digits two at a time, then the trailing zeros dropped (the last
    // digit written is not one: the fraction is not zero).
    *p = decimalSeparator;
    // Filled from the right, pair by pair: the step with i = 10 puts the last two digits at p[9]
    // and p[10], so a fraction such as 500000000 keeps its leading zero, "0500000000".
    for (int i = 10; i > 0; i -= 2) {
        const auto pair = static_cast<std::size_t>(fraction % 100) * 2;
        fraction /= 100;
        p[i - 1] = amount_text_detail::kDigitPairs[pair];
        p[i] = amount_text_detail::kDigitPairs[pair + 1];
    }
    char* end = p + 11;
    while (end[-1] == '0') --end;
    return end;
}

// The value's magnitude in ten-thousandths when that many decimals write it
// exactly as it reads back, as most amounts, rates and points are written:
// then no text with more decimals is shorter or nearer. For a magnitude under
// kTenDecimalsLimit.
std::optional<Money> fourDecimals(double magnitude) {
    // Rounded halves up: on a half neither neighbour reads back as the value,
    // and the check below turns it away either way.
    const auto scaled = static_cast<std::int64_t>(magnitude * 1e4 + 0.5);
    // Trace 680.8652000000001: scaled is 6808652, which divided by 10^4 reads back as 680.8652,
    // another double, so it is turned away and tenDecimals writes "680,8652"; 0.07 gives 700,
    // which reads back exactly.
    if (static_cast<double>(scaled) / 1e4 != magnitude) return std::nullopt;
    return Money::fromRaw(scaled);
}

int decimalDigits(std::uint64_t n) {
    // Decimal digits of n, zero counting as one: 9 gives 1, 10 gives 2.
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

}  // namespace

char* writeExactText(char* p, double value, char decimalSeparator) {
    // Products of the scale's decimal rates have at most ten decimals; the
    // binary double may carry a tail beyond them (971 × 0.7012 is held as
    // 680.8652000000001), which a reader should not see. Very large values
    // keep their shortest form.
    const double magnitude = std::fabs(value);
    if (magnitude < kTenDecimalsLimit) {
        if (const auto money = fourDecimals(magnitude)) {
            // fourDecimals gives raw 0 only for a zero magnitude, so -0.0 is written "0", not
            // "-0".
            if (value < 0 && money->raw != 0) *p++ = '-';
            return writeMoneyText(p, *money, decimalSeparator);
        }
        const std::uint64_t tenths = tenDecimals(magnitude);
        // The value rounds to nothing at ten decimals, as 4e-11 does (4e-11 × 10^10 = 0.4).
        if (tenths == 0) {
            *p = '0';  // no "-0" for a tiny negative value
            return p + 1;
        }
        if (value < 0) *p++ = '-';
        return writeTenDecimals(p, tenths, decimalSeparator);
    }
    char buffer[400];
    // Above the limit the library writes the value: its fixed form below 10^15, its shortest form
    // from there on.
    char* end = magnitude < 1e15 ? float_text::fixed(buffer, buffer + sizeof buffer, value, 10)
                                 : float_text::shortest(buffer, buffer + sizeof buffer, value);
    char* point = std::find(buffer, end, '.');
    // Trailing zeros and then a bare point are cut only from a text without an exponent:
    // "300000.1250" becomes "300000.125", "300000.0000" becomes "300000".
    if (point != end && std::find(buffer, end, 'e') == end) {
        while (end > point && end[-1] == '0') --end;
        if (end == point + 1) --end;
    }
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
        *p = '0';
        return p + 1;
    }
    // Only the point is swapped for the caller's separator; the digits are copied as the library
    // wrote them.
    if (point != end) *point = decimalSeparator;
    const auto length = static_cast<std::size_t>(end - buffer);
    std::memcpy(p, buffer, length);
    return p + length;
}

void appendExactText(std::string& out, double value, char decimalSeparator) {
    char buffer[kMaxNumberText];
    out.append(buffer, writeExactText(buffer, value, decimalSeparator));
}

char* writeShortestNumber(char* p, double value) {
    const double magnitude = std::fabs(value);
    // From 0.001 on, four decimals or fewer are never longer than the
    // exponent form ("0.0001" is, beside "1e-04"); below 10000 a whole number
    // is not either ("100000" is, beside "1e+05").
    if (magnitude >= 0.001 && magnitude < 10000) {
        if (const auto money = fourDecimals(magnitude)) {
            // Unlike writeExactText, the sign is written for any negative value; zero never
            // reaches here, since the range starts at 0.001.
            if (value < 0) *p++ = '-';
            return writeMoneyText(p, *money, '.');
        }
    }
    if (magnitude > 0 && magnitude < kTenDecimalsLimit) {
        // Under the limit no two texts of ten decimals or fewer read back as
        // the same double, so when the value rounded to ten decimals reads
        // back as itself it is the shortest text, its zeros dropped.
        const std::uint64_t tenths = tenDecimals(magnitude);
        if (static_cast<double>(tenths) / 1e10 == magnitude) {
            const std::uint64_t whole = tenths / kTenPow10;
            std::uint64_t fraction = tenths % kTenPow10;
            // decimals counts the fraction's digits once trailing zeros are gone: fraction
            // 2500000000 leaves 25 and decimals 2.
            int decimals = 0;
            if (fraction != 0) {
                decimals = 10;
                while (fraction % 10 == 0) {
                    fraction /= 10;
                    --decimals;
                }
            }
            // The exponent form is taken when it is shorter: "1e-04", "1e+05".
            const int fixedLength = decimalDigits(whole) + (decimals > 0 ? decimals + 1 : 0);
            // significant is all the value's digits without trailing zeros and exponent the power
            // of ten of its first digit. Trace 0.0001: fixedLength 6 ("0.0001"), significant 1,
            // exponent −4, scientificLength 5 ("1e-04"), so the library writes it.
            std::uint64_t significant = whole;
            for (int i = 0; i < decimals; ++i) significant *= 10;
            significant += fraction;
            while (significant % 10 == 0) significant /= 10;
            const int digits = decimalDigits(significant);
            const int exponent = whole != 0 ? decimalDigits(whole) - 1 : decimalDigits(fraction) - decimals - 1;
            // The digits, a point when there is more than one, "e" and a sign, then two exponent
            // digits, or three from ±100 on.
            const int scientificLength = digits + (digits > 1 ? 1 : 0) + 2 + (exponent >= 100 || exponent <= -100 ? 3 : 2);
            // On equal length the fixed text wins. 100000 gives 6 against 5 and goes to the
            // library; 10000.5 gives 7 against 11 and is written "10000.5".
            if (fixedLength <= scientificLength) {
                if (value < 0) *p++ = '-';
                return writeTenDecimals(p, tenths, '.');
            }
        }
    }
    // The library's search, recalled for a value this thread wrote lately:
    // the exact products of a post's points come back with every request for
    // the post.
    struct Slot {
        std::uint64_t bits = 0;
        bool used = false;
        std::uint8_t length = 0;
        char text[32];
    };
    static_assert(sizeof(Slot::text) <= kMaxNumberText);
    // A slot is chosen by the top eight bits of the hashed bit pattern, and a colliding value
    // overwrites it; used tells a never-written slot from one holding +0.0, whose bits are all
    // zero.
    thread_local Slot recent[256];
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Slot& slot = recent[(bits * 0x9E3779B97F4A7C15u) >> 56];
    if (!slot.used || slot.bits != bits) {
        slot.length = static_cast<std::uint8_t>(float_text::shortest(slot.text, slot.text + sizeof slot.text, value) - slot.text);
        slot.bits = bits;
        slot.used = true;
    }
    // The whole 32-byte slot is copied, not just the text, so p needs that much room; the
    // static_assert keeps kMaxNumberText at least that large.
    std::memcpy(p, slot.text, sizeof slot.text);
    return p + slot.length;
}

std::string exactText(double value, char decimalSeparator) {
    std::string text;
    appendExactText(text, value, decimalSeparator);
    return text;
}

std::string_view ruleName(const Explanation& explanation) {
    // One fixed key per kind, the empty variant giving an empty key; a kind added to the variant
    // without its own lambda here makes the visit fail to compile.
    return std::visit(Overloaded{
                          [](const std::monostate&) { return std::string_view(""); },
                          [](const PointsTimesValue&) { return std::string_view("puntos-por-valor"); },
                          [](const DayExtension&) { return std::string_view("jornada-extendida"); },
                          [](const HoursTimesPoints&) { return std::string_view("horas-por-puntos"); },
                          [](const PercentOfBase&) { return std::string_view("porcentaje-de-base"); },
                          [](const RateOfBase&) { return std::string_view("tasa-sobre-base"); },
                          [](const DecreeCell&) { return std::string_view("tabla-decreto"); },
                          [](const HoursCapped&) { return std::string_view("horas-con-tope"); },
                          [](const FullDayStep&) { return std::string_view("escalon-jornada-completa"); },
                          [](const MinimumTopUp&) { return std::string_view("adicional-minimo"); },
                          [](const Transport&) { return std::string_view("transporte"); },
                          [](const ChildAllowance&) { return std::string_view("salario-por-hijo"); },
                          [](const PerChild&) { return std::string_view("monto-por-hijo"); },
                          [](const LargeFamily&) { return std::string_view("familia-numerosa"); },
                          [](const FixedAmount&) { return std::string_view("monto-fijo"); },
                          [](const AbsenceShare&) { return std::string_view("parte-por-inasistencia"); },
                          [](const ColumnTotal&) { return std::string_view("suma-de-columna"); },
                          [](const NetPay&) { return std::string_view("liquido"); },
                      },
                      explanation);
}

std::string explanationText(const Explanation& explanation, char sep) {
    std::string text;
    appendExplanationText(text, explanation, sep);
    return text;
}

namespace {

template <typename Kind>
void writeSentenceOf(Sentence& s, const Kind& explanation) {
    // All kinds share one Overloaded set, so for each Kind the lambda taking that type is chosen;
    // the chained calls work because every writer returns the Sentence.
    const auto write =
        Overloaded{
            [](const std::monostate&) {},
            [&](const PointsTimesValue& e) {
                s << "Puntos por el valor del punto: ";
                s.exact(e.points) << ' ' << e.what << " × ";
                s.exact(e.pointValue).rounded(e.exact, e.amount);
            },
            [&](const DayExtension& e) {
                s << "Puntos de jornada por ";
                s.exact(e.pointValue) << " cada uno: ";
                s.exact(e.fullDayPoints) << " puntos de jornada completa × ";
                s.exact(e.pointValue) << " = ";
                s.exact(e.fullDayExact) << ", redondeado: ";
                s.money(e.fullDay) << "; ";
                s.exact(e.prolongedPoints) << " puntos de prolongación de jornada";
                // Prolongation points either add their own rounded amount to the full-day one, or
                // are reported as not counting below prolongedFrom and the amount is written
                // alone.
                if (e.prolongedCounts) {
                    s << " × ";
                    s.exact(e.pointValue) << " = ";
                    s.exact(e.prolongedExact) << ", redondeado: ";
                    s.money(e.prolonged) << "; ";
                    s.money(e.fullDay) << " + ";
                    s.money(e.prolonged) << " = ";
                    s.money(e.amount) << '.';
                } else {
                    s << " no cuentan (cuentan desde ";
                    // Singular for one: "cuentan desde 1 punto".
                    s.whole(e.prolongedFrom) << (e.prolongedFrom == 1 ? " punto" : " puntos") << "); importe: ";
                    s.money(e.amount) << '.';
                }
            },
            [&](const HoursTimesPoints& e) {
                s << "Horas por puntos por el valor del punto: ";
                s.exact(e.hours) << " horas × ";
                s.exact(e.pointsPerHour) << " puntos por hora = ";
                s.exact(e.points) << " puntos; ";
                s.exact(e.points) << " × ";
                s.exact(e.pointValue).rounded(e.exact, e.amount);
            },
            [&](const PercentOfBase& e) {
                s.whole(e.percent) << " %";
                // With no reason the sentence goes straight from the percent to the base.
                if (!e.reason.empty()) s << " (" << e.reason << ')';
                s << " sobre la base ";
                s.sum(e.base) << ": ";
                s.money(e.base.total) << " × ";
                s.whole(e.percent) << " ÷ 100";
                s.rounded(e.exact, e.amount);
            },
            [&](const RateOfBase& e) {
                s.percent(e.rate) << " sobre la base ";
                s.sum(e.base) << ": ";
                s.money(e.base.total) << " × ";
                s.exact(e.rate).rounded(e.exact, e.amount);
            },
            [&](const DecreeCell& e) {
                s << "Tabla del decreto 5863/05, tramo «" << e.bracketName << "», columna «" << e.columnName
                  << "» (";
                s.whole(e.basicPoints) << " puntos básicos, ";
                s.whole(e.fullDayPoints) << " de jornada completa): ";
                s.money(e.amount) << '.';
            },
            [&](const HoursCapped& e) {
                // Two kinds of cap: with capOnHours the hours are compared with hourLimit before
                // any product, otherwise the exact product is compared with the whole cap.
                if (e.capOnHours) {
                    if (e.capped) {
                        s.exact(e.hours) << " horas ≥ ";
                        s.exact(e.hourLimit) << ": el tope, ";
                        s.money(e.amount) << '.';
                    } else {
                        s.exact(e.hours) << " horas < ";
                        s.exact(e.hourLimit) << ": ";
                        s.exact(e.hours) << " × ";
                        s.exact(e.ratePerHour).rounded(e.exact, e.amount);
                    }
                } else {
                    s.exact(e.hours) << " horas × ";
                    s.exact(e.ratePerHour) << " = ";
                    s.exact(e.exact);
                    if (e.capped) {
                        s << " ≥ ";
                        s.whole(e.cap) << ", así que ";
                        s.money(e.amount) << '.';
                    } else {
                        s << " < ";
                        s.whole(e.cap) << ", redondeado: ";
                        s.money(e.amount) << '.';
                    }
                }
            },
            [&](const FullDayStep& e) {
                // A needed but unticked incentive ends the sentence at this one clause.
                if (e.needsIncentive && !e.incentiveTicked) {
                    s << "«Incentivo» no está marcado: 0.";
                    return;
                }
                s.whole(e.fullDayPoints) << " puntos de jornada completa " << (e.fullDayPoints >= e.threshold ? "≥ " : "< ");
                s.whole(e.threshold) << ": ";
                s.money(e.amount) << " (";
                s.whole(e.below) << " por debajo de ";
                s.whole(e.threshold) << " puntos, ";
                s.whole(e.atOrAbove) << " desde ";
                s.whole(e.threshold) << ").";
            },
            [&](const MinimumTopUp& e) {
                s << "Adicional hasta el neto garantizado de ";
                s.exact(e.guaranteed) << ". X (haberes antes de aportes) = ";
                s.sum(e.X) << "; Z = ";
                s.exact(e.zoneFactor) << " × 078 ";
                s.money(e.imp078) << " = ";
                s.money(e.Z) << "; D = ";
                s.exact(e.contributionRate) << " × (base de aportes ";
                s.money(e.contributionBase) << " − 006 ";
                s.money(e.imp006) << " − 014 ";
                s.money(e.imp014) << " − Z ";
                s.money(e.Z) << " = ";
                s.money(e.contributed) << ") = ";
                s.exact(e.D) << "; N = X − D = ";
                s.exact(e.N);
                // The guaranteed net decides here between the top-up trace and "no corresponde".
                if (e.N < e.guaranteed) {
                    s << " < ";
                    s.exact(e.guaranteed) << "; ";
                    s.exact(e.guaranteed) << " − N";
                    s.rounded(e.exact, e.amount);
                } else {
                    s << " ≥ ";
                    s.exact(e.guaranteed) << ": no corresponde.";
                }
            },
            [&](const Transport& e) {
                s << "Prueba: ";
                s.whole(e.km) << " km × ";
                s.exact(e.testRate) << " × ";
                s.exact(e.weeks) << " = ";
                s.exact(e.test);
                if (e.capped) {
                    s << " ≥ ";
                    s.exact(e.limit) << ", así que el tope: ";
                    s.money(e.amount) << '.';
                } else {
                    s << " < ";
                    s.exact(e.limit) << "; ";
                    s.whole(e.km) << " km × ";
                    s.exact(e.rate) << " × ";
                    s.exact(e.weeks).rounded(e.exact, e.amount);
                }
            },
            [&](const ChildAllowance& e) {
                s << "Ingresos de la prueba: ";
                s.sum(e.income);
                // A bracketLimit of 0 marks the open top bracket and a previousLimit of 0 the
                // first: 0 and 1000 write ", hasta 1000", 1000 and 2000 ", más de 1000 y hasta
                // 2000", 2000 and 0 ", más de 2000".
                if (e.bracketLimit != 0) {
                    s << (e.previousLimit == 0 ? ", hasta " : ", más de ");
                    if (e.previousLimit != 0) {
                        s.whole(e.previousLimit) << " y hasta ";
                    }
                    s.whole(e.bracketLimit);
                } else {
                    s << ", más de ";
                    s.whole(e.previousLimit);
                }
                s << ": ";
                s.whole(e.perChild) << " por hijo; ";
                s.whole(e.children) << " × ";
                s.whole(e.perChild) << " = ";
                s.money(e.amount) << '.';
            },
            [&](const PerChild& e) {
                s.whole(e.children) << " × ";
                s.whole(e.perChild) << " por hijo diferenciado = ";
                s.money(e.amount) << '.';
            },
            [&](const LargeFamily& e) {
                s.whole(e.children) << " hijos + ";
                s.whole(e.disabledChildren) << " hijos diferenciados = ";
                s.whole(e.total) << (e.total >= e.threshold ? " ≥ " : " < ");
                s.whole(e.threshold) << ": ";
                s.money(e.amount) << '.';
            },
            [&](const FixedAmount& e) {
                s << "Monto fijo: ";
                s.money(e.amount) << '.';
            },
            [&](const AbsenceShare& e) {
                s.exact(e.days) << " días de inasistencia: ";
                if (e.wholePlus) {
                    s << "más de ";
                    s.whole(e.wholeAfterDays) << " días, todo el 188: ";
                    s.money(e.amount) << '.';
                } else if (e.share == 0) {
                    s << "no se descuenta nada (solo ";
                    // Every day from 1 to wholeAfterDays: with 3 this writes "solo 1, 2, 3 o más
                    // de 3 días".
                    for (int day = 1; day <= e.wholeAfterDays; ++day) {
                        s.whole(day) << (day < e.wholeAfterDays ? ", " : "");
                    }
                    s << " o más de ";
                    s.whole(e.wholeAfterDays) << " días): 0.";
                } else {
                    s << absenceShareName(e.share) << " del 188: ";
                    s.money(e.imp188) << " × ";
                    s.exact(e.share).rounded(e.exact, e.amount);
                }
            },
            [&](const ColumnTotal& e) {
                s << "Suma de la columna: ";
                s.sum(e.terms);
                // sum() leaves out " = total" after a lone nonnegative term, so a one-term column
                // states its amount here.
                if (e.terms.count == 1) {
                    s << " = ";
                    s.money(e.amount);
                }
                s << '.';
            },
            [&](const NetPay& e) {
                s << "Total Haberes ";
                s.money(e.haberes) << " − Total descuentos ";
                s.money(e.descuentos) << " = ";
                s.money(e.amount) << '.';
            },
        };
    write(explanation);
}

void writeSentence(Sentence& s, const Explanation& explanation) {
    // Dispatches once on the variant, then writes with the kind known at compile time.
    std::visit([&](const auto& kind) { writeSentenceOf(s, kind); }, explanation);
}

}  // namespace

void appendExplanationText(std::string& out, const Explanation& explanation, char sep) {
    // The destructor's flush at the end of this scope is what moves the last buffered piece into
    // out.
    Sentence s(out, sep);
    writeSentence(s, explanation);
}

char* writeExplanationText(char* p, char* end, const Explanation& explanation, char sep) {
    Sentence s(p, end, sep);
    writeSentence(s, explanation);
    // Null when the sentence did not fit, though the storage may already hold its beginning.
    return s.end();
}

template <typename Kind>
char* writeExplanationTextOf(char* p, char* end, const Kind& explanation, char sep) {
    // As writeExplanationText, without the variant dispatch, for callers that already hold the
    // kind.
    Sentence s(p, end, sep);
    writeSentenceOf(s, explanation);
    return s.end();
}

// Every kind of explanation (a kind left out here does not link).
template char* writeExplanationTextOf(char*, char*, const std::monostate&, char);
template char* writeExplanationTextOf(char*, char*, const PointsTimesValue&, char);
template char* writeExplanationTextOf(char*, char*, const DayExtension&, char);
template char* writeExplanationTextOf(char*, char*, const HoursTimesPoints&, char);
template char* writeExplanationTextOf(char*, char*, const PercentOfBase&, char);
template char* writeExplanationTextOf(char*, char*, const RateOfBase&, char);
template char* writeExplanationTextOf(char*, char*, const DecreeCell&, char);
template char* writeExplanationTextOf(char*, char*, const HoursCapped&, char);
template char* writeExplanationTextOf(char*, char*, const FullDayStep&, char);
template char* writeExplanationTextOf(char*, char*, const MinimumTopUp&, char);
template char* writeExplanationTextOf(char*, char*, const Transport&, char);
template char* writeExplanationTextOf(char*, char*, const ChildAllowance&, char);
template char* writeExplanationTextOf(char*, char*, const PerChild&, char);
template char* writeExplanationTextOf(char*, char*, const LargeFamily&, char);
template char* writeExplanationTextOf(char*, char*, const FixedAmount&, char);
template char* writeExplanationTextOf(char*, char*, const AbsenceShare&, char);
template char* writeExplanationTextOf(char*, char*, const ColumnTotal&, char);
template char* writeExplanationTextOf(char*, char*, const NetPay&, char);

void explanationFields(const Explanation& explanation, std::vector<ExplanationField>& f) {
    using K = ExplanationField::Kind;
    // Cleared first, so only this explanation's fields remain and the vector's capacity is reused
    // across calls.
    f.clear();
    struct Collect {
        std::vector<ExplanationField>& f;
        // Each field is one aggregate: key, kind, then one slot per value kind, only its own
        // filled; key and text are string_views, so they refer to the caller's characters rather
        // than copies.
        void money(std::string_view key, Money m) { f.push_back({key, K::money, m, 0, 0, {}, false, nullptr}); }
        void decimal(std::string_view key, double d) { f.push_back({key, K::decimal, {}, d, 0, {}, false, nullptr}); }
        void whole(std::string_view key, std::int64_t n) { f.push_back({key, K::whole, {}, 0, n, {}, false, nullptr}); }
        void text(std::string_view key, std::string_view t) { f.push_back({key, K::text, {}, 0, 0, t, false, nullptr}); }
        void flag(std::string_view key, bool b) { f.push_back({key, K::flag, {}, 0, 0, {}, b, nullptr}); }
        void terms(std::string_view key, const BaseSum& b) {
            // A terms field keeps the total in its money slot and the address of the BaseSum it
            // was handed, so that BaseSum must outlive the field.
            f.push_back({key, K::terms, b.total, 0, 0, {}, false, &b});
        }
    } collect{f};
    visitExplanationFields(explanation, collect);
}

}  // namespace sueldara::texts
