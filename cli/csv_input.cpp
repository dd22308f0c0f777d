#include "csv_input.h"

#include <algorithm>
#include <new>

namespace sueldara::batch {

namespace {

// libcsv's state between rows (its ROW_NOT_BEGUN): blanks and empty lines
// there start no row.
constexpr int kBetweenRows = 0;
// Its state after a quote inside a quoted cell (FIELD_MIGHT_HAVE_ENDED): the
// quote is held in the cell until the next character says whether it closed
// the cell.
constexpr int kAfterQuote = 3;

// A line's bytes are parsed in pieces of at most this size, so that the limit
// on a row is checked while a long line arrives.
constexpr std::size_t kPiece = std::size_t{1} << 16;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::string quoted(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s.push_back('"');
    s.append(text);
    s.push_back('"');
    return s;
}

}  // namespace

CsvRequestReader::CsvRequestReader(char decimalSeparator, std::size_t maxRowBytes)
    : decimalSeparator_(decimalSeparator), maxRowBytes_(maxRowBytes) {
    if (csv_init(&parser_, 0) != 0) throw std::bad_alloc();
}

CsvRequestReader::~CsvRequestReader() { csv_free(&parser_); }

void CsvRequestReader::feed(std::string_view bytes) {
    if (decided_) return parse(bytes);
    // Until the header row is whole, its bytes are held: the separator is the
    // one its line uses.
    firstLine_.append(bytes);
    if (!markChecked_ && firstLine_.size() >= kByteOrderMark.size()) {
        markChecked_ = true;
        if (firstLine_.starts_with(kByteOrderMark)) {
            firstLine_.erase(0, kByteOrderMark.size());
            scanned_ = 0;
        }
    }
    for (;;) {
        const std::size_t end = firstLine_.find('\n', scanned_);
        if (end == std::string::npos) break;
        const std::string_view line = std::string_view(firstLine_).substr(0, end);
        if (!blank(line)) return decide(line);
        // Blank lines before the header start no row; only their count is kept.
        firstLine_.erase(0, end + 1);
        markChecked_ = true;
        scanned_ = 0;
        ++line_;
    }
    scanned_ = firstLine_.size();
    if (firstLine_.size() > maxRowBytes_) decide(firstLine_);
}

void CsvRequestReader::finish() {
    if (!decided_) decide(firstLine_);
    if (!skipping_) csv_fini(&parser_, &onCell, &onRow, this);
    else csv_fini(&parser_, nullptr, nullptr, nullptr);
}

std::optional<CsvRequest> CsvRequestReader::next() {
    if (ready_.empty()) return std::nullopt;
    CsvRequest r = std::move(ready_.front());
    ready_.pop_front();
    return r;
}

void CsvRequestReader::decide(std::string_view headerLine) {
    // Only as much of the line as a row may hold, so that the choice does not
    // depend on how far past the limit the bytes had arrived.
    headerLine = headerLine.substr(0, maxRowBytes_);
    std::size_t semicolons = 0, commas = 0;
    bool inQuotes = false;
    for (const char c : headerLine) {
        if (c == '"') inQuotes = !inQuotes;
        else if (!inQuotes && c == ';') ++semicolons;
        else if (!inQuotes && c == ',') ++commas;
    }
    if (semicolons == 0 && commas == 0) separator_ = decimalSeparator_ == ',' ? ';' : ',';
    else separator_ = semicolons >= commas ? ';' : ',';
    csv_set_delim(&parser_, static_cast<unsigned char>(separator_));
    decided_ = true;
    const std::string held = std::move(firstLine_);
    firstLine_.clear();
    firstLine_.shrink_to_fit();
    parse(held);
}

void CsvRequestReader::parse(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        if (skipping_) {
            if (newline == std::string_view::npos) return;
            bytes.remove_prefix(newline + 1);
            ++line_;
            skipping_ = false;
            continue;
        }
        const std::size_t size = std::min(newline == std::string_view::npos ? bytes.size() : newline + 1, kPiece);
        const std::string_view piece = bytes.substr(0, size);
        bytes.remove_prefix(size);
        if (parser_.pstate == kBetweenRows) rowLine_ = line_;
        csv_parse(&parser_, piece.data(), piece.size(), &onCell, &onRow, this);
        const bool lineEnded = piece.back() == '\n';
        if (lineEnded) ++line_;
        // The open row: its cells read whole and the cell being read, less what
        // the parser drops if the cell ends here (blanks at its end, and a
        // closing quote it still holds), so that a row is measured alike
        // wherever the bytes were cut.
        const std::size_t held = parser_.spaces + (parser_.pstate == kAfterQuote ? 1 : 0);
        const std::size_t openCell = parser_.entry_pos - std::min(parser_.entry_pos, held);
        if (parser_.pstate != kBetweenRows && rowBytes_ + openCell > maxRowBytes_) {
            dropOpenRow();
            skipping_ = !lineEnded;
        }
    }
}

// The open row is over the limit: it is reported and its bytes dropped up to
// the end of the line where it passed the limit.
void CsvRequestReader::dropOpenRow() {
    csv_fini(&parser_, nullptr, nullptr, nullptr);
    csv_free(&parser_);
    cells_.clear();
    rowBytes_ = 0;
    reportTooLong(rowLine_);
}

void CsvRequestReader::reportTooLong(long line) {
    CsvRequest r;
    r.line = line;
    r.parsed.bad = BadRequest{std::nullopt, "La fila supera el máximo de 1 MiB y se omitió."};
    ready_.push_back(std::move(r));
}

void CsvRequestReader::onCell(void* data, std::size_t size, void* self) {
    auto* reader = static_cast<CsvRequestReader*>(self);
    if (size == 0) reader->cells_.emplace_back();
    else reader->cells_.emplace_back(static_cast<const char*>(data), size);
    reader->rowBytes_ += size + 1;
}

void CsvRequestReader::onRow(int, void* self) { static_cast<CsvRequestReader*>(self)->endRow(); }

void CsvRequestReader::readHeader() {
    haveHeader_ = true;
    columns_.clear();
    for (std::string& name : cells_) {
        Column column{std::move(name), std::nullopt};
        column.field = TextRequest::fieldNamed(column.name);
        for (const Column& earlier : columns_) {
            if (column.field && earlier.field == column.field && !headerError_) {
                headerError_ = BadRequest{column.name, "La columna " + quoted(column.name) + " aparece dos veces en el encabezado."};
            }
        }
        columns_.push_back(std::move(column));
    }
}

void CsvRequestReader::endRow() {
    // A row over the limit is dropped alike whether it ended in the same piece
    // of input or not.
    const bool tooLong = rowBytes_ > maxRowBytes_ + 1;
    rowBytes_ = 0;
    const long line = rowLine_;
    // A row may end at a lone CR; the next then starts on the same line.
    rowLine_ = line_;
    if (tooLong) {
        cells_.clear();
        return reportTooLong(line);
    }
    if (!haveHeader_) {
        readHeader();
        cells_.clear();
        return;
    }
    TextRequest request;
    if (headerError_) request.fail(*headerError_);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const std::string& cell = cells_[i];
        if (i >= columns_.size()) {
            // Spreadsheets often end rows with empty cells past the last column.
            if (!cell.empty()) {
                request.fail(BadRequest{std::nullopt, "La fila tiene " + std::to_string(cells_.size()) +
                                                          " celdas y el encabezado nombra " +
                                                          std::to_string(columns_.size()) + " columnas."});
            }
            continue;
        }
        const Column& column = columns_[i];
        if (column.field) {
            request.set(*column.field, cell, column.name);
        } else if (!column.name.empty()) {
            request.fail(BadRequest{column.name, "Columna desconocida: " + quoted(column.name) + "."});
        } else if (!cell.empty()) {
            request.fail(BadRequest{std::nullopt, "La columna " + std::to_string(i + 1) + " no tiene nombre en el encabezado."});
        }
    }
    cells_.clear();
    ready_.push_back(CsvRequest{line, request.finish()});
}

bool isCsvFileName(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && (end[1] | 0x20) == 'c' && (end[2] | 0x20) == 's' && (end[3] | 0x20) == 'v';
}

}  // namespace sueldara::batch
