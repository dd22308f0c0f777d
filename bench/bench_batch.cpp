// The batch tool's work on one request, piece by piece: reading the request
// line, computing it, and writing its JSON result with and without the
// explanations; and the batch loop on a block of generated-like requests, on
// one thread and on two.

#include <benchmark/benchmark.h>

#include <string>

#include "cli/batch.h"
#include "requests/output.h"
#include "requests/request.h"

namespace {

using namespace sueldara;
using namespace sueldara::batch;

// One post request on a single line of JSON: "categoria" "cargo" with a position code, a seniority
// bracket, a zone and yes/no items. parseRequest reads it the same way the batch loop reads each
// input line.
constexpr std::string_view kPostRequest =
    R"({"docente": "Docente 18776", "categoria": "cargo", "codigo": "684", "tramoantig": 1, "zona": -1, )"
    R"("opincentivo": true, "conyuge": true, "Iosper": true, "Osplad": false, "APORTEJUB": true, "Ley4035": false, )"
    R"("ZELAN": false, "cajacomp": true, "Seguro3011": false})";
// An hours request whose hour counts are strings with a comma as the decimal mark. This matches
// the ',' that writeReceipt passes to runCalculation.
constexpr std::string_view kHoursRequest =
    R"({"docente": "Docente 2895", "categoria": "horassup", "numerohorassup": "17", "numhorascod06": "24,9", )"
    R"("numhorasincen": "0,2", "numhorascod113": "22,1", "tramoantig": 6, "zona": 3, "opincentivo": true, )"
    R"("hijos": true, "cantidadhijos": "2", "conyuge": false, "Iosper": true, "Osplad": true, "APORTEJUB": true, )"
    R"("Ley4035": true, "ZELAN": false, "cajacomp": false, "Seguro3011": true})";

// Times only parseRequest. Handing the result to DoNotOptimize keeps the compiler from dropping
// the parse.
void BM_ReadRequest(benchmark::State& s) {
    for (auto _ : s) {
        ParsedRequest parsed = parseRequest(kPostRequest);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ReadRequest);

// Computes the receipt once, outside the timed loop, so only writeResult is measured. out is
// cleared but keeps its capacity, so later iterations do not pay for growing the string.
void writeReceipt(benchmark::State& s, std::string_view request, bool explain) {
    const ParsedRequest parsed = parseRequest(request);
    Calculation c;
    runCalculation(c, parsed.request->input, parsed.request->position, ',', "11/12/2026 10:00:00", explain);
    Outcome outcome;
    outcome.line = 1;
    outcome.result = c.result;
    // outcome.receipt points into c. c is local to this function and outlives the loop, so the
    // pointer stays valid while writeResult uses it.
    outcome.receipt = &c.receipt;
    std::string out;
    for (auto _ : s) {
        out.clear();
        writeResult(out, Format::json, outcome, explain);
        benchmark::DoNotOptimize(out.data());
    }
    // Every iteration writes the same text, so the last output's size times the iteration count
    // gives the bytes written.
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * out.size()));
}

void BM_WriteJson(benchmark::State& s) { writeReceipt(s, kPostRequest, false); }
BENCHMARK(BM_WriteJson);
void BM_WriteJsonExplained(benchmark::State& s) { writeReceipt(s, kPostRequest, true); }
BENCHMARK(BM_WriteJsonExplained);
void BM_WriteJsonHours(benchmark::State& s) { writeReceipt(s, kHoursRequest, false); }
BENCHMARK(BM_WriteJsonHours);
void BM_WriteJsonHoursExplained(benchmark::State& s) { writeReceipt(s, kHoursRequest, true); }
BENCHMARK(BM_WriteJsonHoursExplained);

// 4096 requests, posts and hours in turn, through the batch loop; the figure
// is per request.
void runLoop(benchmark::State& s, unsigned threads, bool explain) {
    std::string input;
    // i % 3 == 2 puts an hours request in every third place. Of the 4096 lines, 1365 are hours (i
    // = 2, 5, …, 4094) and 2731 are posts.
    for (int i = 0; i < 4096; ++i) {
        input += i % 3 == 2 ? kHoursRequest : kPostRequest;
        input += '\n';
    }
    Options options;
    options.threads = threads;
    options.explain = explain;
    options.resultsEachFeed = false;
    options.dateTime = "11/12/2026 10:00:00";
    std::string out;
    for (auto _ : s) {
        out.clear();
        // A new BatchRun for each iteration, so every iteration reads the whole block and finishes
        // into a cleared out.
        BatchRun run(options, out);
        // The block goes in 65536-byte slices that need not end at a newline, so some request
        // lines are split across two feeds. substr clamps the last, shorter slice to the end of
        // the input.
        for (std::size_t at = 0; at < input.size(); at += 65536)
            run.feed(std::string_view(input).substr(at, 65536));
        run.finish();
        benchmark::DoNotOptimize(out.data());
    }
    // Items per second are requests per second, 4096 for each iteration.
    s.SetItemsProcessed(s.iterations() * 4096);
}

void BM_BatchOneThread(benchmark::State& s) { runLoop(s, 1, false); }
// Real time rather than the main thread's CPU time, so runs whose work is spread over threads are
// measured by the clock.
BENCHMARK(BM_BatchOneThread)->UseRealTime();
void BM_BatchOneThreadExplained(benchmark::State& s) { runLoop(s, 1, true); }
BENCHMARK(BM_BatchOneThreadExplained)->UseRealTime();
void BM_BatchTwoThreads(benchmark::State& s) { runLoop(s, 2, false); }
BENCHMARK(BM_BatchTwoThreads)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
