#include "cli/batch.h"

#include <sched.h>

#include <algorithm>
#include <limits>

#include "requests/csv_output.h"
#include "requests/paid.h"

namespace sueldara::batch {

namespace {

// A stretch goes to the worker at this many requests, or this many bytes of
// request text: large enough that handing over costs nothing, small enough
// that memory stays a few requests' worth.
constexpr std::size_t kStretchRequests = 256;
constexpr std::size_t kStretchBytes = std::size_t{1} << 20;
// Stretches handed over and not yet collected: memory stays a few stretches'
// worth however slow the worker is.
constexpr std::size_t kMaxHandedOver = 4;

// The processors this process may run on.
unsigned processorsAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(CPU_COUNT(&set));
}

}  // namespace

BatchRun::BatchRun(const Options& options, std::string& out)
    : options_(options),
      answerOptions_{options.decimalSeparator, options.dateTime, options.explain},
      out_(out),
      threads_(std::min(options.threads, processorsAvailable())),
      splitter_(options.maxRequestBytes) {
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
    if (parallel()) {
        filling_ = std::make_unique<Stretch>();
        worker_ = std::thread([this] { workerLoop(); });
    }
}

BatchRun::~BatchRun() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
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
    filling_->jobs.push_back(Job{line, std::move(parsed)});
    filling_->bytes += bytes;
    if (filling_->jobs.size() >= kStretchRequests || filling_->bytes >= kStretchBytes) handOver();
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

    // Computed into the thread's own calculation, whose storage every request
    // reuses, and written from there: a receipt is never copied.
    const Outcome outcome = answerRequest(computer, line, parsed, answerOptions_);
    if (outcome.checked) {
        ++paidSummary.checked;
        for (const PaidComparisonEntry& d : outcome.differences) {
            if (d.state != PaidState::coincide) {
                ++paidSummary.withDifferences;
                break;
            }
        }
    }
    finishRequest(outcome);
}

void BatchRun::computeStretch(Computer& computer, Stretch& stretch) {
    for (Job& job : stretch.jobs) computeRequest(computer, job.line, job.parsed, &stretch);
    stretch.jobs.clear();
}

// The stretch read so far joins the ones handed over, waiting for a thread to
// take it, and a new one is begun.
void BatchRun::queueFilling() {
    Stretch* const stretch = filling_.get();
    handedOver_.push_back(std::move(filling_));
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(stretch);
    }
    work_.notify_one();
    if (!spare_.empty()) {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    } else {
        filling_ = std::make_unique<Stretch>();
    }
}

// A stretch is read. While the worker has another one waiting beside it, this
// thread computes the oldest waiting one itself rather than read ahead: the
// worker never waits for a stretch, and the stretches held stay few.
void BatchRun::handOver() {
    queueFilling();
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (waiting_.size() < 2) break;
        }
        computeOneWaiting();
    }
    collectComputed(kMaxHandedOver - 1);
}

// Takes the oldest stretch no thread has taken and computes it here; false
// when none waits.
bool BatchRun::computeOneWaiting() {
    Stretch* stretch = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty()) return false;
        stretch = waiting_.front();
        waiting_.pop_front();
    }
    computeStretch(computer_, *stretch);
    std::lock_guard lock(mutex_);
    stretch->computed = true;
    return true;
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

// The results of the stretches handed over, in the order they were read, as
// far as they are computed, and further until no more than keep are left: this
// thread computes those still waiting, and waits for the worker's own.
void BatchRun::collectComputed(std::size_t keep) {
    while (!handedOver_.empty()) {
        Stretch& front = *handedOver_.front();
        bool computed;
        {
            std::lock_guard lock(mutex_);
            computed = front.computed;
        }
        if (!computed) {
            if (handedOver_.size() <= keep) return;
            if (computeOneWaiting()) continue;
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return front.computed; });
        }
        // Results taken over whole while out is empty; behind others they
        // would be copied, so they wait while they may.
        if (!out_.empty() && handedOver_.size() <= keep) return;
        collect(front);
        spare_.push_back(std::move(handedOver_.front()));
        handedOver_.pop_front();
    }
}

// Every result so far into out.
void BatchRun::drain() {
    if (!filling_->jobs.empty()) queueFilling();
    collectComputed(0);
}

void BatchRun::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        Stretch* const stretch = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        computeStretch(workerComputer_, *stretch);
        lock.lock();
        stretch->computed = true;
        done_.notify_one();
    }
}

int runBatch(std::string_view input, const Options& options, std::string& out) {
    BatchRun run(options, out);
    run.feed(input);
    return run.finish();
}

}  // namespace sueldara::batch
