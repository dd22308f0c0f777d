// One request in, its result out, with the requests library alone (no batch
// loop, no files, no process): what the batch tool writes for the README's
// typical request, byte for byte, in every format a page could ask for.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "calc/calculation.h"
#include "requests/csv_input.h"
#include "requests/csv_output.h"
#include "requests/paid.h"
#include "requests/output.h"
#include "requests/request.h"

namespace sueldara::batch {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The result of one request as the library writes it.
std::string resultOf(const std::string& json, Format format, char sep, bool explain) {
    ParsedRequest parsed = parseRequest(json);
    EXPECT_TRUE(parsed.request.has_value()) << parsed.bad.message;
    if (!parsed.request) return {};
    const Calculation c =
        runCalculation(parsed.request->input, parsed.request->position, sep, "12/12/2026 10:30:00", explain);
    Outcome outcome;
    outcome.line = 1;
    outcome.result = c.result;
    outcome.receipt = &c.receipt;
    std::string out;
    if (format == Format::csv) {
        writeCsvHeader(out, sep);
        writeCsvResult(out, outcome, sep);
    } else {
        writeResult(out, format, outcome, explain);
    }
    return out;
}

TEST(RequestsAlone, TheTypicalRequestGivesTheBatchToolsResult) {
    const std::string json = readFile(std::string(SUELDARA_EXAMPLES) + "/typical.json");
    ASSERT_FALSE(json.empty());
    const struct {
        const char* golden;
        Format format;
        char sep;
        bool explain;
    } cases[] = {
        {"typical.json.out", Format::json, ',', false},
        {"typical.text.out", Format::text, ',', false},
        {"typical.explain.json.out", Format::json, ',', true},
        {"typical.explain.point.text.out", Format::text, '.', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string kept = readFile(std::string(SUELDARA_GOLDEN) + "/" + c.golden);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(resultOf(json, c.format, c.sep, c.explain), kept);
    }
}

// The CSV of the first request of batch.jsonl: the header and its rows, as the
// first rows of the batch tool's CSV.
TEST(RequestsAlone, OneRequestsCsvRowsStartTheBatchToolsCsv) {
    const std::string lines = readFile(std::string(SUELDARA_EXAMPLES) + "/batch.jsonl");
    const std::string first = lines.substr(0, lines.find('\n'));
    ASSERT_FALSE(first.empty());
    const std::string kept = readFile(std::string(SUELDARA_GOLDEN) + "/batch.csv.out");
    const std::string rows = resultOf(first, Format::csv, ',', false);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(kept.substr(0, rows.size()), rows);
    EXPECT_NE(rows.find("Liquido a pagar"), std::string::npos);
}

// A planilla's paid columns read as the pairs of a request's "pagado", in the
// order of the columns (two 052 columns give two 052 amounts), and one row's
// result as the batch tool writes it, paid columns included.
TEST(RequestsAlone, APlanillasPaidRowIsCheckedAsTheBatchToolChecksIt) {
    const std::string planilla = readFile(std::string(SUELDARA_EXAMPLES) + "/planilla-pagado.csv");
    ASSERT_FALSE(planilla.empty());
    CsvRequestReader reader;
    reader.feed(planilla);
    reader.finish();
    EXPECT_TRUE(reader.hasPaidColumns());
    std::vector<CsvRequest> rows;
    while (auto row = reader.next()) rows.push_back(std::move(*row));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(rows[1].parsed.request) << rows[1].parsed.bad.message;
    const Request& sosa = *rows[1].parsed.request;
    EXPECT_TRUE(sosa.hasPaid);
    ASSERT_GE(sosa.paid.size(), 4u);
    EXPECT_EQ(sosa.paid[0], (std::pair<std::string, std::string>{"001", "680,87"}));
    EXPECT_EQ(sosa.paid[2], (std::pair<std::string, std::string>{"052", "574,19"}));
    EXPECT_EQ(sosa.paid[3], (std::pair<std::string, std::string>{"052", "574,19"}));
    EXPECT_EQ(sosa.paid.back(), (std::pair<std::string, std::string>{"liquido", "2.297,74"}));
    ASSERT_TRUE(rows[2].parsed.request);
    EXPECT_FALSE(rows[2].parsed.request->hasPaid);  // every paid cell empty

    const Request& ana = *rows[0].parsed.request;
    std::vector<PaidAmount> paid;
    for (const auto& [key, text] : ana.paid) {
        const auto amount = readPaidAmount(text, ',');
        ASSERT_TRUE(amount) << text;
        paid.push_back(PaidAmount{key, amount.value});
    }
    const Calculation c = runCalculation(ana.input, ana.position, ',', "12/12/2026 10:30:00");
    Outcome outcome;
    outcome.line = rows[0].line;
    outcome.result = c.result;
    outcome.receipt = &c.receipt;
    outcome.checked = true;
    outcome.differences = compareWithPaid(c.receipt, paid);
    std::string out;
    writeCsvHeader(out, ',', CsvColumns{.paid = true});
    writeCsvResult(out, outcome, ',', CsvColumns{.paid = true});
    const std::string kept = readFile(std::string(SUELDARA_GOLDEN) + "/planilla-pagado.csv.out");
    EXPECT_EQ(kept.substr(0, out.size()), out);
    EXPECT_NE(out.find("Liquido a pagar;2249,4581;;no;;2249,46;0,0019;coincide\r\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace sueldara::batch
