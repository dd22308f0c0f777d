#pragma once
// CSV text read back the way a spreadsheet reads it, with libcsv.

#include <csv.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sueldara::batch {

using Rows = std::vector<std::vector<std::string>>;

// Reads CSV text with libcsv, strictly: a malformed quote fails the test.
inline Rows readCsv(std::string_view text, char separator) {
    struct Sink {
        Rows rows;
        std::vector<std::string> row;
    } sink;
    csv_parser p;
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&p, static_cast<unsigned char>(separator));
    const auto cell = [](void* data, std::size_t n, void* s) {
        static_cast<Sink*>(s)->row.emplace_back(n ? static_cast<const char*>(data) : "", n);
    };
    const auto row = [](int, void* s) {
        auto* sink = static_cast<Sink*>(s);
        sink->rows.push_back(std::move(sink->row));
        sink->row.clear();
    };
    EXPECT_EQ(csv_parse(&p, text.data(), text.size(), cell, row, &sink), text.size()) << csv_strerror(csv_error(&p));
    EXPECT_EQ(csv_fini(&p, cell, row, &sink), 0) << csv_strerror(csv_error(&p));
    csv_free(&p);
    return sink.rows;
}

}  // namespace sueldara::batch
