#include "batch.h"

namespace sueldara::batch {

BatchRun::BatchRun(const Options& options, std::string& out)
    : options_(options), out_(out), splitter_(options.maxRequestBytes) {}

void BatchRun::feed(std::string_view bytes) {
    splitter_.feed(bytes);
    computeReady();
}

int BatchRun::finish() {
    splitter_.finish();
    computeReady();
    return allDone_ ? 0 : 1;
}

void BatchRun::computeReady() {
    while (const auto piece = splitter_.next()) compute(*piece);
}

void BatchRun::compute(const RequestPiece& piece) {
    Outcome outcome;
    outcome.line = piece.line;
    if (piece.tooLong) {
        outcome.bad = BadRequest{std::nullopt, "La solicitud supera el máximo de 1 MiB y se omitió."};
    } else {
        ParsedRequest parsed = parseRequest(piece.text);
        if (!parsed.request) {
            outcome.bad = std::move(parsed.bad);
            outcome.docente = std::move(parsed.docente);
        } else {
            outcome.result = runCalculation(parsed.request->input, parsed.request->position,
                                            options_.decimalSeparator, options_.dateTime, sheet_, state_);
            if (outcome.result.status != RunStatus::done) outcome.docente = parsed.request->input.docente;
        }
    }
    if (outcome.bad || outcome.result.status != RunStatus::done) allDone_ = false;
    writeResult(out_, options_.format, outcome, sheet_);
}

int runBatch(std::string_view input, const Options& options, std::string& out) {
    BatchRun run(options, out);
    run.feed(input);
    return run.finish();
}

}  // namespace sueldara::batch
