// The outputs of the README's examples, kept as files beside the tests: any
// change of wording, layout or amount shows up in review as a change of these
// files. scripts/regenerate-golden writes them anew from the current build;
// review the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/batch.h"

namespace sueldara::batch {
namespace {

// Binary mode keeps the bytes exactly as written, with no newline translation. A file that cannot
// be opened reads as an empty string, which the test takes to mean the file is missing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each case names an example input under SUELDARA_EXAMPLES, the options to run it with, and the
// kept output file under SUELDARA_GOLDEN.
struct Golden {
    const char* example;
    Input input;
    Format format;
    char decimal;
    bool explain;
    const char* file;
};

// Lets gtest name a failing case by its kept file instead of printing the struct's raw bytes.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.file; }

class GoldenOutput : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenOutput, IsTheKeptFile) {
    const Golden& g = GetParam();
    Options options;
    options.input = g.input;
    options.format = g.format;
    options.decimalSeparator = g.decimal;
    options.explain = g.explain;
    // The date and time are fixed so that the output does not depend on the clock and can match
    // the kept file byte for byte.
    options.dateTime = "12/12/2026 10:30:00";
    const std::string input = readFile(std::string(SUELDARA_EXAMPLES) + "/" + g.example);
    ASSERT_FALSE(input.empty()) << g.example;
    std::string out;
    runBatch(input, options, out);
    const std::string path = std::string(SUELDARA_GOLDEN) + "/" + g.file;
    // When this variable is set to any value, the output is written over the kept file and the
    // case is skipped instead of compared.
    if (std::getenv("SUELDARA_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << out;
        GTEST_SKIP() << "written anew: " << path;
    }
    const std::string kept = readFile(path);
    // An empty kept file is treated the same as a missing one.
    ASSERT_FALSE(kept.empty()) << path << " is missing: run scripts/regenerate-golden";
    EXPECT_EQ(out, kept) << "the output of " << g.example << " changed; if on purpose, run scripts/regenerate-golden";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GoldenOutput,
    ::testing::Values(Golden{"typical.json", Input::json, Format::json, ',', false, "typical.json.out"},
                      Golden{"typical.json", Input::json, Format::text, ',', false, "typical.text.out"},
                      Golden{"typical.json", Input::json, Format::json, ',', true, "typical.explain.json.out"},
                      Golden{"typical.json", Input::json, Format::text, '.', true, "typical.explain.point.text.out"},
                      Golden{"batch.jsonl", Input::json, Format::json, ',', false, "batch.json.out"},
                      Golden{"batch.jsonl", Input::json, Format::text, ',', false, "batch.text.out"},
                      Golden{"batch.jsonl", Input::json, Format::csv, ',', false, "batch.csv.out"},
                      Golden{"batch.jsonl", Input::json, Format::csv, '.', false, "batch.point.csv.out"},
                      Golden{"pagado.jsonl", Input::json, Format::json, ',', false, "pagado.json.out"},
                      Golden{"pagado.jsonl", Input::json, Format::text, ',', false, "pagado.text.out"},
                      Golden{"planilla.csv", Input::csv, Format::json, ',', false, "planilla.json.out"},
                      Golden{"planilla.csv", Input::csv, Format::csv, ',', false, "planilla.csv.out"},
                      Golden{"planilla.csv", Input::csv, Format::text, ',', true, "planilla.explain.text.out"},
                      Golden{"pagado.jsonl", Input::json, Format::csv, ',', false, "pagado.csv.out"},
                      Golden{"planilla-pagado.csv", Input::csv, Format::csv, ',', false, "planilla-pagado.csv.out"},
                      Golden{"planilla-pagado.csv", Input::csv, Format::text, ',', false, "planilla-pagado.text.out"},
                      Golden{"typical.json", Input::json, Format::csv, ',', true, "typical.explain.csv.out"}),
    [](const ::testing::TestParamInfo<Golden>& info) {
        // Test names may contain only letters, digits and underscores, so "typical.json.out"
        // becomes "typical_json_out". The cast to unsigned char keeps std::isalnum defined for
        // bytes above 127.
        std::string name = info.param.file;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace sueldara::batch
