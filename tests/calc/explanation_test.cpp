// How each line was computed: every explanation recomputes its line's amount
// exactly, the rules reproduce the pay scale's worked examples, and the
// sentences name the terms a teacher checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <random>

#include "explanation_check.h"
#include "items.h"
#include "random_request.h"
#include "receipt_fixture.h"
#include "texts/explanation_text.h"

namespace sueldara::test {
namespace {

// Passes one fixed date-and-time text to runCalculation so every run in these tests is stamped the
// same; the position defaults to an empty SelectedPosition and the separator to a comma.
Calculation run(const PayInput& in, const SelectedPosition& pos = {}, char sep = ',') {
    return runCalculation(in, pos, sep, "11/12/2026 10:30:00");
}

// Adds each (code, amount text) pair in the order given, parsing the text with money, so
// {{"001","680.8652"},{"002","119.204"}} gives a base whose terms are 001 then 002.
BaseSum baseOf(std::initializer_list<std::pair<std::string_view, const char*>> terms) {
    BaseSum b;
    for (const auto& [code, amount] : terms) b.add(code, money(amount));
    return b;
}

// With post813 this is the receipt whose sentences TypicalReceiptSentences pins word for word, so
// changing it changes those expected texts.
PayInput typicalInput() {
    PayInput in = positionInput(4);
    in.Iosper = true;
    in.APORTEJUB = true;
    return in;
}

// ---------------------------------------------------------------------------
// Every explanation is checkable.

TEST(Explanation, EveryLineOfRandomRequestsRecomputesExactly) {
    // A fixed seed keeps the 4000 random requests the same on every run, so a failing request
    // index can be replayed.
    std::mt19937 g(20261212);
    int completed = 0;
    for (int i = 0; i < 4000; ++i) {
        const RandomRequest request = randomRequest(g);
        const std::string& basic = request.basicPoints;
        const Calculation c = run(request.input, request.position, request.decimalSeparator);
        // Runs that do not end as done are skipped; the count below guards against the loop
        // passing by skipping nearly everything.
        if (c.result.status != RunStatus::done) continue;
        ++completed;
        // An empty text means every line's explanation recomputed its amount; any other text is
        // the reason, printed with the request index and its basic points.
        ASSERT_EQ(check::receiptMismatch(c.receipt), "") << "request " << i << ", basic points " << basic;
        for (const PayLine& line : c.receipt.lines()) {
            // Besides recomputing, every line's explanation must also render to a non-empty
            // sentence.
            ASSERT_FALSE(texts::explanationText(line.explanation, ',').empty()) << line.code;
        }
    }
    // More than half of the 4000 requests must finish, or too few receipts were actually checked.
    EXPECT_GT(completed, 2000);
}

// The sentence written straight into storage is the same sentence: whole when
// it has a number's room to spare, refused when a byte is missing, and never
// written past the storage's end.
TEST(Explanation, SentenceIntoStorageFitsOrIsRefused) {
    // A seed unlike the previous test's, so these 300 requests differ from those.
    std::mt19937 g(20261213);
    int written = 0;
    for (int i = 0; i < 300; ++i) {
        const RandomRequest request = randomRequest(g);
        const Calculation c = run(request.input, request.position, request.decimalSeparator);
        if (c.result.status != RunStatus::done) continue;
        std::vector<Explanation> explanations;
        for (const PayLine& line : c.receipt.lines()) explanations.push_back(line.explanation);
        // The three totals' explanations are written and checked alongside the lines.
        explanations.push_back(c.receipt.haberesExplanation);
        explanations.push_back(c.receipt.descuentosExplanation);
        explanations.push_back(c.receipt.liquidoExplanation);
        for (const Explanation& e : explanations) {
            const char sep = request.decimalSeparator;
            const std::string sentence = texts::explanationText(e, sep);
            // The room is the sentence's length plus kMaxNumberText; the test holds the writer to
            // fitting within that margin.
            const std::size_t room = sentence.size() + texts::kMaxNumberText;
            // Eight '#' guard bytes past the room reveal any write beyond the end handed to the
            // writer.
            std::string storage(room + 8, '#');
            char* const start = storage.data();
            // The writer returns the end of what it wrote, or nullptr when it refuses for lack of
            // room.
            char* end = texts::writeExplanationText(start, start + room, e, sep);
            ASSERT_NE(end, nullptr) << sentence;
            EXPECT_EQ(std::string(start, end), sentence);
            EXPECT_EQ(storage.substr(room), "########") << "wrote past its end";
            // The same through the writer of the kind the explanation holds.
            storage.assign(room + 8, '#');
            // std::visit hands the concrete alternative to writeExplanationTextOf, which must
            // produce the same sentence as the writer taking the whole variant.
            end = std::visit([&](const auto& kind) { return texts::writeExplanationTextOf(start, start + room, kind, sep); },
                             e);
            ASSERT_NE(end, nullptr) << sentence;
            EXPECT_EQ(std::string(start, end), sentence);
            if (!sentence.empty()) {
                storage.assign(sentence.size() + 8, '#');
                // One byte short of the sentence must be refused outright rather than cut off.
                EXPECT_EQ(texts::writeExplanationText(start, start + sentence.size() - 1, e, sep), nullptr) << sentence;
                // The end given was sentence.size() - 1, so the byte there and the 8 guard bytes,
                // nine '#' in all, must be untouched even though the writer refused.
                EXPECT_EQ(storage.substr(sentence.size() - 1), std::string(9, '#')) << "wrote past its end";
            }
            ++written;
        }
    }
    // Across 300 requests more than 1000 explanations, lines and totals, must have been written.
    EXPECT_GT(written, 1000);
}

// Every kind of explanation has a rule name of its own, a sentence, named
// fields, and a recomputation that refuses an amount it does not yield.
template <std::size_t... I>
void checkEveryKind(std::index_sequence<I...>) {
    // The rule names of all kinds, sorted at the end so duplicates sit next to each other.
    std::vector<std::string_view> names;
    // Called once per alternative type with a default-constructed value of that type.
    const auto one = [&](auto kind) {
        const Explanation e = kind;
        // The variant index in the trace tells which kind failed.
        SCOPED_TRACE("kind " + std::to_string(e.index()));
        const std::string_view name = texts::ruleName(e);
        EXPECT_FALSE(name.empty());
        names.push_back(name);
        EXPECT_FALSE(texts::explanationText(e, ',').empty());
        std::vector<texts::ExplanationField> fields;
        texts::explanationFields(e, fields);
        EXPECT_FALSE(fields.empty());
        // A default-built kind recomputes to some amount, and one raw unit is expected not to be
        // it, so mismatch must return a reason.
        EXPECT_NE(check::mismatch(e, Money::fromRaw(1)), "");
    };
    (one(std::variant_alternative_t<I + 1, Explanation>{}), ...);
    std::sort(names.begin(), names.end());
    // After sorting, adjacent_find returns end only if all names are distinct.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two kinds share a rule name";
}

TEST(Explanation, EveryKindIsNamedWrittenListedAndChecked) {
    // checkEveryKind's I + 1 shift relies on std::monostate being alternative 0.
    static_assert(std::is_same_v<std::variant_alternative_t<0, Explanation>, std::monostate>);
    // Size minus one indices, shifted by one inside, cover every alternative but the empty one.
    checkEveryKind(std::make_index_sequence<std::variant_size_v<Explanation> - 1>{});
    // The empty explanation has no rule name and never passes the check, even against a zero
    // amount.
    EXPECT_EQ(texts::ruleName(Explanation{}), "");
    EXPECT_NE(check::mismatch(Explanation{}, Money{}), "");
}

TEST(Explanation, TheCheckCatchesAWrongTerm) {
    const Calculation c = run(typicalInput(), post813());
    ASSERT_EQ(check::receiptMismatch(c.receipt), "");
    const PayLine& seniority = lineOr(c.receipt, "010");
    ASSERT_TRUE(std::holds_alternative<PercentOfBase>(seniority.explanation));
    PercentOfBase wrong = std::get<PercentOfBase>(seniority.explanation);
    // 40 % of the same base cannot yield the 30 % amount, so the check must report it.
    wrong.percent = 40;
    EXPECT_NE(check::mismatch(wrong, seniority.amount), "");
    wrong = std::get<PercentOfBase>(seniority.explanation);
    // Adding one raw unit to the first term breaks the sum against the base's stored total, so the
    // check must test the sum itself, not only the product.
    wrong.base.terms[0].amount.raw += 1;  // a term that no longer adds up to the base
    EXPECT_NE(check::mismatch(wrong, seniority.amount), "");
    // The untouched explanation against an amount one raw unit off must also fail: the comparison
    // is exact.
    EXPECT_NE(check::mismatch(seniority.explanation, Money::fromRaw(seniority.amount.raw + 1)), "");
}

// ---------------------------------------------------------------------------
// The sentences.

TEST(Explanation, TypicalReceiptSentences) {
    const Calculation c = run(typicalInput(), post813());
    ASSERT_EQ(c.result.status, RunStatus::done);
    struct Case {
        const char* code;
        const char* text;
    };
    // Numbers use the comma; in 010 the base is 680,8652 + 119,204 + 531,34 = 1331,4092, times 30
    // over 100 gives 399,42276, rounded to four decimals 399,4228.
    const Case cases[] = {
        {"001", "Puntos por el valor del punto: 971 puntos básicos × 0,7012 = 680,8652, redondeado: 680,8652."},
        {"010",
         "30 % (Entre 5 y 7 años) sobre la base 001 680,8652 + 002 119,204 + 052 531,34 = 1331,4092: "
         "1331,4092 × 30 ÷ 100 = 399,42276, redondeado: 399,4228."},
        {"006",
         "Tabla del decreto 5863/05, tramo «Entre 5 y 7 años», columna «jornada completa, 971 puntos o menos» "
         "(971 puntos básicos, 620 de jornada completa): 380."},
        {"014", "7 % sobre la base 006 380: 380 × 0,07 = 26,6, redondeado: 26,6."},
        {"084", "620 puntos de jornada completa ≥ 600: 220 (110 por debajo de 600 puntos, 220 desde 600)."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(texts::explanationText(lineOr(c.receipt, k.code).explanation, ','), k.text);
    }
    // The net sentence subtracts the two totals: 2678,5902 − 429,1321 = 2249,4581.
    EXPECT_EQ(texts::explanationText(c.receipt.liquidoExplanation, ','),
              "Total Haberes 2678,5902 − Total descuentos 429,1321 = 2249,4581.");
    // Negative amounts and points keep their sign.
    const Calculation negative = run(positionInput(), post("1", "-100", "x"));
    EXPECT_EQ(texts::explanationText(lineOr(negative.receipt, "001").explanation, ','),
              "Puntos por el valor del punto: -100 puntos básicos × 0,7012 = -70,12, redondeado: -70,12.");
    // Negative zero is written without a sign, and a very large value in exponent form still uses
    // the separator in use.
    EXPECT_EQ(texts::exactText(-0.0, ','), "0");
    EXPECT_EQ(texts::exactText(1.5e20, ','), "1,5e+20");
    // The point locale writes every number with its own separator.
    const Calculation point = run(typicalInput(), post813(), '.');
    EXPECT_EQ(texts::explanationText(lineOr(point.receipt, "010").explanation, '.'),
              "30 % (Entre 5 y 7 años) sobre la base 001 680.8652 + 002 119.204 + 052 531.34 = 1331.4092: "
              "1331.4092 × 30 ÷ 100 = 399.42276, redondeado: 399.4228.");
}

// A digit, the other separator and a digit: a number written with the
// separator not in use.
bool hasNumberWithSeparator(const std::string& text, char sep) {
    // Starting at 1 and stopping before the last byte keeps both neighbours in range; "1,5" with
    // ',' is found, "1, 2" is not.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // The unsigned char cast keeps isdigit defined for the bytes of multibyte signs such as ×
        // and ≥ in the sentences.
        if (text[i] == sep && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            return true;
        }
    }
    return false;
}

TEST(Explanation, EveryNumberUsesTheSeparatorInUse) {
    PayInput noShare = everyItemInput();
    // Negative absence days: a receipt with no share withheld.
    noShare.dinasist = "-1";
    PayInput allOf188 = everyItemInput();
    // Five days, more than the three counted one by one, so the whole of 188 is withheld.
    allOf188.dinasist = "5";
    // Higher hours with item 006, incentive and item 113 hours, so the hour-based sentences
    // appear.
    PayInput hours = hoursInput(false, "20");
    hours.numhorascod06 = "14";
    hours.numhorasincen = "30";
    hours.numhorascod113 = "10";
    const struct {
        const char* name;
        PayInput in;
        SelectedPosition pos;
    } cases[] = {
        {"every item on a full-day post", everyItemInput(), post813()},
        {"prolonged day and task points", everyItemInput(2, "100"), post("1", "1000", "x", "36", "600", "0", "150")},
        {"absence days without a share", noShare, post("1", "901", "x")},
        {"absence of more days than the shares", allOf188, post("1", "2500", "x")},
        {"higher hours", hours, {}},
    };
    // Every case runs under both separators and no sentence may hold a digit, the other separator
    // and a digit.
    for (const auto& c : cases) {
        for (const char sep : {',', '.'}) {
            const char other = sep == ',' ? '.' : ',';
            SCOPED_TRACE(std::string(c.name) + ", separator " + sep);
            const Calculation calc = run(c.in, c.pos, sep);
            ASSERT_EQ(calc.result.status, RunStatus::done);
            for (const PayLine& line : calc.receipt.lines()) {
                const std::string text = texts::explanationText(line.explanation, sep);
                EXPECT_FALSE(hasNumberWithSeparator(text, other)) << line.code << ": " << text;
            }
            // The three totals are checked the same way as the lines.
            for (const Explanation& total : {Explanation(calc.receipt.haberesExplanation),
                                             Explanation(calc.receipt.descuentosExplanation),
                                             Explanation(calc.receipt.liquidoExplanation)}) {
                EXPECT_FALSE(hasNumberWithSeparator(texts::explanationText(total, sep), other));
            }
        }
    }
}

TEST(Explanation, DayExtensionAndAbsenceSentencesUnderAFullStop) {
    const Calculation c = run(typicalInput(), post813(), '.');
    ASSERT_EQ(c.result.status, RunStatus::done);
    // 052 shows 620 × 0.857 = 531.34 and that zero prolonged-day points add nothing.
    EXPECT_EQ(texts::explanationText(lineOr(c.receipt, "052").explanation, '.'),
              "Puntos de jornada por 0.857 cada uno: 620 puntos de jornada completa × 0.857 = 531.34, redondeado: "
              "531.34; 0 puntos de prolongación de jornada no cuentan (cuentan desde 1 punto); importe: 531.34.");
    // Built by hand: 1.5 days is none of the counted day counts, so nothing is withheld and the
    // amount stays 0.
    AbsenceShare none;
    none.days = 1.5;
    none.imp188 = money("100");
    EXPECT_EQ(texts::explanationText(none, '.'),
              "1.5 días de inasistencia: no se descuenta nada (solo 1, 2, 3 o más de 3 días): 0.");
    // Four days with wholePlus set and share 1 take the whole of imp188, 100.
    AbsenceShare all = none;
    all.days = 4;
    all.wholePlus = true;
    all.share = 1;
    all.amount = all.imp188;
    EXPECT_EQ(texts::explanationText(all, ','), "4 días de inasistencia: más de 3 días, todo el 188: 100.");
}

TEST(Explanation, CapsThresholdsAndSharesSayWhatDecided) {
    // Secondary hours chosen so each cap is crossed: 31 × 7,33 = 227,23 is capped at 220, and 35
    // item 006 hours pass the 30-hour cap.
    PayInput hours = hoursInput(true, "12");
    hours.numhorasincen = "31";
    hours.numhorascod06 = "35";
    hours.inasist = true;
    hours.dinasist = "2";
    hours.transporte = true;
    hours.cantkm = "301";
    hours.hijos = true;
    hours.cantidadhijos = "2";
    const Calculation c = run(hours);
    ASSERT_EQ(c.result.status, RunStatus::done);
    const auto text = [&](const char* code) { return texts::explanationText(lineOr(c.receipt, code).explanation, ','); };
    // The sentence shows the product, the cap it reached and the amount kept.
    EXPECT_EQ(text("084"), "31 horas × 7,33 = 227,23 ≥ 220, así que 220.");
    EXPECT_EQ(text("006"), "35 horas ≥ 30: el tope, 282.");
    EXPECT_NE(text("440").find("2 días de inasistencia: la mitad del 188"), std::string::npos) << text("440");
    // 301 km × 0,13472 × 4 = 162,20288 passes 161,8, so the transport line takes its cap 234,61.
    EXPECT_NE(text("029").find("301 km × 0,13472 × 4 = 162,20288 ≥ 161,8, así que el tope: 234,61."),
              std::string::npos)
        << text("029");
    // Income up to 2300 pays 102 per child; two children give 204.
    EXPECT_NE(text("1001").find(", hasta 2300: 102 por hijo; 2 × 102 = 204."), std::string::npos) << text("1001");
}

TEST(Explanation, ThresholdsReachedExactlySayAtOrAbove) {
    // Hour counts are comma-decimal texts, as a form would send them.
    const auto hours = [](bool secondary, const char* incentive, const char* item113) {
        PayInput in = hoursInput(secondary, "10");
        in.numhorasincen = incentive;
        in.numhorascod113 = item113;
        return in;
    };
    // The post's full-day points are the only variable; 971 basic points and the incentive stay
    // fixed.
    const auto postWithFullDay = [](const char* fullDay) {
        PayInput in = positionInput(4);
        in.opincentivo = true;
        return std::pair{in, post("1", "971", "x", "0", "0", fullDay)};
    };
    const struct {
        const char* name;
        PayInput in;
        SelectedPosition pos;
        const char* code;
        const char* text;
    } cases[] = {
        // Hours whose product with the rate is exactly the cap.
        {"084 of secondary hours at the cap", hours(true, "30,013642564802183", "0"), {}, "084",
         "30,0136425648 horas × 7,33 = 220 ≥ 220, así que 220."},
        {"113 of secondary hours at the cap", hours(true, "0", "30,03003003003003"), {}, "113",
         "30,03003003 horas × 6,66 = 200 ≥ 200, así que 200."},
        {"084 of higher hours at the cap", hours(false, "24,001745581496834", "0"), {}, "084",
         "24,0017455815 horas × 9,166 = 220 ≥ 220, así que 220."},
        {"113 of higher hours at the cap", hours(false, "0", "24,000960038401537"), {}, "113",
         "24,0009600384 horas × 8,333 = 200 ≥ 200, así que 200."},
        {"084 of a post at 600 full-day points", postWithFullDay("600").first, postWithFullDay("600").second, "084",
         "600 puntos de jornada completa ≥ 600: 220 (110 por debajo de 600 puntos, 220 desde 600)."},
        {"113 of a post at 600 full-day points", postWithFullDay("600").first, postWithFullDay("600").second, "113",
         "600 puntos de jornada completa ≥ 600: 200 (100 por debajo de 600 puntos, 200 desde 600)."},
        {"113 of a post just below", postWithFullDay("599").first, postWithFullDay("599").second, "113",
         "599 puntos de jornada completa < 600: 100 (100 por debajo de 600 puntos, 200 desde 600)."},
        {"006 of higher hours at the hour cap", [] {
             // Fifteen item 006 higher hours sit exactly on that cap of 15, so the sentence says ≥
             // and takes the top, 141.
             PayInput in = hoursInput(false, "10");
             in.numhorascod06 = "15";
             return in;
         }(), {}, "006", "15 horas ≥ 15: el tope, 141."},
    };
    // The hour values make hours × rate land on the cap; the expected texts show hours cut to at
    // most ten decimals without trailing zeros, such as 30,03003003 for 30,03003003003003.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Calculation calc = run(c.in, c.pos);
        ASSERT_EQ(calc.result.status, RunStatus::done);
        EXPECT_EQ(texts::explanationText(lineOr(calc.receipt, c.code).explanation, ','), c.text);
    }
}

TEST(Explanation, DeductionBaseShowsTheWithheldShareSubtracted) {
    PayInput in = positionInput(4);
    in.Iosper = true;
    // Two absence days withhold half of 188, which then appears subtracted in the deduction base.
    in.dinasist = "2";
    const Calculation c = run(in, post813());
    ASSERT_EQ(c.result.status, RunStatus::done);
    // The 440 term, 60,5791, is half of 188's 121,1582; the base 2198,0111 × 0,03 = 65,940333
    // rounds to 65,9403.
    EXPECT_EQ(texts::explanationText(lineOr(c.receipt, "505").explanation, ','),
              "3 % sobre la base 001 680,8652 + 002 119,204 + 052 531,34 + 010 399,4228 + 006 380 + 014 26,6 + "
              "188 121,1582 − 440 60,5791 = 2198,0111: 2198,0111 × 0,03 = 65,940333, redondeado: 65,9403.");
    // A base whose only term is subtracted still shows its total.
    RateOfBase alone;
    // A base whose only term is subtracted starts with the minus sign and still prints its total,
    // -10.
    alone.base.add("440", money("-10"));
    alone.rate = 0.5;
    alone.exact = -5;
    alone.amount = money("-5");
    EXPECT_EQ(texts::explanationText(alone, ','), "50 % sobre la base − 440 10 = -10: -10 × 0,5 = -5, redondeado: -5.");
}

// ---------------------------------------------------------------------------
// The rules on their own, by the pay scale's worked examples.

TEST(Rules, MinimumTopUpWorkedExamples) {
    struct Case {
        const char* name;
        const char* X;
        const char* base;
        const char* imp006;
        const char* imp014;
        const char* imp078;
        // An empty text means the expected amount is zero, read at the comparison below.
        const char* expected;  // "" for no top-up
    };
    // The minimum is 1290; with base 1000 and no other items D is 196, so X 1486 lands exactly on
    // it, while the worked example's D of 164,542 leaves N 1085,458 and a top-up of 204,542.
    const Case cases[] = {
        {"worked example", "1250", "1000", "50", "3.5", "100", "204.542"},
        {"no zone, no decree", "1100", "1000", "0", "0", "0", "386"},
        {"net pay exactly at the minimum", "1486", "1000", "0", "0", "0", ""},
        {"net pay above the minimum", "2000", "1000", "0", "0", "0", ""},
    };
    for (const Case& k : cases) {
        const MinimumTopUp t = rules::minimumTopUp(baseOf({{"X", k.X}}), money(k.base), money(k.imp006),
                                                   money(k.imp014), money(k.imp078));
        // An empty expected text compares against a default Money, that is zero.
        EXPECT_EQ(t.amount, *k.expected ? money(k.expected) : Money{}) << k.name;
        // Whatever the rule returns must pass its own recomputation.
        EXPECT_EQ(check::mismatch(t, t.amount), "") << k.name;
    }
    const struct {
        const char* name;
        const char* X;
        const char* ending;
    } sentences[] = {
        {"below the minimum", "1250", "N = X − D = 1054 < 1290; 1290 − N = 236, redondeado: 236."},
        {"exactly at the minimum", "1486", "N = X − D = 1290 ≥ 1290: no corresponde."},
        {"above the minimum", "2000", "N = X − D = 1804 ≥ 1290: no corresponde."},
    };
    // Only the sentence's ending is pinned: with D 196, X 1250 gives N 1054 and 1290 − 1054 = 236.
    for (const auto& k : sentences) {
        SCOPED_TRACE(k.name);
        const std::string text =
            texts::explanationText(rules::minimumTopUp(baseOf({{"X", k.X}}), money("1000"), {}, {}, {}), ',');
        const std::string ending = k.ending;
        ASSERT_GE(text.size(), ending.size()) << text;
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
    }
    // The worked example's intermediate values, as the rule stores them.
    const MinimumTopUp worked = rules::minimumTopUp(baseOf({{"X", "1250"}}), money("1000"), money("50"),
                                                    money("3.5"), money("100"));
    EXPECT_EQ(worked.Z, money("107"));
    EXPECT_EQ(worked.contributed, money("839.5"));
    EXPECT_DOUBLE_EQ(worked.D, 164.542);
    EXPECT_DOUBLE_EQ(worked.N, 1085.458);
}

TEST(Rules, PercentRateTransportAbsenceAndFamilyExamples) {
    const BaseSum post971 = baseOf({{"001", "680.8652"}, {"002", "119.204"}});
    // The base 001 + 002 is 800,0692; 30 % is 240,02076, rounded to 240,0208, and 120 % is
    // 960,08304, rounded to 960,083.
    EXPECT_EQ(rules::percentOf(post971, 30, "").amount, money("240.0208"));
    EXPECT_EQ(rules::percentOf(post971, 120, "").amount, money("960.083"));
    EXPECT_EQ(rules::percentOf(post971, 40, "").amount, money("320.0277"));
    EXPECT_EQ(rules::percentOf(baseOf({{"001", "544.4117"}}), 10, "").amount, money("54.4412"));

    struct RateCase {
        double rate;
        const char* base;
        const char* expected;
    };
    for (const RateCase& k : std::initializer_list<RateCase>{{0.03, "1000", "30"},
                                                             {0.16, "1000", "160"},
                                                             {0.006, "1000", "6"},
                                                             {0.02, "1110", "22.2"},
                                                             {0.045, "1000", "45"},
                                                             {0.07, "282", "19.74"},
                                                             {0.07, "141", "9.87"}}) {
        // Each rate times a one-term base, for example 0,02 × 1110 = 22,2.
        EXPECT_EQ(rules::rateOf(baseOf({{"b", k.base}}), k.rate).amount, money(k.expected)) << k.rate << " " << k.base;
    }

    for (const auto& [km, expected] : std::initializer_list<std::pair<int, const char*>>{
             {0, "0"}, {100, "78.1376"}, {300, "234.4128"}, {301, "234.61"}, {-10, "-7.81376"}}) {
        // Below the cap the amount grows with the kilometres and a negative count keeps its sign;
        // 301 km gives the cap 234,61.
        EXPECT_EQ(rules::transport(km).amount, money(expected)) << km;
    }

    for (const auto& [days, expected] : std::initializer_list<std::pair<double, const char*>>{
             {0, "0"}, {1, "25"}, {2, "50"}, {3, "75"}, {4, "100"}, {3.5, "100"}, {1.5, "0"}, {-1, "0"}}) {
        // 1, 2 and 3 days take a quarter each of 188, more than 3 days take it all, and fractional
        // or negative counts take nothing.
        EXPECT_EQ(rules::absenceShare(days, money("100")).amount, money(expected)) << days;
    }

    for (const auto& [income, perChild] : std::initializer_list<std::pair<const char*, int>>{
             {"2300", 102}, {"2300.0001", 81}, {"3300", 81}, {"3300.0001", 61}}) {
        const ChildAllowance c = rules::childAllowance(2, baseOf({{"S", income}}));
        // Each limit is inclusive: 2300 still pays 102, one raw unit above pays 81, and above 3300
        // pays 61.
        EXPECT_EQ(c.perChild, perChild) << income;
        EXPECT_EQ(c.amount, Money::whole(2 * perChild)) << income;
        EXPECT_EQ(check::mismatch(c, c.amount), "") << income;
    }
    // Pairs (2, 1) and (0, 3) each give 3, while (1, 1) gives nothing.
    EXPECT_EQ(rules::largeFamily(2, 1).amount, Money::whole(3));
    EXPECT_EQ(rules::largeFamily(0, 3).amount, Money::whole(3));
    EXPECT_EQ(rules::largeFamily(1, 1).amount, Money{});
}

TEST(Rules, EveryDecreeTableCell) {
    // Rows: no bracket, then brackets 1 to 12; columns: the six point ranges,
    // then the two full-day columns.
    const int expected[13][8] = {
        {180, 80, 0, 0, 0, 0, 0, 0},           {180, 80, 0, 0, 0, 0, 0, 0},
        {195, 90, 0, 0, 0, 0, 0, 0},           {290, 180, 240, 193, 180, 0, 220, 220},
        {340, 195, 240, 193, 180, 0, 380, 350}, {370, 210, 250, 200, 180, 140, 440, 400},
        {395, 230, 250, 200, 180, 140, 475, 435}, {455, 260, 260, 203, 190, 160, 510, 450},
        {430, 285, 285, 230, 190, 160, 525, 465}, {515, 345, 395, 340, 280, 180, 555, 475},
        {635, 435, 410, 330, 310, 180, 590, 490}, {710, 495, 430, 330, 320, 190, 615, 505},
        {730, 510, 480, 335, 330, 190, 620, 510},
    };
    // A post that falls in each column: basic points, full-day points.
    const int columnPost[8][2] = {{971, 0},    {972, 619},  {1400, 0}, {1401, 0},
                                  {2220, 600}, {2221, 0},   {971, 620}, {972, 620}};
    // columnPost sits on the column edges: 971 and 972, 1400 and 1401, 2220 and 2221 basic points,
    // and 620 full-day points moving a post into the last two columns where 619 and 600 do not.
    for (int bracket = 0; bracket <= 12; ++bracket) {
        for (int column = 0; column < 8; ++column) {
            // The rule reports the column it chose as well as the amount, so both are compared.
            const DecreeCell d = rules::decreeSupplement(bracket, columnPost[column][0], columnPost[column][1]);
            EXPECT_EQ(d.column, column) << "bracket " << bracket << ", column " << column;
            EXPECT_EQ(d.amount, Money::whole(expected[bracket][column])) << "bracket " << bracket << ", column " << column;
        }
    }
}

TEST(Rules, TopUpMovesATeacherIntoALowerChildRate) {
    // A post just above 900 points in the most distant zone, without the
    // incentive: its top-up lifts the income test above 2300, so the child
    // gets 81 instead of 102.
    PayInput in = positionInput(0);
    // Zone 4 without the incentive and one child, on a post of 901 basic points.
    in.zona = 4;
    in.opincentivo = false;
    in.hijos = true;
    in.cantidadhijos = "1";
    const Calculation c = run(in, post("1", "901", "x", "0", "0", "0", "0"));
    ASSERT_EQ(c.result.status, RunStatus::done);
    const PayLine& topUp = lineOr(c.receipt, "172");
    const PayLine& children = lineOr(c.receipt, "1001");
    ASSERT_TRUE(std::holds_alternative<ChildAllowance>(children.explanation));
    const ChildAllowance& test = std::get<ChildAllowance>(children.explanation);
    // Income without the top-up stays at or below 2300, while with it it passes 2300, so the
    // top-up alone moves the child to 81.
    EXPECT_LE(Money::fromRaw(test.income.total.raw - topUp.amount.raw), Money::whole(2300));
    EXPECT_GT(test.income.total, Money::whole(2300));
    EXPECT_EQ(test.perChild, 81);
    EXPECT_EQ(children.amount, Money::whole(81));
}

}  // namespace
}  // namespace sueldara::test
