// Any bytes as a CSV planilla: every row gives one request or one error with a
// message, at a line of the file; the bytes cut into chunks of any size read
// the same rows; and the CSV results of the whole run are UTF-8 and read back
// as rows of the result's columns, none of them a formula to a spreadsheet.

#include <csv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "requests/csv_input.h"
#include "requests/result_rows.h"
#include "texts/cell_text.h"
#include "fuzz_check.h"
#include "requests/text_encoding.h"

using namespace sueldara::batch;

namespace {

struct Row {
    long line;
    std::string message;
    std::string docente;
    bool ok;
    bool operator==(const Row&) const = default;
};

constexpr std::size_t kLimit = 64;

std::vector<Row> read(std::string_view input, std::size_t chunk, char sep) {
    CsvRequestReader reader(sep, kLimit);
    std::vector<Row> rows;
    const auto take = [&] {
        while (auto r = reader.next()) {
            rows.push_back({r->line, r->parsed.bad.message, r->parsed.docente, r->parsed.request.has_value()});
        }
    };
    if (chunk == 0) chunk = input.size() + 1;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        reader.feed(input.substr(at, chunk));
        take();
    }
    reader.finish();
    take();
    return rows;
}

struct Cells {
    std::size_t inRow = 0;
    bool allColumns = true;
    bool allInert = true;  // no cell that a spreadsheet would run as a formula
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint8_t knob = size > 0 ? data[0] : 0;
    const char sep = knob & 1 ? '.' : ',';

    const std::vector<Row> whole = read(input, 0, sep);
    long lines = 1;
    for (const char c : input) lines += c == '\n';
    long last = 0;
    for (const Row& r : whole) {
        CHECK(r.line >= 1 && r.line <= lines);
        CHECK(r.line >= last);
        CHECK(r.ok == r.message.empty());
        last = r.line;
    }
    // However the bytes arrive (a pipe delivers them in pieces of any size),
    // the same rows are read.
    CHECK(read(input, 1 + knob % 7, sep) == whole);
    CHECK(read(input, 1, sep) == whole);

    // The whole tool, CSV in and CSV out: the results read back, strictly, as
    // rows of the result's columns.
    Options options;
    options.decimalSeparator = sep;
    options.input = Input::csv;
    options.format = Format::csv;
    std::string out;
    runBatch(input, options, out);
    // Whatever the bytes, what is written is UTF-8.
    CHECK(isUtf8(out));
    csv_parser p;
    CHECK(csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) == 0);
    csv_set_delim(&p, sep == ',' ? ';' : ',');
    Cells cells;
    const auto cell = [](void* text, std::size_t n, void* c) {
        auto* cells = static_cast<Cells*>(c);
        ++cells->inRow;
        cells->allInert &= !sueldara::texts::startsFormula(std::string_view(n ? static_cast<const char*>(text) : "", n));
    };
    const auto row = [](int, void* c) {
        auto* cells = static_cast<Cells*>(c);
        cells->allColumns &= cells->inRow == kResultColumns.size();
        cells->inRow = 0;
    };
    CHECK(csv_parse(&p, out.data(), out.size(), cell, row, &cells) == out.size());
    CHECK(csv_fini(&p, cell, row, &cells) == 0);
    csv_free(&p);
    CHECK(cells.allColumns);
    CHECK(cells.allInert);
    return 0;
}
