// runCalculation on the typical post request and on an hours request: the
// receipt as values, explained (the window's and --explain's run) or not (the
// batch tool's), and with its explanations written out as text.

#include <benchmark/benchmark.h>

#include "calc/calculation.h"
#include "calc/seniority.h"
#include "texts/explanation_text.h"

namespace {

using namespace sueldara;

// A post request (cargo) in seniority bracket 4 with the Iosper and APORTEJUB items. Every other
// field keeps PayInput's defaults.
PayInput typicalInput() {
    PayInput in;
    in.cargo = true;
    applySeniorityBracket(in, 4);
    in.Iosper = true;
    in.APORTEJUB = true;
    return in;
}

SelectedPosition post813() {
    // The fields follow the order randomRequest in bench/reading_accuracy.cpp uses: code, basic,
    // name, basic again, then the remaining four.
    return SelectedPosition{"813", "971", "Maestro De Grado Jornada Completa", "971", "170", "0", "620", "0"};
}

void BM_TypicalReceipt(benchmark::State& s) {
    const PayInput in = typicalInput();
    const SelectedPosition pos = post813();
    for (auto _ : s) {
        // runCalculation with its default last argument. The next benchmark passes false, so the
        // two differ only in that argument.
        Calculation c = runCalculation(in, pos, ',', "11/12/2026 10:00:00");
        benchmark::DoNotOptimize(c);
        // ClobberMemory makes the compiler treat every write into c as done before the next
        // iteration.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypicalReceipt);

void BM_TypicalReceiptUnexplained(benchmark::State& s) {
    const PayInput in = typicalInput();
    const SelectedPosition pos = post813();
    for (auto _ : s) {
        Calculation c = runCalculation(in, pos, ',', "11/12/2026 10:00:00", false);
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypicalReceiptUnexplained);

void BM_TypicalReceiptExplained(benchmark::State& s) {
    const PayInput in = typicalInput();
    const SelectedPosition pos = post813();
    std::string text;
    for (auto _ : s) {
        Calculation c = runCalculation(in, pos, ',', "11/12/2026 10:00:00");
        text.clear();
        // Writes out the explanation of every receipt line into one string per iteration. text is
        // cleared but keeps its capacity.
        for (const PayLine& line : c.receipt.lines()) text += texts::explanationText(line.explanation, ',');
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypicalReceiptExplained);

void BM_SecondaryHours(benchmark::State& s) {
    PayInput in;
    in.horasmedio = true;
    in.numerohorasmed = "12";
    in.numhorascod06 = "12";
    in.numhorasincen = "12";
    in.numhorascod113 = "12";
    applySeniorityBracket(in, 2);
    in.zona = 1;
    in.Iosper = true;
    in.APORTEJUB = true;
    // A default SelectedPosition: an hours request selects no post, as randomRequest's hours
    // requests in bench/reading_accuracy.cpp also leave it.
    const SelectedPosition pos;
    for (auto _ : s) {
        Calculation c = runCalculation(in, pos, ',', "11/12/2026 10:00:00");
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SecondaryHours);

}  // namespace

BENCHMARK_MAIN();
