// The batch tool's explanations and its check of paid receipts: --explain in
// JSON and text, "pagado" read, matched and summed up, and bad entries named.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "run_program.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

// The request is left without its closing brace so that request() can add more fields before
// closing it; its fields match what typicalReceipt in the paid tests builds directly.
constexpr const char* kTypical =
    R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true)";

// The added text must begin with a comma to keep the JSON valid; with the default empty string the
// result is the typical request unchanged.
std::string request(const std::string& more = "") { return std::string(kTypical) + more + "}"; }

// Feeds the whole input in one call and then finishes, returning everything the run wrote. The
// status and summary are written only when their pointers are non-null, and the summary is read
// only after finish().
std::string run(const std::string& input, Options options, int* status = nullptr, PaidSummary* summary = nullptr) {
    std::string out;
    BatchRun batch(options, out);
    batch.feed(input);
    const int s = batch.finish();
    if (status) *status = s;
    if (summary) *summary = batch.paidSummary();
    return out;
}

// Parses every output line as its own JSON document, so it suits only JSON output; json::parse
// throws on any other line and fails the test. Only the explain option is set; the others keep
// their defaults.
std::vector<json> results(const std::string& input, bool explain = false, int* status = nullptr,
                          PaidSummary* summary = nullptr) {
    Options options;
    options.explain = explain;
    std::vector<json> docs;
    std::istringstream lines(run(input, options, status, summary));
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    return docs;
}

TEST(BatchExplain, EveryLineAndTotalCarriesItsExplanation) {
    // The same request is run twice, without and with explanations, so that each explained line
    // can be compared with its plain twin.
    const json plain = results(request())[0];
    const json explained = results(request(), true)[0];
    ASSERT_TRUE(explained["ok"].get<bool>());
    ASSERT_EQ(plain["lines"].size(), explained["lines"].size());
    for (std::size_t i = 0; i < plain["lines"].size(); ++i) {
        json line = explained["lines"][i];
        ASSERT_TRUE(line.contains("explanation")) << line.dump();
        EXPECT_FALSE(line["explanation"]["text"].get<std::string>().empty());
        EXPECT_FALSE(line["explanation"]["rule"].get<std::string>().empty());
        // Apart from the explanation, the line is what it is without --explain.
        line.erase("explanation");
        // Once the explanation is erased, the two lines must be equal key for key, so --explain
        // adds data but never changes the amounts or the other fields.
        EXPECT_EQ(line, plain["lines"][i]);
        EXPECT_FALSE(plain["lines"][i].contains("explanation"));
    }
    // The explanations of the totals, like those of the lines, appear only with --explain.
    EXPECT_FALSE(plain.contains("thaberesExplanation"));

    // Line 010 of the typical request: the base, the percent, the exact product, the amount.
    const json& seniority = explained["lines"][3]["explanation"];
    // Index 3 of the lines is the 010 line.
    const std::string text = seniority["text"];
    // Worked through: 680,8652 + 119,204 + 531,34 = 1331,4092, and 30 % of it is exactly
    // 399,42276, which rounds to 399,4228 at four decimals; the sentence must show every step.
    for (const char* part : {"001 680,8652 + 002 119,204 + 052 531,34 = 1331,4092", "30 %", "399,42276", "399,4228"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_EQ(seniority["rule"], "porcentaje-de-base");
    EXPECT_EQ(seniority["porcentaje"], 30);
    EXPECT_EQ(seniority["motivo"], "Entre 5 y 7 años");
    EXPECT_DOUBLE_EQ(seniority["exacto"].get<double>(), 399.42276);
    EXPECT_EQ(seniority["base"]["total"], "1331,4092");
    // The base lists each code that was summed with its amount, in the order they were added.
    EXPECT_EQ(seniority["base"]["terminos"], (json{{"001", "680,8652"}, {"002", "119,204"}, {"052", "531,34"}}));

    // Worked through: 2678,5902 − 429,1321 = 2249,4581, the net pay.
    EXPECT_EQ(explained["liquidoExplanation"]["text"],
              "Total Haberes 2678,5902 − Total descuentos 429,1321 = 2249,4581.");
    EXPECT_EQ(explained["tdescuentosExplanation"]["suma"]["total"], "429,1321");
}

// In text output, the explanation goes on the line after its receipt line, indented by ten spaces.
TEST(BatchExplain, TextPrintsEachSentenceUnderItsLine) {
    Options options;
    options.format = Format::text;
    options.explain = true;
    const std::string out = run(request(), options);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    bool found = false;
    // Writing the bound as i + 1 < size keeps lines[i + 1] in range and does not wrap when the
    // output is empty.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].starts_with("010 ")) {
            found = true;
            EXPECT_TRUE(lines[i + 1].starts_with("          30 % (Entre 5 y 7 años) sobre la base")) << lines[i + 1];
        }
    }
    EXPECT_TRUE(found) << out;
    options.explain = false;
    // Without --explain, no explanation sentence may appear anywhere in the text.
    EXPECT_EQ(run(request(), options).find("sobre la base"), std::string::npos);
}

TEST(BatchPaid, DifferencesLineByLine) {
    // The net pay is written as a paper receipt prints it, with "$" and a thousands point, and
    // 1010 is a code the calculation does not produce.
    const std::string paid = R"(, "pagado": {"001": "680,87", "010": "399,41", "1010": "15", "liquido": "$ 2.249,46"})";
    PaidSummary summary;
    int status = -1;
    // Three requests: one with paid amounts, one without any, and one with only two paid amounts.
    const auto r = results(request(paid) + "\n" + request() + "\n" +
                               request(R"(, "pagado": {"001": "680,87", "liquido": "2249,46"})"),
                           false, &status, &summary);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(status, 0) << "differences are results, not failures";
    const json& d = r[0]["diferencias"];
    ASSERT_TRUE(d.is_array());
    // The difference is paid minus computed: 680,87 − 680,8652 = 0,0048, which is within half a
    // cent, so the line matches.
    EXPECT_EQ(d[0], (json{{"codigo", "001"}, {"concepto", "Asign. de la categoría"}, {"calculado", "680,8652"},
                          {"pagado", "680,87"}, {"diferencia", "0,0048"}, {"estado", "coincide"}}));
    // The second line, 002, has no paid amount, so its paid field is null and its state is "no
    // pagado".
    EXPECT_EQ(d[1]["estado"], "no pagado");
    EXPECT_EQ(d[1]["pagado"], nullptr);
    // Here 399,41 − 399,4228 = −0,0128, which is more than half a cent, so the line differs.
    EXPECT_EQ(d[3], (json{{"codigo", "010"}, {"concepto", "Antigüedad"}, {"calculado", "399,4228"},
                          {"pagado", "399,41"}, {"diferencia", "-0,0128"}, {"estado", "difiere"}}));
    // A paid code that was not computed still says what it pays.
    const json& extra = d[d.size() - 2];
    EXPECT_EQ(extra, (json{{"codigo", "1010"}, {"concepto", "Sal fam Cony"}, {"calculado", nullptr}, {"pagado", "15"},
                           {"diferencia", nullptr}, {"estado", "no calculado"}}));
    EXPECT_EQ(d.back()["codigo"], "liquido");
    // Worked through: 2249,46 − 2249,4581 = 0,0019, within half a cent.
    EXPECT_EQ(d.back()["diferencia"], "0,0019");
    // A request with no "pagado" gets no comparison at all.
    EXPECT_FALSE(r[1].contains("diferencias"));
    // Only the two requests with "pagado" are counted as checked, and both count as having
    // differences because each leaves computed lines unpaid.
    EXPECT_EQ(summary.checked, 2);
    EXPECT_EQ(summary.withDifferences, 2);  // both leave lines unpaid
}

// Each case fails differently: a key that is no line code, the wrong decimal separator, a word, a
// number where a string is required, a capitalized total, and "pagado" that is not an object.
TEST(BatchPaid, BadEntriesAreBadRequestsNamingTheKey) {
    struct Case {
        const char* pagado;
        const char* field;
    };
    const Case cases[] = {
        {R"({"abc": "1"})", "pagado.abc"},
        {R"({"010": "399.41"})", "pagado.010"},     // the other separator alone
        {R"({"010": "treinta"})", "pagado.010"},
        {R"({"010": 399})", "pagado.010"},
        {R"({"Liquido": "1"})", "pagado.Liquido"},
        {R"("2249,46")", "pagado"},
    };
    for (const Case& c : cases) {
        int status = -1;
        const auto r = results(request(std::string(R"(, "pagado": )") + c.pagado), false, &status);
        ASSERT_EQ(r.size(), 1u) << c.pagado;
        EXPECT_FALSE(r[0]["ok"].get<bool>()) << c.pagado;
        EXPECT_EQ(r[0]["error"]["kind"], "bad-request") << c.pagado;
        EXPECT_EQ(r[0]["error"]["field"], c.field) << c.pagado;
        // A failed request still echoes its docente, so the error can be traced to its teacher.
        EXPECT_EQ(r[0]["docente"], "Pérez, Ana") << c.pagado;
        // A single failed request is enough to make the run end with status 1.
        EXPECT_EQ(status, 1) << c.pagado;
    }
}

// The README's example, through the program: the table with its paid columns
// and the summary on standard error.
TEST(BatchPaid, TheProgramShowsPaidColumnsAndEndsWithASummary) {
    // Runs the built program on the example file; the counts of checked receipts go to standard
    // error, and the table goes to standard output.
    const Ended r = runTool({"--format", "text", std::string(SUELDARA_EXAMPLES) + "/pagado.jsonl"});
    EXPECT_EQ(r.err, "2 recibos comprobados, 2 con diferencias.\n");
    EXPECT_EQ(r.status, 0);
    const std::string& out = r.out;
    EXPECT_NE(out.find("Pagado    Diferencia"), std::string::npos) << out;
    // The text table prints the paid amount with "$", then the difference, then the state.
    EXPECT_NE(out.find("$ 399,41       -0,0128  difiere"), std::string::npos) << out;
    EXPECT_NE(out.find("$ 2249,46        0,0019  coincide"), std::string::npos) << out;
}

}  // namespace
}  // namespace sueldara::batch
