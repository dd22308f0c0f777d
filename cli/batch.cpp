#include "cli/batch.h"

#include "requests/csv_output.h"
#include "requests/paid.h"

namespace sueldara::batch {

namespace {

// A stretch goes to the worker at this many requests, or this many bytes of
// request text: large enough that handing over costs nothing, small enough
// that memory stays a few requests' worth.
constexpr std::size_t kStretchRequests = 256;
constexpr std::size_t kStretchBytes = std::size_t{1} << 20;

}  // namespace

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
    if (options.format == Format::xlsx) xlsx_ = std::make_unique<XlsxResults>(options.xlsxPath);
    if (parallel()) worker_ = std::thread([this] { workerLoop(); });
}

BatchRun::~BatchRun() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BatchRun::feed(std::string_view bytes) {
    if (csv_) csv_->feed(bytes);
    else splitter_.feed(bytes);
    computeReady();
    if (parallel() && options_.resultsEachFeed) drain();
}

int BatchRun::finish() {
    if (csv_) csv_->finish();
    else splitter_.finish();
    computeReady();
    writeCsvHeaderOnce(nullptr);
    if (parallel()) drain();
    if (xlsx_) writeError_ = xlsx_->close();
    return allDone_ ? 0 : 1;
}

// The paid columns when the CSV requests' header names paid amounts, or when
// the first JSON request carries them; the explanation with --explain.
void BatchRun::writeCsvHeaderOnce(const ParsedRequest* first) {
    if (options_.format != Format::csv || csvHeaderWritten_) return;
    csvHeaderWritten_ = true;
    csvColumns_.paid = csv_ ? csv_->hasPaidColumns() : first && first->request && first->request->hasPaid;
    csvColumns_.explanation = options_.explain;
    writeCsvHeader(out_, options_.decimalSeparator, csvColumns_);
}

void BatchRun::computeReady() {
    if (csv_) {
        while (auto row = csv_->next()) take(row->line, row->parsed, row->bytes);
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
    take(piece.line, read_, piece.tooLong ? 0 : piece.text.size());
}

void BatchRun::take(long line, ParsedRequest& parsed, std::size_t bytes) {
    writeCsvHeaderOnce(&parsed);
    if (!parallel()) {
        computeRequest(computer_, line, parsed, nullptr);
        return;
    }
    filling_.jobs.push_back(Job{line, std::move(parsed)});
    filling_.bytes += bytes;
    if (filling_.jobs.size() >= kStretchRequests || filling_.bytes >= kStretchBytes) handOver();
}

void BatchRun::computeRequest(Computer& computer, long line, ParsedRequest& parsed, Stretch* into) {
    std::string& out = into ? into->out : out_;
    bool& allDone = into ? into->allDone : allDone_;
    PaidSummary& paidSummary = into ? into->paid : paid_;
    const auto finishRequest = [&](const Outcome& outcome) {
        if (outcome.bad || outcome.result.status != RunStatus::done) allDone = false;
        if (xlsx_) xlsx_->write(outcome);
        else if (options_.format == Format::csv) writeCsvResult(out, outcome, options_.decimalSeparator, csvColumns_);
        else writeResult(out, options_.format, outcome, options_.explain);
    };

    Outcome outcome;
    outcome.line = line;
    if (!parsed.request) {
        outcome.bad = std::move(parsed.bad);
        outcome.docente = std::move(parsed.docente);
        finishRequest(outcome);
        return;
    }
    // The paid amounts are read by the locale's rules before anything is computed.
    std::vector<PaidAmount>& paid = computer.paid;
    paid.clear();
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
    // Computed into the thread's own calculation, whose storage every request
    // reuses, and written from there: a receipt is never copied.
    runCalculation(computer.calculation, parsed.request->input, parsed.request->position,
                   options_.decimalSeparator, options_.dateTime, options_.explain);
    const Calculation& calculation = computer.calculation;
    outcome.result = calculation.result;
    if (outcome.result.status != RunStatus::done) {
        outcome.docente = parsed.request->input.docente;
    } else {
        outcome.receipt = &calculation.receipt;
        if (parsed.request->hasPaid) {
            outcome.checked = true;
            outcome.differences = compareWithPaid(calculation.receipt, paid);
            ++paidSummary.checked;
            for (const PaidComparisonEntry& d : outcome.differences) {
                if (d.state != PaidState::coincide) {
                    ++paidSummary.withDifferences;
                    break;
                }
            }
        }
    }
    finishRequest(outcome);
}

void BatchRun::computeStretch(Computer& computer, Stretch& stretch) {
    for (Job& job : stretch.jobs) computeRequest(computer, job.line, job.parsed, &stretch);
    stretch.jobs.clear();
}

// The stretch read so far goes to the worker when it is free; when it is still
// busy with an earlier one, this thread computes the stretch itself and keeps
// its results to follow the worker's. Either way the reading goes on.
void BatchRun::handOver() {
    if (workerBusy()) {
        computeStretch(computer_, filling_);
        computedHere_.push_back(std::move(filling_));
        filling_ = Stretch{};
        if (!spare_.empty()) {
            filling_ = std::move(spare_.back());
            spare_.pop_back();
        }
        // Memory stays a few stretches' worth however slow the worker is.
        if (computedHere_.size() < 4) return;
        waitForWorker();
    }
    collectInFlight();
    collectComputedHere();
    std::swap(inFlight_, filling_);
    {
        std::lock_guard lock(mutex_);
        haveInFlight_ = true;
        workerBusy_ = true;
    }
    changed_.notify_all();
}

bool BatchRun::workerBusy() {
    std::lock_guard lock(mutex_);
    return workerBusy_;
}

void BatchRun::waitForWorker() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !workerBusy_; });
}

// A computed stretch's results after those before it.
void BatchRun::collect(Stretch& stretch) {
    if (out_.empty()) out_.swap(stretch.out);  // no copy when nothing waits before it
    else out_ += stretch.out;
    allDone_ = allDone_ && stretch.allDone;
    paid_.checked += stretch.paid.checked;
    paid_.withDifferences += stretch.paid.withDifferences;
    stretch.clear();
}

// The stretches computed here, in the order they were read; their storage
// kept for the next ones.
void BatchRun::collectComputedHere() {
    for (Stretch& done : computedHere_) {
        collect(done);
        spare_.push_back(std::move(done));
    }
    computedHere_.clear();
}

void BatchRun::collectInFlight() {
    if (!haveInFlight_) return;
    collect(inFlight_);
    haveInFlight_ = false;
}

// Every result so far into out: this thread computes the stretch it holds
// while the worker ends its own; the worker's come first, then those computed
// here, in the order they were read.
void BatchRun::drain() {
    if (!filling_.jobs.empty()) computeStretch(computer_, filling_);
    waitForWorker();
    collectInFlight();
    collectComputedHere();
    collect(filling_);
}

void BatchRun::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || workerBusy_; });
        if (workerBusy_) {
            lock.unlock();
            computeStretch(workerComputer_, inFlight_);
            lock.lock();
            workerBusy_ = false;
            changed_.notify_all();
            continue;
        }
        if (stopping_) return;
    }
}

int runBatch(std::string_view input, const Options& options, std::string& out) {
    BatchRun run(options, out);
    run.feed(input);
    return run.finish();
}

}  // namespace sueldara::batch
