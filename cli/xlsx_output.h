#pragma once
// Results as a spreadsheet workbook (.xlsx), with the CSV's columns: a header
// row that stays in view, codes as text (001 keeps its zeros), amounts as
// numbers shown with their four decimals, line numbers as numbers. Rows are
// written to disk as they come (libxlsxwriter's constant-memory mode), so a
// batch of any length takes the same memory; a sheet that fills up goes on in
// a new one ("Recibos 2" ...) under the same header. In that mode the texts
// are written in the sheet itself (inline strings) rather than in a shared
// table, which would hold every text of the batch in memory: a code is a
// text cell all the same, and no spreadsheet reads it as a number.

#include <string>
#include <string_view>
#include <vector>

#include "requests/output.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace sueldara::batch {

class XlsxResults {
public:
    // The most rows a sheet holds, the header included.
    static constexpr long kSheetRows = 1048576;

    // Starts the workbook at path; rowsPerSheet is kSheetRows but in tests.
    // The amounts are numbers: the spreadsheet shows them in its own notation.
    explicit XlsxResults(const std::string& path, long rowsPerSheet = kSheetRows);
    ~XlsxResults();
    XlsxResults(const XlsxResults&) = delete;
    XlsxResults& operator=(const XlsxResults&) = delete;

    // The rows of one request's result.
    void write(const Outcome& outcome);
    // The catalogue, one post a row, under the names of its columns.
    void writePosts();

    // Writes the workbook out. Returns what went wrong, in Spanish, or an
    // empty text.
    std::string close();

private:
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* amount_ = nullptr;
    lxw_format* header_ = nullptr;
    long rowsPerSheet_;
    long row_ = 0;  // the next row of the current sheet
    int sheets_ = 0;
    int error_ = 0;  // the first error of libxlsxwriter, 0 when none
    std::string path_;

    std::vector<std::string_view> columns_;  // the header of every sheet

    void newSheet();
    void nextRow();
    void text(int column, std::string_view text);
    void plain(int column, std::string_view text);
    void number(int column, double value, lxw_format* format);
    void keep(int error);
};

}  // namespace sueldara::batch
