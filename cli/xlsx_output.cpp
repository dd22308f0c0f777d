#include "cli/xlsx_output.h"

#include <xlsxwriter.h>

#include "requests/result_rows.h"
#include "texts/cell_text.h"

namespace sueldara::batch {

namespace {

// A cell holds at most 32767 characters; a longer text (a name of a request
// near 1 MiB) is cut at a character's start and says so.
constexpr std::size_t kCellChars = 32767;

std::string fitted(std::string text) {
    if (text.size() <= kCellChars) return text;
    constexpr std::string_view kCut = "…";
    std::size_t end = kCellChars - kCut.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text.append(kCut);
    return text;
}

}  // namespace

XlsxResults::XlsxResults(const std::string& path, long rowsPerSheet) : rowsPerSheet_(rowsPerSheet), path_(path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(path.c_str(), &options);
    if (!workbook_) {
        error_ = LXW_ERROR_CREATING_TMPFILE;
        return;
    }
    amount_ = workbook_add_format(workbook_);
    format_set_num_format(amount_, "0.0000");
    header_ = workbook_add_format(workbook_);
    format_set_bold(header_);
    columns_.assign(kResultColumns.begin(), kResultColumns.end());
}

XlsxResults::~XlsxResults() {
    if (workbook_) workbook_close(workbook_);
}

void XlsxResults::keep(int error) {
    if (error != LXW_NO_ERROR && error_ == 0) error_ = error;
}

void XlsxResults::newSheet() {
    ++sheets_;
    const std::string name = sheets_ == 1 ? "Recibos" : "Recibos " + std::to_string(sheets_);
    sheet_ = workbook_add_worksheet(workbook_, name.c_str());
    if (!sheet_) {
        keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    // The header stays in view while the rows scroll.
    worksheet_freeze_panes(sheet_, 1, 0);
    keep(worksheet_set_column(sheet_, 1, 1, 24, nullptr));
    keep(worksheet_set_column(sheet_, 4, 4, 30, nullptr));
    keep(worksheet_set_column(sheet_, 5, 6, 12, nullptr));
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::string name(columns_[c]);
        keep(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(c), name.c_str(), header_));
    }
    row_ = 1;
}

void XlsxResults::nextRow() {
    if (!workbook_) return;
    if (!sheet_ || row_ >= rowsPerSheet_) newSheet();
}

void XlsxResults::plain(int column, std::string_view text) {
    if (!sheet_ || text.empty()) return;
    // The C library reads up to a NUL; control characters are shown escaped,
    // as the text results show them.
    const std::string cell = fitted(shownText(text));
    keep(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column), cell.c_str(),
                                nullptr));
}

// A workbook's text cell is never a formula, whatever it starts with. The
// texts still get the CSV's apostrophe, so that both outputs hold the same
// texts, and a cell copied from the workbook into a CSV file, or typed again,
// stays inert.
void XlsxResults::text(int column, std::string_view text) { plain(column, texts::inertCellText(text)); }

void XlsxResults::number(int column, double value, lxw_format* format) {
    if (!sheet_) return;
    keep(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column), value, format));
}

void XlsxResults::write(const Outcome& outcome) {
    forEachResultRow(outcome, [&](const ResultRow& r) {
        nextRow();
        number(0, static_cast<double>(r.line), nullptr);
        text(1, r.docente);
        plain(2, r.code);
        text(3, r.quantity);
        text(4, r.conceptText);
        // Ten-thousandths as a double: exact to the four decimals shown.
        if (r.haberes) number(5, static_cast<double>(r.haberes->raw) / 10000.0, amount_);
        if (r.descuentos) number(6, static_cast<double>(r.descuentos->raw) / 10000.0, amount_);
        plain(7, r.counted);
        plain(8, r.error);
        ++row_;
    });
}

void XlsxResults::writePosts() {
    columns_.assign(postKeys().begin(), postKeys().end());
    columns_.emplace_back(kEstimatedKey);
    for (const Position& p : PositionCatalogue::rows()) {
        nextRow();
        const std::array<std::string, 8> values = postValues(p);
        // The point values are texts, as a request's "cargo" gives them.
        for (std::size_t c = 0; c < values.size(); ++c) plain(static_cast<int>(c), values[c]);
        plain(static_cast<int>(values.size()), std::string(estimatedText(p)));
        ++row_;
    }
}

std::string XlsxResults::close() {
    if (workbook_) {
        if (!sheet_) newSheet();  // no rows: the header alone
        keep(workbook_close(workbook_));
        workbook_ = nullptr;
    }
    if (error_ == 0) return {};
    return "no se pudo escribir la planilla " + path_ + " (" + lxw_strerror(static_cast<lxw_error>(error_)) + ")";
}

}  // namespace sueldara::batch
