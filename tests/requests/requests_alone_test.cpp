// One request in, its result out, with the requests library alone (no batch
// loop, no files, no process): what the batch tool writes for the README's
// typical request, byte for byte, in every format a page could ask for.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "calc/calculation.h"
#include "requests/csv_output.h"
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

}  // namespace
}  // namespace sueldara::batch
