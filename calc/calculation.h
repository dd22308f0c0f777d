#pragma once
// The calculation run behind "Calcular".

#include <string_view>

#include "calc/input_field.h"
#include "calc/pay_input.h"
#include "calc/pay_state.h"
#include "calc/receipt.h"

namespace sueldara {

enum class RunStatus { done, noCategory, invalidEntry };

struct RunResult {
    RunStatus status = RunStatus::done;
    InputField field = InputField::punbas;  // meaningful for invalidEntry
    NumberError error = NumberError::typeMismatch;
};

struct Calculation {
    RunResult result;
    Receipt receipt;  // complete when result.status is done
    PayState state;
};

// Runs the calculation. decimalSeparator is the user's locale's (',' or '.');
// dateTime is the text of the receipt's date (the locale's short date, a blank,
// its long time). On noCategory or invalidEntry the result names the first
// field that failed, in reading order, and the receipt has no lines, name or date.
// With explain, every line and total carries how it was computed.
Calculation runCalculation(const PayInput& input, const SelectedPosition& position, char decimalSeparator,
                           std::string_view dateTime, bool explain = true);

// The same run into a calculation kept from an earlier one, whose receipt's
// storage is reused: what the batch tool does request after request. Nothing
// of the earlier run is left.
void runCalculation(Calculation& into, const PayInput& input, const SelectedPosition& position,
                    char decimalSeparator, std::string_view dateTime, bool explain = true);

}  // namespace sueldara
