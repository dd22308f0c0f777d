// Any bytes as a CSV planilla: every row gives one request or one error with a
// message, at a line of the file, with the paid amounts of its pagado.CODE
// columns; the bytes cut into chunks of any size read the same rows; and the
// CSV results of the whole run (with the paid columns when the header names
// paid amounts, and the explanation when asked) are UTF-8 and read back as
// rows of the header's columns, none of them a formula to a spreadsheet.

#include <csv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "requests/csv_input.h"
#include "requests/paid.h"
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
    bool hasPaid;
    std::vector<std::pair<std::string, std::string>> paid;
    bool operator==(const Row&) const = default;
};

constexpr std::size_t kLimit = 64;

std::vector<Row> read(std::string_view input, std::size_t chunk, char sep, bool* paidColumns = nullptr) {
    CsvRequestReader reader(sep, kLimit);
    std::vector<Row> rows;
    const auto take = [&] {
        while (auto r = reader.next()) {
            const auto& request = r->parsed.request;
            rows.push_back({r->line, r->parsed.bad.message, r->parsed.docente, request.has_value(),
                            request && request->hasPaid, request ? request->paid : decltype(Row::paid){}});
        }
    };
    if (chunk == 0) chunk = input.size() + 1;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        reader.feed(input.substr(at, chunk));
        take();
    }
    reader.finish();
    take();
    if (paidColumns) *paidColumns = reader.hasPaidColumns();
    return rows;
}

struct Cells {
    std::size_t columns = 0;  // of the header row, the first
    std::size_t inRow = 0;
    bool header = true;
    bool allColumns = true;
    bool allInert = true;  // no cell that a spreadsheet would run as a formula
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint8_t knob = size > 0 ? data[0] : 0;
    const char sep = knob & 1 ? '.' : ',';
    const bool explain = knob & 2;

    bool paidColumns = false;
    const std::vector<Row> whole = read(input, 0, sep, &paidColumns);
    long lines = 1;
    for (const char c : input) lines += c == '\n';
    long last = 0;
    for (const Row& r : whole) {
        CHECK(r.line >= 1 && r.line <= lines);
        CHECK(r.line >= last);
        CHECK(r.ok == r.message.empty());
        // Paid amounts come from paid columns, each with its key and a cell.
        CHECK(r.hasPaid == !r.paid.empty());
        CHECK(!r.hasPaid || paidColumns);
        for (const auto& [key, text] : r.paid) CHECK(validPaidKey(key) && !text.empty());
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
    options.explain = explain;
    // The tool reads rows up to 1 MiB, not the short limit above: its header
    // may name paid columns that the short rows cut off.
    CsvRequestReader tool(sep);
    tool.feed(input);
    tool.finish();
    paidColumns = tool.hasPaidColumns();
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
        if (cells->header) cells->columns = cells->inRow;
        cells->header = false;
        cells->allColumns &= cells->inRow == cells->columns;
        cells->inRow = 0;
    };
    CHECK(csv_parse(&p, out.data(), out.size(), cell, row, &cells) == out.size());
    CHECK(csv_fini(&p, cell, row, &cells) == 0);
    csv_free(&p);
    CHECK(!cells.header);
    CHECK(cells.columns == kResultColumns.size() + (paidColumns ? kPaidColumns.size() : 0) + (explain ? 1 : 0));
    CHECK(cells.allColumns);
    CHECK(cells.allInert);
    return 0;
}
