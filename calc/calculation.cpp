/*
 * Carries one pay calculation from its inputs to a filled receipt. runCalculation resets the
 * Calculation's result, state and receipt, and rejects an input with no pay category. It then
 * builds a Run over the input, position, receipt and state, and computeItems calls the item steps
 * in a fixed order; each step reads fields and appends lines through Run. Parse failures and
 * arithmetic overflows surface as InvalidEntry, which becomes the result's status, field and
 * error, and the lines are emptied. Run's helpers share the receipt's line slots and the field
 * whose noted amount was largest, which is blamed for an overflow that has no field of its own.
 */
#include "calc/calculation.h"

#include "items.h"
#include "run.h"

namespace sueldara {

// ---------------------------------------------------------------------------
// Run

PayLine& Run::nextLine() {
    // Once all Receipt::kMaxLines slots are taken, each further line is written into this
    // per-thread spare. Callers still get a writable line, but it never reaches the receipt, and
    // lineCount stays at the maximum.
    static thread_local PayLine spare;  // a line past the last slot is dropped
    if (out.lineCount >= Receipt::kMaxLines) return spare;
    // Post-increment: the slot returned is the one at the old count, so lineCount always equals
    // the number of lines written.
    return out.lineSlots[static_cast<std::size_t>(out.lineCount++)];
}

PayLine& Run::append(std::string_view code, std::string quantity, std::string_view conceptText, Money amount,
                     AmountColumn column) {
    PayLine& line = nextLine();
    line.code = code;
    line.quantity = std::move(quantity);
    line.explanation = std::monostate{};  // a reused slot keeps nothing of an earlier run
    line.conceptText = conceptText;
    line.amount = amount;
    line.column = column;
    return line;
}

PayLine& Run::appendWithoutQuantity(std::string_view code, std::string_view conceptText, Money amount) {
    PayLine& line = nextLine();
    line.code = code;
    // Unlike append, the quantity is emptied rather than set, and the amount always goes to the
    // haberes column.
    line.quantity.reset();
    line.explanation = std::monostate{};
    line.conceptText = conceptText;
    line.amount = amount;
    line.column = AmountColumn::haberes;
    return line;
}

BaseSum Run::base(std::span<const BaseTerm> terms) {
    BaseSum b;
    for (const BaseTerm& t : terms) {
        // Each term names either a Money member or a whole-pesos member of the state through a
        // member pointer, and the Money member wins when it is set. Example: a whole-pesos value
        // of 3 becomes Money::whole(3).
        Money amount = t.amount ? st.*t.amount : Money::whole(st.*t.wholePesos);
        // Subtracted terms are negated before summing, so they lower the total.
        if (t.subtracted) amount = Money::fromRaw(-amount.raw);
        // The running total is checked on each addition, and an overflow is reported against the
        // dominant field.
        if (__builtin_add_overflow(b.total.raw, amount.raw, &b.total.raw)) overflow();
        // Terms are recorded only while explaining, and zero amounts are skipped, so the list
        // shows only what contributed.
        if (explaining && amount.raw != 0) b.terms[b.count++] = Term{t.code, amount};
    }
    return b;
}

// Maps a field to the raw text it is read from: the first five fields come from the selected
// position, the rest from the input.
std::string_view Run::text(InputField field) const {
    switch (field) {
        case InputField::punbas: return pos.punbas;
        case InputField::jorcom: return pos.jorcom;
        case InputField::proljor: return pos.proljor;
        case InputField::tardif: return pos.tardif;
        case InputField::compbas: return pos.compbas;
        case InputField::numerohorasmed: return in.numerohorasmed;
        case InputField::numerohorassup: return in.numerohorassup;
        case InputField::numhorascod06: return in.numhorascod06;
        case InputField::numhorasincen: return in.numhorasincen;
        case InputField::numhorascod113: return in.numhorascod113;
        case InputField::dinasist: return in.dinasist;
        case InputField::cantkm: return in.cantkm;
        case InputField::cantidadhijos: return in.cantidadhijos;
        case InputField::cantidadhijosdisc: return in.cantidadhijosdisc;
    }
    // Reached only for a value outside the listed enumerators, and gives an empty text.
    return {};
}

// Every parse failure leaves the run through this throw, which runCalculation catches and turns
// into the result.
void Run::fail(InputField field, NumberError error) const { throw InvalidEntry{field, error}; }

// An overflow that is not tied to one read is charged to the field that note last recorded as
// having the largest magnitude.
void Run::overflow() const { fail(dominantField_, NumberError::overflow); }

void Run::note(InputField field, Money amount) {
    // The magnitude is formed in unsigned arithmetic, so the most negative raw value still has a
    // defined absolute value. Example: raw −500 gives 500.
    const std::uint64_t magnitude = amount.raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount.raw)
                                                   : static_cast<std::uint64_t>(amount.raw);
    // The test is strictly greater, so on a tie the first field noted keeps the blame.
    if (!dominantSet_ || magnitude > dominantMagnitude_) {
        dominantField_ = field;
        dominantMagnitude_ = magnitude;
        dominantSet_ = true;
    }
}

// int16, uint8, number and money all read the field's text with the run's decimal separator and
// throw on the first failure, naming that field. The order in which items read fields therefore
// decides which field a failed result names.
std::int16_t Run::int16(InputField field) {
    const auto r = readInt16(text(field), sep);
    if (!r) fail(field, r.error);
    return r.value;
}

std::uint8_t Run::uint8(InputField field) {
    const auto r = readUint8(text(field), sep);
    if (!r) fail(field, r.error);
    return r.value;
}

double Run::number(InputField field) {
    const auto r = readDouble(text(field), sep);
    if (!r) fail(field, r.error);
    return r.value;
}

Money Run::money(InputField field) {
    const auto r = readMoney(text(field), sep);
    if (!r) fail(field, r.error);
    return r.value;
}

// Rounds a computed amount and charges a failure to the given field. It also notes the result, so
// later overflows without a field fall back on the largest such amount.
Money Run::roundedFrom(InputField field, double x) {
    const auto m = roundToMoney(x);
    if (!m) fail(field, NumberError::overflow);
    note(field, *m);
    return *m;
}

// Like roundedFrom, but it records nothing, and a failure goes to the dominant field.
Money Run::rounded(double x) {
    const auto m = roundToMoney(x);
    if (!m) overflow();
    return *m;
}

// Adds the terms left to right, checking each partial sum. An empty list gives zero.
Money Run::sum(std::initializer_list<Money> terms) {
    Money total;
    for (Money t : terms) {
        const auto s = checkedAdd(total, t);
        if (!s) overflow();
        total = *s;
    }
    return total;
}

Money Run::difference(Money a, Money b) {
    const auto d = checkedSub(a, b);
    if (!d) overflow();
    return *d;
}

Money Run::times(Money a, std::int64_t n) {
    const auto p = checkedMul(a, n);
    if (!p) overflow();
    return *p;
}

// ---------------------------------------------------------------------------
// The run

namespace {

// Order matters, because each step reads amounts that earlier steps stored in the state. For
// example, seniority and zone need 001, 002, 016 and 052; the contribution base needs 440 from
// absenceReduction; and totals needs everything. Without a post, the hours level is medio when
// horasmedio is set and superior otherwise.
void computeItems(Run& run) {
    const PayInput& in = run.in;
    if (in.cargo) {
        items::positionPay(run);
        items::positionDecreeAmounts(run);
    } else {
        items::hoursPay(run, in.horasmedio ? items::HoursLevel::medio : items::HoursLevel::superior);
    }
    items::seniorityAndZone(run);
    items::decreeLines(run);
    items::productivity(run);
    items::absenceReduction(run);
    items::contributionBase(run);
    items::minimumTopUp(run);
    items::transport(run);
    items::childAllowance(run);
    items::disabledChildAllowance(run);
    items::largeFamily(run);
    items::spouseAllowance(run);
    items::absenceAdjustment(run);
    items::deductions(run);
    items::totals(run);
}

}  // namespace

void runCalculation(Calculation& c, const PayInput& input, const SelectedPosition& position, char decimalSeparator,
                    std::string_view dateTime, bool explain) {
    // Everything of an earlier run goes; the lines' slots are overwritten as
    // they are appended, so their storage is reused.
    c.result = RunResult{};
    // The receipt is cleared field by field rather than replaced. This keeps the line slots'
    // storage, and setting lineCount to zero hides the old lines.
    c.state = PayState{};
    Receipt& r = c.receipt;
    r.header = ReceiptHeader{};
    r.lineCount = 0;
    r.totalHaberes = r.totalDescuentos = r.liquidoPagar = Money{};
    r.haberesExplanation = ColumnTotal{};
    r.descuentosExplanation = ColumnTotal{};
    r.liquidoExplanation = NetPay{};
    r.docente.clear();
    r.dateTime.clear();
    r.decimalSeparator = decimalSeparator;
    // With no post and neither hours box ticked, nothing is read, and the result names punbas with
    // typeMismatch.
    if (!input.cargo && !input.horasmedio && !input.horassup) {
        c.result = RunResult{RunStatus::noCategory, InputField::punbas, NumberError::typeMismatch};
        return;
    }
    Run run(input, position, decimalSeparator, explain, r, c.state);
    try {
        // ArithmeticOverflow from the rules carries no field. run.overflow rethrows it as an
        // InvalidEntry against the dominant field, and the outer handler catches that.
        try {
            computeItems(run);
        } catch (const ArithmeticOverflow&) {
            run.overflow();
        }
    } catch (const InvalidEntry& e) {
        // No receipt of a run that stopped: its lines so far are dropped.
        c.result = RunResult{RunStatus::invalidEntry, e.field, e.error};
        r.lineCount = 0;
        return;
    }
    // Only a post's header copies these point texts here; in the hours modes, hoursPay filled the
    // header during the run.
    if (input.cargo) {
        // The point texts the post's pay read, for the header.
        ReceiptHeader& h = r.header;
        h.proljor = position.proljor;
        h.jorcom = position.jorcom;
        h.tardif = position.tardif;
        h.compbas = position.compbas;
    }
    // The name and date are set only after a completed run, so every failed run leaves them empty.
    r.docente = input.docente;
    r.dateTime.assign(dateTime);
}

Calculation runCalculation(const PayInput& input, const SelectedPosition& position, char decimalSeparator,
                           std::string_view dateTime, bool explain) {
    // Builds a fresh Calculation and fills it through the overload above.
    Calculation c;
    runCalculation(c, input, position, decimalSeparator, dateTime, explain);
    return c;
}

}  // namespace sueldara
