#pragma once
// The batch loop: requests in, one result each out.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "requests/answer.h"
#include "requests/csv_input.h"
#include "requests/csv_output.h"
#include "requests/output.h"
#include "requests/request_splitter.h"
#include "cli/xlsx_output.h"

namespace sueldara::batch {

// How requests arrive: JSON (one object a line, or one document), or the rows
// of a CSV spreadsheet.
enum class Input { json, csv };

struct Options {
    char decimalSeparator = ',';
    Format format = Format::json;
    Input input = Input::json;
    std::string dateTime;
    std::size_t maxRequestBytes = kMaxRequestBytes;
    bool explain = false;  // each line and total carries how it was computed
    std::string xlsxPath;  // where the workbook goes, under Format::xlsx
    // Threads that compute: with two, one reads the requests while the other
    // computes and writes the ones read before. Results keep the input's order.
    unsigned threads = 1;
    // Every result of the bytes fed so far is in out when feed returns (a pipe
    // or a terminal, whose reader waits for each answer); otherwise results may
    // follow a few stretches behind, and finish writes the last of them.
    bool resultsEachFeed = true;
};

// Of the requests that carried the paid amounts: how many were checked and how
// many of them differ somewhere from the computed receipt.
struct PaidSummary {
    long checked = 0;
    long withDifferences = 0;
};

// Computes requests as their bytes arrive: one request a line (JSON Lines;
// blank lines are skipped), or one JSON value over several lines. Each result
// is appended to out as soon as its request is whole.
class BatchRun {
public:
    BatchRun(const Options& options, std::string& out);

    // The next bytes of the input; they need not end at a line's end.
    void feed(std::string_view bytes);
    // The input has ended. Returns 0 when every request computed, 1 when any
    // failed.
    int finish();

    const PaidSummary& paidSummary() const { return paid_; }
    // Why the workbook could not be written (Format::xlsx), after finish();
    // empty when it was.
    const std::string& writeError() const { return writeError_; }
    // Whether the CSV input turned out not to be UTF-8 and is read as Windows-1252.
    bool readsWindows1252() const { return csv_ && csv_->readsWindows1252(); }

    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

private:
    // Requests read and waiting to be computed, in input order, and then their
    // results.
    struct Job {
        long line = 0;
        ParsedRequest parsed;
    };
    struct Stretch {
        std::vector<Job> jobs;
        std::size_t bytes = 0;  // of request text: bounds a stretch's memory
        std::string out;
        bool allDone = true;
        PaidSummary paid;
        bool computed = false;  // under mutex_: its results are in out
        void clear() {
            jobs.clear();
            bytes = 0;
            out.clear();
            allDone = true;
            paid = {};
            computed = false;
        }
    };
    // What one computing thread keeps from request to request.
    // A thread's calculation and paid amounts, reused from request to request.
    using Computer = Answerer;

    const Options& options_;
    const AnswerOptions answerOptions_;
    std::string& out_;
    // Threads that compute: the options' number, but no more than the
    // processors this process may run on (two threads on one processor only
    // wait for each other).
    unsigned threads_ = 1;
    RequestSplitter splitter_;
    bool allDone_ = true;
    // The last line the splitter asked about, read already.
    std::string_view readText_;
    ParsedRequest read_;
    bool haveRead_ = false;
    std::unique_ptr<CsvRequestReader> csv_;  // set when the input is CSV
    std::unique_ptr<XlsxResults> xlsx_;      // set when the results are a workbook
    std::string writeError_;
    // The CSV header goes out with the first request: its columns follow
    // whether the requests carry paid amounts.
    bool csvHeaderWritten_ = false;
    CsvColumns csvColumns_;
    PaidSummary paid_;
    Computer computer_;  // the reading thread's

    // With a second thread: the stretch being read here; the stretches handed
    // over, in input order, until their results are collected; and of those,
    // the ones no thread has taken yet. Either thread takes the oldest waiting
    // one, so the worker always finds one ready while this thread reads.
    std::unique_ptr<Stretch> filling_;
    std::deque<std::unique_ptr<Stretch>> handedOver_;
    std::deque<Stretch*> waiting_;                // under mutex_
    std::vector<std::unique_ptr<Stretch>> spare_;  // emptied stretches, their storage reused
    Computer workerComputer_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable work_;  // a stretch waits, or the run stops
    std::condition_variable done_;  // a stretch was computed
    bool stopping_ = false;

    bool parallel() const { return threads_ > 1 && !xlsx_; }
    void writeCsvHeaderOnce(const ParsedRequest* first);
    void computeReady();
    void take(long line, ParsedRequest& parsed, std::size_t bytes);
    void compute(const RequestPiece& piece);
    void computeRequest(Computer& computer, long line, ParsedRequest& parsed, Stretch* into);
    void computeStretch(Computer& computer, Stretch& stretch);
    void queueFilling();
    void handOver();
    bool computeOneWaiting();
    void collectComputed(std::size_t keep);
    void collect(Stretch& stretch);
    void drain();
    void workerLoop();
};

// The whole input at once: appends every result to out (or writes the
// workbook of options.xlsxPath); returns as finish().
int runBatch(std::string_view input, const Options& options, std::string& out);

}  // namespace sueldara::batch
