#pragma once
// One calculation in progress: the inputs, the fresh run state and the receipt
// being built. The items read and write it in the run's fixed order.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "calc/explanation.h"
#include "calc/input_field.h"
#include "calc/pay_input.h"
#include "calc/pay_state.h"
#include "calc/receipt.h"

namespace sueldara {

// Thrown by a reader or a checked operation; caught by runCalculation.
struct InvalidEntry {
    InputField field;
    NumberError error;
};

// One term of a base: the line's code and where the run state holds its
// amount (Money, or whole pesos for 1003); a subtracted term counts negative.
struct BaseTerm {
    std::string_view code;
    Money PayState::*amount = nullptr;
    int PayState::*wholePesos = nullptr;
    bool subtracted = false;
};

class Run {
public:
    Run(const PayInput& input, const SelectedPosition& position, char decimalSeparator, bool explaining,
        Receipt& receipt, PayState& state)
        : in(input), pos(position), sep(decimalSeparator), explaining(explaining), out(receipt), st(state) {}

    const PayInput& in;
    const SelectedPosition& pos;
    const char sep;
    // Whether the lines carry how they were computed; a run without it only
    // sums the bases.
    const bool explaining;
    Receipt& out;
    PayState& st;

    // The hour counts of the hours modes, as numbers.
    double hours06 = 0;
    double hoursIncentive = 0;
    double hours113 = 0;
    // How 006, 084 and 113 were computed, for their lines, which come after
    // seniority and zone; in the hours modes, their quantity texts.
    Explanation explained006;
    Explanation explained084;
    Explanation explained113;
    std::string quantity006, quantity084, quantity113;
    // How 440 was computed, for its line among the deductions.
    AbsenceShare explained440;
    // The contribution base with its terms, for the percentage deductions.
    BaseSum contributionTerms;

    // Appends a line and returns it, so the item can store its explanation.
    PayLine& append(std::string_view code, std::string quantity, std::string_view conceptText, Money amount,
                    AmountColumn column = AmountColumn::haberes);
    PayLine& appendWithoutQuantity(std::string_view code, std::string_view conceptText, Money amount);
    // Stores how a line was computed, when the run explains.
    template <typename E>
    void explain(PayLine& line, const E& explanation) {
        if (explaining) line.explanation = explanation;
    }

    // Readers: the text of a field as the target type, or an InvalidEntry.
    std::int16_t int16(InputField field);
    std::uint8_t uint8(InputField field);
    double number(InputField field);
    Money money(InputField field);

    // A product fed by one typed field, rounded to Money; an out-of-range
    // result is an overflow of that field. The amount also marks the field as
    // the one that feeds the largest amount so far.
    Money roundedFrom(InputField field, double x);
    // A product or sum derived from earlier amounts; an overflow is charged to
    // the field that feeds the largest amount of the run.
    Money rounded(double x);
    Money sum(std::initializer_list<Money> terms);
    Money difference(Money a, Money b);
    Money times(Money a, std::int64_t n);
    // A base of the run state's amounts, summed exactly; the terms are kept
    // only when the run explains.
    BaseSum base(std::span<const BaseTerm> terms);

    // An overflow of a derived amount, charged to the field that feeds the
    // largest amount of the run.
    [[noreturn]] void overflow() const;

private:
    std::string_view text(InputField field) const;
    [[noreturn]] void fail(InputField field, NumberError error) const;
    void note(InputField field, Money amount);

    PayLine& nextLine();

    InputField dominantField_ = InputField::punbas;
    std::uint64_t dominantMagnitude_ = 0;
    bool dominantSet_ = false;
};

}  // namespace sueldara
