/*
 * Turns one parsed request into an Outcome. A request that failed to parse only hands back its
 * error and docente. Otherwise its paid amounts are read, its receipt is computed into the
 * answerer's reused calculation and, when the request carried paid amounts, compared with them.
 * The outcome points at a receipt that the answerer's next request overwrites.
 */
#include "requests/answer.h"

namespace sueldara::batch {

Outcome answerRequest(Answerer& answerer, long line, ParsedRequest& parsed, const AnswerOptions& options) {
    Outcome outcome;
    outcome.line = line;
    if (!parsed.request) {
        outcome.bad = std::move(parsed.bad);
        outcome.docente = std::move(parsed.docente);
        return outcome;
    }
    // The paid amounts are read by the locale's rules before anything is computed.
    std::vector<PaidAmount>& paid = answerer.paid;
    // The vector is reused from the last request, so it is emptied first; the first unreadable
    // amount ends the request with an error keyed "pagado.<key>", before anything is computed.
    paid.clear();
    for (const auto& [key, text] : parsed.request->paid) {
        const auto amount = readPaidAmount(text, options.decimalSeparator);
        if (!amount) {
            outcome.bad = BadRequest{"pagado." + key,
                                     "El importe pagado de \"" + key + "\" no es un importe válido: \"" + text + "\"."};
            outcome.docente = parsed.request->input.docente;
            return outcome;
        }
        paid.push_back(PaidAmount{key, amount.value});
    }
    runCalculation(answerer.calculation, parsed.request->input, parsed.request->position, options.decimalSeparator,
                   options.dateTime, options.explain);
    const Calculation& calculation = answerer.calculation;
    outcome.result = calculation.result;
    // A calculation that did not finish leaves receipt unset and checked false; only its status
    // and the docente go back.
    if (outcome.result.status != RunStatus::done) {
        outcome.docente = parsed.request->input.docente;
        return outcome;
    }
    outcome.receipt = &calculation.receipt;
    if (parsed.request->hasPaid) {
        outcome.checked = true;
        outcome.differences = compareWithPaid(calculation.receipt, paid);
    }
    return outcome;
}

}  // namespace sueldara::batch
