#include "requests/csv_input.h"

#include <algorithm>

#include "requests/paid.h"
#include "requests/text_encoding.h"

namespace sueldara::batch {

namespace {

// Two column names spelt alike but for the case of ASCII letters.
bool sameSpelling(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20) && a[i] != b[i]) return false;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
const std::string kTooLong = "La fila supera el máximo de 1 MiB y se omitió.";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view kPaidPrefix = "pagado.";

// The key of "pagado" a column's name gives after "pagado." (in any case):
// a line's code as written, or a total's key in its own spelling.
std::optional<std::string> paidKeyOf(std::string_view name) {
    if (name.size() <= kPaidPrefix.size() || !sameSpelling(name.substr(0, kPaidPrefix.size()), kPaidPrefix)) {
        return std::nullopt;
    }
    std::string key(name.substr(kPaidPrefix.size()));
    for (const std::string_view total : {"thaberes", "tdescuentos", "liquido"}) {
        if (sameSpelling(key, total)) return std::string(total);
    }
    return key;
}

bool isBlankOrBreak(char c) { return isBlank(c) || c == '\r' || c == '\n'; }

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
    : decimalSeparator_(decimalSeparator), maxRowBytes_(maxRowBytes) {}

void CsvRequestReader::feed(std::string_view bytes) {
    if (decided_) return scan(bytes);
    // Until the header row's line is whole, its bytes are held: the separator
    // is the one that line uses.
    firstLine_.append(bytes);
    if (!markChecked_) {
        // A byte-order mark can only open the file.
        if (firstLine_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(firstLine_)) return;
        markChecked_ = true;
        if (firstLine_.starts_with(kByteOrderMark)) firstLine_.erase(0, kByteOrderMark.size());
    }
    // Blanks and empty lines before the header start no row: only the lines
    // are counted, nothing is held.
    std::size_t start = 0;
    while (start < firstLine_.size() && isBlankOrBreak(firstLine_[start])) {
        if (firstLine_[start] == '\n') ++line_;
        ++start;
    }
    firstLine_.erase(0, start);
    scanned_ = std::min(scanned_ - std::min(scanned_, start), firstLine_.size());
    const std::size_t end = firstLine_.find('\n', scanned_);
    if (end != std::string::npos) return decide(std::string_view(firstLine_).substr(0, end));
    scanned_ = firstLine_.size();
    if (firstLine_.size() > maxRowBytes_) decide(firstLine_);
}

void CsvRequestReader::finish() {
    if (!decided_) decide(firstLine_);
    for (;;) {
        if (skipping_) break;
        if (state_ == State::quoted) {
            // The file ended inside a quoted cell: the lines after the one
            // where the quote opened are rows of their own.
            unclosedQuote(QuoteEnd::file);
            scan({});
            continue;
        }
        if (state_ != State::betweenRows) {
            endCell();
            endRow();
        }
        break;
    }
    skipping_ = false;
    state_ = State::betweenRows;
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
    decided_ = true;
    const std::string held = std::move(firstLine_);
    firstLine_.clear();
    firstLine_.shrink_to_fit();
    scan(held);
}

void CsvRequestReader::scan(std::string_view bytes) {
    std::size_t at = 0;
    for (;;) {
        // Bytes given back by a quote that did not close come first: they
        // stand before the rest of the input.
        if (againAt_ < again_.size()) {
            step(again_[againAt_++]);
            continue;
        }
        if (!again_.empty()) {
            again_.clear();
            againAt_ = 0;
        }
        if (at == bytes.size()) return;
        step(bytes[at++]);
    }
}

void CsvRequestReader::step(char c) {
    if (skipping_) {
        if (c == '\n') {
            ++line_;
            skipping_ = false;
        }
        return;
    }
    const bool lineBreak = c == '\n' || c == '\r';
    if (state_ == State::betweenRows) {
        // Blanks and empty lines between rows start no row.
        if (c == '\n') ++line_;
        if (lineBreak || isBlank(c)) return;
        rowLine_ = line_;
        state_ = State::cellNotBegun;
    }
    if (lineBreak && state_ != State::quoted) {
        endCell();
        endRow();
        // After a lone CR the next row starts on the same line.
        if (c == '\n') ++line_;
        return;
    }
    row_.push_back(c);
    if (c == '\n') ++line_;
    if (row_.size() > maxRowBytes_) {
        if (state_ == State::quoted) return unclosedQuote(QuoteEnd::limit);
        report(rowLine_, kTooLong);
        resetRow();
        // The rest of the line where the row passed the limit goes with it.
        skipping_ = c != '\n';
        return;
    }
    switch (state_) {
        case State::betweenRows:
        case State::cellNotBegun:
            if (isBlank(c)) return;
            if (c == separator_) return endCell();
            if (c == '"') {
                state_ = State::quoted;
                quoteLine_ = line_;
                quoteAt_ = row_.size() - 1;
                return;
            }
            cell_.push_back(c);
            state_ = State::unquoted;
            return;
        case State::unquoted:
            if (c == separator_) return endCell();
            if (isBlank(c)) {
                blanks_.push_back(c);
                return;
            }
            cell_.append(blanks_);
            blanks_.clear();
            cell_.push_back(c);
            return;
        case State::quoted:
            if (c == '"') state_ = State::afterQuote;
            else cell_.push_back(c);
            return;
        case State::afterQuote:
            if (c == separator_) return endCell();
            if (isBlank(c)) {
                blanks_.push_back(c);
                return;
            }
            if (c == '"' && blanks_.empty()) {
                // "" inside a quoted cell is one quote.
                cell_.push_back('"');
                state_ = State::quoted;
                return;
            }
            // A quote that closes on a later line and goes on with text belongs
            // to a cell of a later row: the one that opened was left open by
            // mistake.
            if (line_ != quoteLine_) return unclosedQuote(QuoteEnd::text);
            // Text after the closing quote is kept, and the cell goes on unquoted.
            cell_.append(blanks_);
            blanks_.clear();
            cell_.push_back(c);
            state_ = State::unquoted;
            return;
    }
}

void CsvRequestReader::endCell() {
    cells_.push_back(std::move(cell_));
    cell_.clear();
    blanks_.clear();
    state_ = State::cellNotBegun;
}

void CsvRequestReader::resetRow() {
    row_.clear();
    cell_.clear();
    blanks_.clear();
    cells_.clear();
    state_ = State::betweenRows;
}

void CsvRequestReader::unclosedQuote(QuoteEnd end) {
    const bool atEnd = end == QuoteEnd::file;
    std::string why;
    switch (end) {
        case QuoteEnd::file: why = " no se cierra antes del fin del archivo"; break;
        case QuoteEnd::limit: why = " no se cierra dentro del máximo de 1 MiB de una fila"; break;
        case QuoteEnd::text:
            why = " no se cierra en su celda (la comilla de la línea " + std::to_string(line_) + " sigue con texto)";
            break;
    }
    report(rowLine_, "La comilla que abre una celda en la línea " + std::to_string(quoteLine_) + why +
                         "; se omitió esa fila y la lectura sigue en la línea " + std::to_string(quoteLine_ + 1) + ".");
    // What came after the quote's line is read again as rows, before whatever
    // was still to be read again.
    const std::size_t lineEnd = row_.find('\n', quoteAt_);
    std::string rest;
    if (lineEnd != std::string::npos) rest.assign(row_, lineEnd + 1);
    rest.append(again_, againAt_);
    resetRow();
    if (lineEnd != std::string::npos) line_ = quoteLine_ + 1;
    else skipping_ = !atEnd || !rest.empty();  // the quote's line has not ended yet
    again_ = std::move(rest);
    againAt_ = 0;
}

void CsvRequestReader::report(long line, std::string message) {
    CsvRequest r;
    r.line = line;
    r.parsed.bad = BadRequest{std::nullopt, std::move(message)};
    ready_.push_back(std::move(r));
}

void CsvRequestReader::readHeader() {
    haveHeader_ = true;
    columns_.clear();
    for (std::string& name : cells_) {
        Column column{std::move(name), std::nullopt, std::nullopt};
        column.field = TextRequest::fieldNamed(column.name);
        if (!column.field) column.paidKey = paidKeyOf(column.name);
        if (column.paidKey) {
            hasPaidColumns_ = true;
            const std::string& key = *column.paidKey;
            const int limit = paidKeyLimit(key);
            const auto given = std::count_if(columns_.begin(), columns_.end(),
                                             [&](const Column& c) { return c.paidKey == key; });
            if (limit == 0 && !headerError_) {
                headerError_ = BadRequest{column.name, "La columna " + quoted(column.name) +
                                                           " no nombra una línea del recibo: use el código de una línea "
                                                           "(\"pagado.001\") o pagado.thaberes, pagado.tdescuentos, "
                                                           "pagado.liquido."};
            } else if (given >= limit && limit > 0 && !headerError_) {
                headerError_ = BadRequest{
                    column.name, limit == 1 ? "La columna " + quoted(column.name) + " aparece dos veces en el encabezado."
                                            : "La columna " + quoted(column.name) + " aparece más veces que las " +
                                                  std::to_string(limit) +
                                                  " líneas que el recibo puede tener con ese código."};
            }
        }
        for (const Column& earlier : columns_) {
            if (column.field && earlier.field == column.field && !headerError_) {
                // The same field by two spellings ("cargo.jorcom", "cargo.jorcompleta").
                headerError_ = BadRequest{
                    column.name, sameSpelling(earlier.name, column.name)
                                     ? "La columna " + quoted(column.name) + " aparece dos veces en el encabezado."
                                     : "La columna " + quoted(column.name) + " nombra el mismo campo que la columna " +
                                           quoted(earlier.name) + "."};
            }
        }
        columns_.push_back(std::move(column));
    }
}

void CsvRequestReader::endRow() {
    const long line = rowLine_;
    row_.clear();
    state_ = State::betweenRows;
    // A row of empty cells (a blank line, or separators only, as exports
    // often end) is no request.
    if (std::all_of(cells_.begin(), cells_.end(), [](const std::string& cell) { return cell.empty(); })) {
        cells_.clear();
        return;
    }
    if (!windows1252_) {
        windows1252_ = !std::all_of(cells_.begin(), cells_.end(), [](const std::string& cell) { return isUtf8(cell); });
    }
    if (windows1252_) {
        for (std::string& cell : cells_) cell = utf8FromWindows1252(cell);
    }
    if (!haveHeader_) {
        readHeader();
        cells_.clear();
        return;
    }
    TextRequest request;
    if (headerError_) request.fail(*headerError_);
    std::vector<std::pair<std::string, std::string>> paid;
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
        } else if (column.paidKey) {
            // Read now, by the same rules as a JSON request's "pagado", so that
            // a bad amount names its column as the header writes it.
            if (cell.empty()) continue;
            if (!readPaidAmount(cell, decimalSeparator_)) {
                request.fail(BadRequest{column.name, "El importe pagado de " + quoted(*column.paidKey) +
                                                         " no es un importe válido: " + quoted(cell) + "."});
            }
            paid.emplace_back(*column.paidKey, cell);
        } else if (!column.name.empty()) {
            request.fail(BadRequest{column.name, "Columna desconocida: " + quoted(column.name) + "."});
        } else if (!cell.empty()) {
            request.fail(BadRequest{std::nullopt, "La columna " + std::to_string(i + 1) + " no tiene nombre en el encabezado."});
        }
    }
    std::size_t bytes = 0;
    for (const std::string& cell : cells_) bytes += cell.size();
    cells_.clear();
    ParsedRequest parsed = request.finish();
    if (parsed.request && !paid.empty()) {
        parsed.request->hasPaid = true;
        parsed.request->paid = std::move(paid);
    }
    ready_.push_back(CsvRequest{line, std::move(parsed), bytes});
}

bool isCsvFileName(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && (end[1] | 0x20) == 'c' && (end[2] | 0x20) == 's' && (end[3] | 0x20) == 'v';
}

}  // namespace sueldara::batch
