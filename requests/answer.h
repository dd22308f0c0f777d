#pragma once
// One request answered: its paid amounts read, its receipt computed into a
// calculation the caller reuses, and its paper compared; the outcome every
// result writer takes. The batch tool and the page answer requests alike.

#include <string>
#include <vector>

#include "calc/calculation.h"
#include "requests/output.h"
#include "requests/paid.h"
#include "requests/request.h"

namespace sueldara::batch {

struct AnswerOptions {
    char decimalSeparator = ',';
    std::string dateTime;
    bool explain = false;
};

// What a caller keeps from one request to the next, so that nothing is
// allocated again: the calculation the receipt is computed into and the paid
// amounts read.
struct Answerer {
    Calculation calculation;
    std::vector<PaidAmount> paid;
};

// The outcome of the parsed request (its bad request or docente moved out of
// it); the receipt it points at lives in the answerer until its next request.
Outcome answerRequest(Answerer& answerer, long line, ParsedRequest& parsed, const AnswerOptions& options);

}  // namespace sueldara::batch
