#pragma once
// Requests from a spreadsheet saved as CSV: a first row naming the request
// fields, then one teacher a row. Rows are read as their bytes arrive; the
// reader holds at most one row, whatever the length of the file.

#include <csv.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "request.h"
#include "request_splitter.h"

namespace sueldara::batch {

struct CsvRequest {
    long line = 0;  // physical line of the file where the row starts; the header is line 1
    ParsedRequest parsed;
};

class CsvRequestReader {
public:
    // decimalSeparator picks the cell separator when the header row shows
    // none: ";" under a comma, "," under a point.
    explicit CsvRequestReader(char decimalSeparator = ',', std::size_t maxRowBytes = kMaxRequestBytes);
    ~CsvRequestReader();
    CsvRequestReader(const CsvRequestReader&) = delete;
    CsvRequestReader& operator=(const CsvRequestReader&) = delete;

    // The next bytes of the file; they need not end at a line's end.
    void feed(std::string_view bytes);
    // The file has ended: a last row without a newline is read as it stands.
    void finish();

    // The next row read whole, as a request; nothing until more bytes are fed.
    std::optional<CsvRequest> next();

    // The cell separator, once the header row has shown it; 0 before.
    char separator() const { return decided_ ? separator_ : '\0'; }

private:
    struct Column {
        std::string name;                      // as the header writes it
        std::optional<std::string_view> field;  // the request field it names
    };

    csv_parser parser_{};
    char decimalSeparator_;
    std::size_t maxRowBytes_;
    char separator_ = ';';
    bool decided_ = false;
    std::string firstLine_;     // the header's line, held until it shows the separator
    std::size_t scanned_ = 0;    // bytes of firstLine_ already looked through
    bool markChecked_ = false;   // a leading byte-order mark was looked for
    long line_ = 1;             // physical line of the next byte
    long rowLine_ = 0;          // line where the open row starts
    std::size_t rowBytes_ = 0;  // bytes of the open row's cells read whole
    bool skipping_ = false;     // dropping a row over the limit up to its line's end
    std::vector<std::string> cells_;
    bool haveHeader_ = false;
    std::vector<Column> columns_;
    std::optional<BadRequest> headerError_;
    std::deque<CsvRequest> ready_;

    static void onCell(void* data, std::size_t size, void* self);
    static void onRow(int end, void* self);

    void decide(std::string_view headerLine);
    void parse(std::string_view bytes);
    void endRow();
    void readHeader();
    void dropOpenRow();
    void reportTooLong(long line);
};

// Whether a file's name asks for CSV: it ends in ".csv", in any case.
bool isCsvFileName(std::string_view path);

}  // namespace sueldara::batch
