// runCalculation on random entries and posts. It never crashes; a run that
// stops names why and returns no receipt; a completed run has consistent totals
// and at most 26 lines that all carry a code, a concept and their column, and
// every line's explanation recomputes its amount exactly.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explanation_check.h"
#include "fuzz_check.h"
#include "calc/calculation.h"
#include "calc/number_input.h"
#include "calc/seniority.h"
#include "texts/amount_text.h"
#include "texts/explanation_text.h"

using namespace sueldara;

namespace {

// Fixed texts: whole and fractional values with either separator, negatives, large values, empty,
// non-numeric and padded text.
const char* const kTexts[] = {"0", "1", "2", "3", "12", "12,5", "12.5", "-2", "30", "31", "971", "620", "600",
                              "150", "170", "301", "81", "82", "255", "256", "0,5", "1,5", "", "abc", "32767",
                              "-32768", "1e3", "999999999999999", "1000000000000000000000", "3,5", " 7 "};

std::string text(FuzzedDataProvider& p) {
    // Half the draws take a fixed text and the rest take up to 24 random bytes.
    if (p.ConsumeBool()) return kTexts[p.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)];
    return p.ConsumeRandomLengthString(24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider p(data, size);
    // The separator is drawn once and used for parsing and for the amount texts checked below.
    const char sep = p.ConsumeBool() ? ',' : '.';
    PayInput in;
    // Draw 3 leaves all three categories unset, which must end with noCategory.
    switch (p.ConsumeIntegralInRange(0, 3)) {
        case 0: in.cargo = true; break;
        case 1: in.horasmedio = true; break;
        case 2: in.horassup = true; break;
        default: break;
    }
    in.docente = p.ConsumeRandomLengthString(16);
    in.numerohorasmed = text(p);
    in.numerohorassup = text(p);
    in.numhorascod06 = text(p);
    in.numhorasincen = text(p);
    in.numhorascod113 = text(p);
    applySeniorityBracket(in, p.ConsumeIntegralInRange(0, 12));
    in.zona = p.ConsumeIntegralInRange(-1, 4);
    in.opincentivo = p.ConsumeBool();
    in.transporte = p.ConsumeBool();
    in.cantkm = text(p);
    in.inasist = p.ConsumeBool();
    // When not drawn, the absence days are "0".
    in.dinasist = p.ConsumeBool() ? text(p) : std::string("0");
    in.hijos = p.ConsumeBool();
    in.cantidadhijos = text(p);
    in.hijosdisc = p.ConsumeBool();
    in.cantidadhijosdisc = text(p);
    in.conyuge = p.ConsumeBool();
    in.Iosper = p.ConsumeBool();
    in.Osplad = p.ConsumeBool();
    in.APORTEJUB = p.ConsumeBool();
    in.Ley4035 = p.ConsumeBool();
    in.ZELAN = p.ConsumeBool();
    in.cajacomp = p.ConsumeBool();
    in.Seguro3011 = p.ConsumeBool();
    SelectedPosition pos;
    pos.codigocargo = text(p);
    pos.puntosbasicos = text(p);
    pos.cargox = p.ConsumeRandomLengthString(16);
    pos.punbas = text(p);
    pos.compbas = text(p);
    pos.proljor = text(p);
    pos.jorcom = text(p);
    pos.tardif = text(p);

    // The "ahora" date-time is checked below to reach the receipt unchanged.
    const Calculation c = runCalculation(in, pos, sep, "ahora");
    if (c.result.status != RunStatus::done) {
        // A stopped run has no lines and no date-time.
        CHECK(c.receipt.lineCount == 0 && c.receipt.dateTime.empty());
        CHECK(!in.cargo && !in.horasmedio && !in.horassup ? c.result.status == RunStatus::noCategory
                                                          : c.result.status == RunStatus::invalidEntry);
        return 0;
    }
    const PayState& state = c.state;

    CHECK(c.receipt.lineCount >= 1 && c.receipt.lineCount <= Receipt::kMaxLines);
    Money earnings, deductions;
    int dayLines = 0;
    bool absenceLine = false;
    for (const PayLine& line : c.receipt.lines()) {
        CHECK(!line.code.empty() && !line.conceptText.empty());
        CHECK(texts::amountText(line.code, line.amount, sep)[0] == '$');
        if (line.code == "052") ++dayLines;
        absenceLine |= line.code == "440";
        // The eight codes listed go in the deductions column, and every other code goes in
        // earnings.
        const bool deduction = line.code == "440" || line.code == "505" || line.code == "508" || line.code == "502" ||
                               line.code == "504" || line.code == "332" || line.code == "512" || line.code == "510";
        CHECK(line.column == (deduction ? AmountColumn::descuentos : AmountColumn::haberes));
        (deduction ? deductions : earnings) = Money::fromRaw((deduction ? deductions : earnings).raw + line.amount.raw);
        // Every line has a quantity except 1010.
        CHECK(line.quantity.has_value() == (line.code != "1010"));
    }
    const bool twoDayLines = dayLines == 2;
    // The net pay is earnings minus deductions, and the receipt copies all three from the state.
    CHECK(state.liquidoPagar.raw == state.totalHaberes.raw - state.totalDescuentos.raw);
    CHECK(c.receipt.liquidoPagar == state.liquidoPagar && c.receipt.totalHaberes == state.totalHaberes &&
          c.receipt.totalDescuentos == state.totalDescuentos);
    // A negative absence reduction (from a negative productivity plus) counts
    // without a line.
    CHECK(absenceLine == (state.imp440 > Money{}));
    // When no 440 line appears, the state's 440 amount is still part of the deductions total.
    CHECK(Money::fromRaw(deductions.raw + (absenceLine ? 0 : state.imp440.raw)) == state.totalDescuentos);
    // Both 052 lines show the combined amount, and a negative full-day term
    // counts without a line; otherwise the earnings column sums to the total.
    if (!twoDayLines && state.jorcom >= 0) CHECK(earnings == state.totalHaberes);
    // The earnings total must equal every stored earnings amount. imp1003 is whole units, so it
    // goes through Money::whole.
    const Money stored = Money::fromRaw(
        state.imp001.raw + state.imp002.raw + state.imp006.raw + state.imp014.raw + state.imp052.raw +
        state.imp016.raw + state.imp010.raw + state.imp188.raw + state.imp172.raw + state.imp1001.raw +
        state.imp1002.raw + Money::whole(state.imp1003).raw + state.imp1010.raw + state.imp078.raw +
        state.imp084.raw + state.imp113.raw + state.imp029.raw);
    CHECK(stored == state.totalHaberes);
    CHECK(c.receipt.dateTime == "ahora");
    // The header carries the post's points only for a post.
    CHECK(c.receipt.header.positionPointsShown == in.cargo);
    // For a post, the header repeats the typed full-day and basic-complement texts.
    if (in.cargo) CHECK(c.receipt.header.jorcom == pos.jorcom && c.receipt.header.compbas == pos.compbas);

    // Every line and total explained, and the explanation recomputes it.
    const std::string why = check::receiptMismatch(c.receipt);
    // A mismatch is printed and then aborts, so the fuzzer keeps the input with its reason.
    if (!why.empty()) {
        std::fprintf(stderr, "explicación que no recalcula: %s\n", why.c_str());
        std::abort();
    }
    for (const PayLine& line : c.receipt.lines()) CHECK(!texts::explanationText(line.explanation, sep).empty());
    return 0;
}
