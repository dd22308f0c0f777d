#pragma once
// Requests from a spreadsheet saved as CSV: a first row naming the request
// fields, then one teacher a row. Rows are read as their bytes arrive; the
// reader holds at most one row, whatever the length of the file, and reads the
// same rows however the bytes are cut.
//
// How a row reads:
// - cells are split by the separator; a row ends at LF, CR LF or a lone CR;
// - blanks around a cell are dropped;
// - a cell that starts with a quote is quoted: separators and line breaks in
//   it are text, and "" is one quote; what follows its closing quote up to the
//   separator is kept as text;
// - a quote inside an unquoted cell is text;
// - a row whose cells are all empty (a blank line, ";;;;") is no request;
// - a quote that is still open at the end of the file or when its row passes
//   the limit, or that closes on a later line with text after it (the quote
//   of a later row's cell), was left open by mistake: that is an error that
//   names the line where it opened, and reading starts again on the line after
//   that one, so one stray quote costs one row;
// - a row over the limit is an error and is dropped up to the end of the line
//   where it passed the limit;
// - a column "pagado.CODE" ("pagado.001", "pagado.thaberes") holds an amount
//   of the paid receipt, the key CODE of a JSON request's "pagado"; a code a
//   receipt shows on two lines (052) may head two columns, matched in the
//   order of the columns; a row with any such cell filled is checked against
//   what was paid;
// - a file that is not valid UTF-8 is Windows-1252 (what spreadsheets in
//   Spanish often write): from the first row that is not valid UTF-8 on, rows
//   are read as Windows-1252.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "requests/request.h"
#include "requests/request_splitter.h"

namespace sueldara::batch {

struct CsvRequest {
    long line = 0;  // physical line of the file where the row starts; the header is line 1
    ParsedRequest parsed;
    std::size_t bytes = 0;  // of the row's cells: what holding the request costs
};

class CsvRequestReader {
public:
    // decimalSeparator picks the cell separator when the header row shows
    // none: ";" under a comma, "," under a point.
    explicit CsvRequestReader(char decimalSeparator = ',', std::size_t maxRowBytes = kMaxRequestBytes);

    // The next bytes of the file; they need not end at a line's end.
    void feed(std::string_view bytes);
    // The file has ended: a last row without a newline is read as it stands.
    void finish();

    // The next row read whole, as a request; nothing until more bytes are fed.
    std::optional<CsvRequest> next();

    // The cell separator, once the header row has shown it; 0 before.
    char separator() const { return decided_ ? separator_ : '\0'; }

    // Whether the file turned out not to be UTF-8 and is read as Windows-1252.
    bool readsWindows1252() const { return windows1252_; }

    // Whether the header row names columns of what was paid ("pagado.001"),
    // once it has been read.
    bool hasPaidColumns() const { return hasPaidColumns_; }

private:
    enum class State { betweenRows, cellNotBegun, unquoted, quoted, afterQuote };
    // How a quoted cell was found open: at the end of the file, past the
    // limit of a row, or closed on a later line by a quote that text follows.
    enum class QuoteEnd { file, limit, text };
    struct Column {
        std::string name;                      // as the header writes it
        std::optional<std::string_view> field;  // the request field it names
        std::optional<std::string> paidKey;    // "pagado.052": the key of "pagado" it names ("052")
    };

    char decimalSeparator_;
    std::size_t maxRowBytes_;
    char separator_ = ';';
    bool decided_ = false;
    std::string firstLine_;     // the header's line, held until it shows the separator
    std::size_t scanned_ = 0;   // bytes of firstLine_ already looked through
    bool markChecked_ = false;  // a leading byte-order mark was looked for

    State state_ = State::betweenRows;
    long line_ = 1;              // physical line of the next byte
    long rowLine_ = 0;           // line where the open row starts
    std::string row_;            // the open row's bytes as they came, for reading again
    long quoteLine_ = 0;         // line where the open quoted cell opened
    std::size_t quoteAt_ = 0;    // where in row_ it opened
    std::string cell_;           // the cell being read
    std::string blanks_;         // blanks held after a cell's text until the cell goes on
    std::vector<std::string> cells_;
    bool skipping_ = false;      // dropping a row over the limit up to its line's end
    std::string again_;          // bytes to read again after a quote that did not close
    std::size_t againAt_ = 0;

    bool haveHeader_ = false;
    std::vector<Column> columns_;
    std::optional<BadRequest> headerError_;
    bool windows1252_ = false;
    bool hasPaidColumns_ = false;
    std::deque<CsvRequest> ready_;

    void decide(std::string_view headerLine);
    void scan(std::string_view bytes);
    void step(char c);
    void endCell();
    void endRow();
    void resetRow();
    void unclosedQuote(QuoteEnd end);
    void readHeader();
    void report(long line, std::string message);
};

// Whether a file's name asks for CSV: it ends in ".csv", in any case.
bool isCsvFileName(std::string_view path);

}  // namespace sueldara::batch
