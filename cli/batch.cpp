#include "batch.h"

#include "requests/csv_output.h"
#include "requests/paid.h"

namespace sueldara::batch {

BatchRun::BatchRun(const Options& options, std::string& out)
    : options_(options), out_(out), splitter_(options.maxRequestBytes) {
    // A line that reads as a request, or as valid JSON with a bad field, is
    // whole; only a line that is not valid JSON is left to the scan.
    splitter_.setWholeValueCheck([this](std::string_view line) {
        read_ = parseRequest(line);
        readText_ = line;
        haveRead_ = true;
        return !read_.syntaxError;
    });
    if (options.input == Input::csv) csv_ = std::make_unique<CsvRequestReader>(options.decimalSeparator);
    if (options.format == Format::csv) writeCsvHeader(out_, options.decimalSeparator);
    if (options.format == Format::xlsx) xlsx_ = std::make_unique<XlsxResults>(options.xlsxPath);
}

void BatchRun::feed(std::string_view bytes) {
    if (csv_) csv_->feed(bytes);
    else splitter_.feed(bytes);
    computeReady();
}

int BatchRun::finish() {
    if (csv_) csv_->finish();
    else splitter_.finish();
    computeReady();
    if (xlsx_) writeError_ = xlsx_->close();
    return allDone_ ? 0 : 1;
}

void BatchRun::computeReady() {
    if (csv_) {
        while (auto row = csv_->next()) computeRequest(row->line, row->parsed);
        return;
    }
    while (const auto piece = splitter_.next()) compute(*piece);
}

void BatchRun::compute(const RequestPiece& piece) {
    if (piece.tooLong) {
        read_ = ParsedRequest{};
        read_.bad = BadRequest{std::nullopt, "La solicitud supera el máximo de 1 MiB y se omitió."};
    } else {
        const bool readAlready =
            haveRead_ && piece.text.data() == readText_.data() && piece.text.size() == readText_.size();
        if (!readAlready) read_ = parseRequest(piece.text);
    }
    haveRead_ = false;
    computeRequest(piece.line, read_);
}

void BatchRun::computeRequest(long line, ParsedRequest& parsed) {
    Outcome outcome;
    outcome.line = line;
    if (!parsed.request) {
        outcome.bad = std::move(parsed.bad);
        outcome.docente = std::move(parsed.docente);
        finishRequest(outcome);
        return;
    }
    // The paid amounts are read by the locale's rules before anything is computed.
    std::vector<PaidAmount> paid;
    for (const auto& [key, text] : parsed.request->paid) {
        const auto amount = readPaidAmount(text, options_.decimalSeparator);
        if (!amount) {
            outcome.bad = BadRequest{"pagado." + key,
                                     "El importe pagado de \"" + key + "\" no es un importe válido: \"" + text + "\"."};
            outcome.docente = parsed.request->input.docente;
            finishRequest(outcome);
            return;
        }
        paid.push_back(PaidAmount{key, amount.value});
    }
    // Computed into the run's own calculation, whose storage every request
    // reuses, and written from there: a receipt is never copied.
    runCalculation(calculation_, parsed.request->input, parsed.request->position, options_.decimalSeparator,
                   options_.dateTime, options_.explain);
    const Calculation& calculation = calculation_;
    outcome.result = calculation.result;
    if (outcome.result.status != RunStatus::done) {
        outcome.docente = parsed.request->input.docente;
    } else {
        outcome.receipt = &calculation.receipt;
        if (parsed.request->hasPaid) {
            outcome.checked = true;
            outcome.differences = compareWithPaid(calculation.receipt, paid);
            ++paid_.checked;
            for (const PaidDifference& d : outcome.differences) {
                if (d.status != PaidStatus::matches) {
                    ++paid_.withDifferences;
                    break;
                }
            }
        }
    }
    finishRequest(outcome);
}

void BatchRun::finishRequest(const Outcome& outcome) {
    if (outcome.bad || outcome.result.status != RunStatus::done) allDone_ = false;
    if (xlsx_) xlsx_->write(outcome);
    else if (options_.format == Format::csv) writeCsvResult(out_, outcome, options_.decimalSeparator);
    else writeResult(out_, options_.format, outcome, options_.explain);
}

int runBatch(std::string_view input, const Options& options, std::string& out) {
    BatchRun run(options, out);
    run.feed(input);
    return run.finish();
}

}  // namespace sueldara::batch
