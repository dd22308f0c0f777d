// The batch loop with a second computing thread gives, byte for byte, what one
// thread gives: the same results in the input's order, the same exit status
// and summary of paid receipts, however the input's bytes arrive and whether
// results must follow each chunk or may trail behind.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/batch.h"

namespace sueldara::batch {
namespace {

// The choices must not be empty, or size() − 1 would wrap around.
std::string pick(std::mt19937& g, const std::vector<std::string>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(g)];
}

// Requests of every kind: posts, hours, explained or not, with paid amounts
// that match or not, bad fields, broken JSON and blank lines.
std::string jsonRequests(std::mt19937& g, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Kinds 8 and 9 both fall to the default case, so that request is twice as likely as each
        // of the others.
        const int kind = std::uniform_int_distribution<int>(0, 9)(g);
        const std::string name = "\"docente\": \"Docente " + std::to_string(i) + "\"";
        switch (kind) {
        case 0:
            // Hours include values such as "-3" and "doce" alongside valid ones, so failing and
            // passing requests mix.
            out += "{" + name + ", \"categoria\": \"horasmedio\", \"numerohorasmed\": \"" +
                   pick(g, {"12", "7,5", "30", "-3", "doce"}) + "\", \"tramoantig\": " + pick(g, {"0", "4", "12"}) + "}";
            break;
        case 1:
            out += "{" + name + ", \"categoria\": \"horassup\", \"numerohorassup\": \"" + pick(g, {"8", "15", "40"}) +
                   "\", \"zona\": " + pick(g, {"0", "1", "4"}) + ", \"Iosper\": true}";
            break;
        case 2:
            out += "{" + name + ", \"categoria\": \"cargo\", \"codigo\": \"813\", \"tramoantig\": 4, \"Iosper\": true, "
                   "\"APORTEJUB\": true, \"pagado\": {\"001\": \"" +
                   pick(g, {"680,8652", "680,87", "700"}) + "\", \"liquido\": \"2249,46\"}}";
            break;
        case 3:
            out += "{" + name + ", \"categoria\": \"cargo\", \"codigo\": \"" + pick(g, {"999", "", "634"}) + "\"}";
            break;
        case 4:
            out += "{not json at all";
            break;
        case 5:
            // Adds nothing, so this request is just the newline that follows.
            out += "";  // a blank line
            break;
        case 6:
            out += "{" + name + ", \"categoria\": \"cargo\", \"codigo\": \"" + pick(g, {"813", "736", "101"}) +
                   "\", \"hijos\": true, \"cantidadhijos\": \"" + pick(g, {"1", "3", "300"}) +
                   "\", \"transporte\": true, \"cantkm\": \"" + pick(g, {"100", "cien"}) + "\"}";
            break;
        case 7:
            out += "{" + name + ", \"categoria\": \"ninguna\"}";
            break;
        default:
            out += "{" + name + ", \"categoria\": \"cargo\", \"codigo\": \"813\", \"inasist\": true, \"dinasist\": \"" +
                   pick(g, {"1", "2", "3,5"}) + "\", \"ZELAN\": true, \"cajacomp\": true}";
            break;
        }
        out += "\n";
    }
    return out;
}

std::string csvRequests(std::mt19937& g, int count) {
    // The header names eight columns separated by semicolons, and every row fills all eight, with
    // some cells left empty.
    std::string out = "docente;categoria;codigo;numerohorasmed;tramoantig;zona;Iosper;APORTEJUB\n";
    for (int i = 0; i < count; ++i) {
        out += "Docente " + std::to_string(i) + ";" + pick(g, {"cargo", "horasmedio", "nada"}) + ";" +
               pick(g, {"813", "634", "999"}) + ";" + pick(g, {"12", "", "x"}) + ";" + pick(g, {"0", "4", "13"}) + ";" +
               pick(g, {"", "2"}) + ";" + pick(g, {"sí", "no", ""}) + ";sí\n";
    }
    return out;
}

struct Result {
    std::string out;
    int status = 0;
    PaidSummary paid;
};

// Chunk sizes run from 1 to 9000 bytes. substr stops at the end of the input, so the last chunk
// may be shorter than drawn.
Result run(const std::string& input, Options options, std::mt19937& chunks) {
    Result r;
    BatchRun batch(options, r.out);
    // Bytes in chunks of random sizes, as a pipe delivers them.
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 9000)(chunks);
        batch.feed(std::string_view(input).substr(at, n));
        at += n;
    }
    r.status = batch.finish();
    r.paid = batch.paidSummary();
    return r;
}

TEST(ParallelBatch, TwoThreadsWriteWhatOneWrites) {
    // A fixed seed makes the generated input the same on every run, so a failure can be
    // reproduced.
    std::mt19937 g(20081001);
    const std::string json = jsonRequests(g, 3000);
    const std::string csv = csvRequests(g, 2000);
    const struct {
        const char* name;
        Input input;
        Format format;
        bool explain;
        char separator;
    } cases[] = {
        {"json to json", Input::json, Format::json, false, ','},
        {"json to json, explained", Input::json, Format::json, true, ','},
        {"json to text", Input::json, Format::text, false, ','},
        {"json to csv, point", Input::json, Format::csv, false, '.'},
        {"csv to csv", Input::csv, Format::csv, false, ','},
        {"csv to json, explained", Input::csv, Format::json, true, ','},
    };
    for (const auto& c : cases) {
        for (const bool eachFeed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (eachFeed ? ", results each feed" : ", results may trail"));
            Options options;
            options.input = c.input;
            options.format = c.format;
            options.explain = c.explain;
            options.decimalSeparator = c.separator;
            options.dateTime = "13/12/2026 10:00:00";
            options.resultsEachFeed = eachFeed;
            const std::string& input = c.input == Input::csv ? csv : json;
            // Both generators start from the same seed, so the one-thread and two-thread runs
            // receive identical chunk boundaries and the thread count is their only difference.
            std::mt19937 chunksA(7), chunksB(7);
            options.threads = 1;
            const Result one = run(input, options, chunksA);
            options.threads = 2;
            const Result two = run(input, options, chunksB);
            ASSERT_FALSE(one.out.empty());
            // EXPECT_TRUE on == keeps gtest from printing both outputs, which are thousands of
            // lines long, when they differ.
            EXPECT_TRUE(one.out == two.out) << "the outputs differ";
            EXPECT_EQ(one.status, two.status);
            // Broken JSON lines alone guarantee that some requests fail in every input case.
            EXPECT_EQ(one.status, 1) << "the input holds failing requests";
            EXPECT_EQ(one.paid.checked, two.paid.checked);
            EXPECT_EQ(one.paid.withDifferences, two.paid.withDifferences);
        }
    }
}

// A reader that waits for each answer gets it before sending the next request.
TEST(ParallelBatch, EachFeedsResultsAreOutWhenFeedReturns) {
    // Only the thread count and results-each-feed are set; every other option keeps its default.
    Options options;
    options.threads = 2;
    options.resultsEachFeed = true;
    std::string out;
    BatchRun batch(options, out);
    for (int i = 0; i < 5; ++i) {
        const std::size_t before = out.size();
        batch.feed("{\"docente\": \"Ana\", \"categoria\": \"cargo\", \"codigo\": \"813\"}\n");
        // When feed returns, its result must already have been written in full, ending with its
        // newline.
        EXPECT_GT(out.size(), before) << "request " << i << " has no result yet";
        EXPECT_EQ(out.back(), '\n');
    }
    // Every request here succeeds, so the run ends with status 0.
    EXPECT_EQ(batch.finish(), 0);
}

}  // namespace
}  // namespace sueldara::batch
