// The batch tool's results for spreadsheets: texts made inert, the workbook
// (--format xlsx) read back from its XML parts, the "suma" column that adds
// up to the totals, and outputs that stay valid UTF-8 whatever comes in.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "requests/csv_output.h"
#include "random_request.h"
#include "requests/result_rows.h"
#include "run_program.h"
#include "requests/text_encoding.h"
#include "cli/xlsx_output.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

// The whole input goes to BatchRun in one feed call and then finish; the test fails if the run
// reports a write error. The text collected in out is returned, and for xlsx the workbook goes to
// xlsxPath.
std::string run(const std::string& input, Format format, Input in = Input::json, char sep = ',',
                const std::string& xlsxPath = {}) {
    Options options;
    options.decimalSeparator = sep;
    options.format = format;
    options.input = in;
    options.xlsxPath = xlsxPath;
    std::string out;
    BatchRun batch(options, out);
    batch.feed(input);
    batch.finish();
    EXPECT_EQ(batch.writeError(), "");
    return out;
}

// The cells of a CSV result, split on the separator (the tests' texts hold
// no quoted separator).
std::vector<std::vector<std::string>> cells(const std::string& csv, char separator = ';') {
    // Each line becomes one row. With a ',' decimal separator the CSV results use ';' between
    // cells, hence the default.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        // A trailing carriage return is dropped, so CRLF line ends give the same last cell as LF
        // ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::size_t at = 0;
        for (;;) {
            // When no separator is left, find gives npos and substr takes the rest of the line.
            // For example, "a;;b" gives "a", "" and "b", and an empty line gives one empty cell.
            const std::size_t end = line.find(separator, at);
            row.push_back(line.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Formula injection.

TEST(SheetTexts, CsvTextsThatStartAFormulaAreInertAmountsAndCodesAreNot) {
    // A negative amount (002 of a negative basic complement) and a name, a
    // post and an error message that a spreadsheet would run.
    const std::string requests =
        R"j({"docente": "=HIPERVINCULO(A1)", "categoria": "cargo", "codigo": "813", "cargo": {"compbas": "-10", "cargox": "@SUMA"}})j"
        "\n"
        R"({"docente": "-Ana", "categoria": "horasmedio", "numerohorasmed": "-3"})"
        "\n"
        R"({"docente": "+Luis", "categoria": "cargo", "codigo": "8133"})"
        "\n";
    // The three requests give result rows and an error row under a header, so more than three rows
    // are required.
    const auto rows = cells(run(requests, Format::csv));
    ASSERT_GT(rows.size(), 3u);
    bool negative = false;
    // Row 0 is the header and is skipped.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        // Every result row, the error row included, has the same nine columns as the header.
        ASSERT_EQ(row.size(), 9u) << r;
        const std::string& docente = row[1];
        // A name starting with '=', '-' or '+' is written with a leading apostrophe.
        EXPECT_TRUE(docente == "'=HIPERVINCULO(A1)" || docente == "'-Ana" || docente == "'+Luis") << docente;
        // The code column is empty or starts with a digit, so a code never gets the apostrophe.
        EXPECT_TRUE(row[2].empty() || std::isdigit(static_cast<unsigned char>(row[2][0]))) << row[2];
        // Columns 5 and 6 hold the amounts. They may start with '-', but they never gain an
        // apostrophe.
        for (const int amount : {5, 6}) {
            if (row[amount].starts_with("-")) negative = true;
            EXPECT_FALSE(row[amount].starts_with("'")) << row[amount];
        }
    }
    EXPECT_TRUE(negative) << "a negative amount stays a number";
    // So does a negative quantity: "-3" hours is a value.
    bool hours = false;
    // The hours request's 001 row keeps its quantity of "-3" unquoted in column 3.
    for (const auto& row : rows) hours |= row[2] == "001" && row[3] == "-3";
    EXPECT_TRUE(hours);
    // The error's row: its message stays, the name is inert.
    EXPECT_EQ(rows.back()[1], "'+Luis");
    // The last row is the error for code 8133, and column 8 holds the kind of error.
    EXPECT_EQ(rows.back()[8], "unknown-code");
}

// ---------------------------------------------------------------------------
// The workbook, read from its XML parts.

std::string unzipPart(const std::string& path, const std::string& part) {
    // The `unzip -p` command prints the one part to standard output, with its errors discarded. A
    // missing archive or part yields an empty string, which the callers test for.
    const std::string command = "unzip -p '" + path + "' '" + part + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// "&amp;" comes last, so "&amp;lt;" becomes "&lt;" and not "<".
std::string unescapeXml(std::string text) {
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes one byte past the replacement, so a produced "&" is not read again as
        // the start of the same entity. For example, "&amp;amp;" gives "&amp;".
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

// One cell as the sheet XML writes it.
struct Cell {
    std::string type;   // "inlineStr", "s", "str" or "" for a number
    // This is the index into the cellXfs list of styles.xml, and 0 when the cell has no s
    // attribute.
    int style = 0;
    std::string value;  // the text, or the number as written
};

// One sheet: its rows (from 1), each a map from column letter to cell.
struct Sheet {
    // The raw XML of the worksheet part, kept for searches done by hand.
    std::string xml;
    std::map<int, std::map<std::string, Cell>> rows;
};

// Sheets are numbered from 1, as in the part names sheet1.xml, sheet2.xml and so on.
Sheet readSheet(const std::string& path, int number = 1) {
    Sheet sheet;
    sheet.xml = unzipPart(path, "xl/worksheets/sheet" + std::to_string(number) + ".xml");
    // The groups are: column letters (1), row number (2), optional style (3), optional type (4),
    // and the content (5). A self-closing cell leaves the content unmatched. Attributes are
    // matched only in the order r, s, t.
    static const std::regex cellPattern(
        R"x(<c r="([A-Z]+)([0-9]+)"(?: s="([0-9]+)")?(?: t="([a-zA-Z]+)")?(?:/>|>(.*?)</c>))x");
    static const std::regex textPattern(R"x(<t(?: [^>]*)?>([^<]*)</t>)x");
    static const std::regex valuePattern(R"x(<v>([^<]*)</v>)x");
    for (auto it = std::sregex_iterator(sheet.xml.begin(), sheet.xml.end(), cellPattern); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        Cell c;
        c.type = m[4];
        c.style = m[3].matched ? std::stoi(m[3]) : 0;
        const std::string inside = m[5];
        std::smatch v;
        // An inline string takes its text from <t>, with entities undone. Any other type takes the
        // raw <v> text.
        if (c.type == "inlineStr" && std::regex_search(inside, v, textPattern)) c.value = unescapeXml(v[1]);
        else if (std::regex_search(inside, v, valuePattern)) c.value = v[1];
        // A later cell at the same row and column replaces an earlier one.
        sheet.rows[std::stoi(m[2])][m[1]] = c;
    }
    return sheet;
}

// The number format of a cell style, from styles.xml: "0.0000", or "" for
// the general format.
std::string numberFormatOf(const std::string& path, int style) {
    // The list is searched from "<cellXfs" onward. "<cellStyleXfs" does not contain that text, so
    // the style entries before it are not counted.
    const std::string styles = unzipPart(path, "xl/styles.xml");
    const std::size_t xfs = styles.find("<cellXfs");
    // "?" marks any styles part that can't be read this way, and it never equals a real format
    // code.
    if (xfs == std::string::npos) return "?";
    static const std::regex xfPattern(R"x(<xf numFmtId="([0-9]+)")x");
    auto it = std::sregex_iterator(styles.begin() + static_cast<long>(xfs), styles.end(), xfPattern);
    // The iterator moves forward style times. For example, style 2 reads the third xf entry.
    for (int i = 0; i < style && it != std::sregex_iterator(); ++i) ++it;
    if (it == std::sregex_iterator()) return "?";
    const std::string id = (*it)[1];
    // Id 0 is the general format, which has no numFmt element.
    if (id == "0") return "";
    // Custom formats are looked up by id anywhere in styles.xml, with the format code unescaped.
    const std::regex fmt("<numFmt numFmtId=\"" + id + "\" formatCode=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(styles, m, fmt) ? unescapeXml(m[1]) : "?";
}

// Each test gets its own temporary directory, named from the process id and the test name, so
// concurrent runs don't share files. TearDown removes the directory and everything in it.
class Workbook : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sueldara-sheets-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const char* name) const { return (dir / name).string(); }
};

// Three requests: a name with a comma and an accented letter, a name that starts a formula with a
// prolonged day, and the unknown code 8133, which gives an error row.
const std::string kRequests =
    R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true}
{"docente": "=1+1", "categoria": "cargo", "codigo": "813", "cargo": {"proljor": "600"}}
{"docente": "Ruiz", "categoria": "cargo", "codigo": "8133"}
)";

// One letter for each of the nine CSV columns, in order.
const char* const kColumns = "ABCDEFGHI";

TEST_F(Workbook, HoldsTheCsvRowsWithCodesAsTextAndAmountsAsNumbers) {
    const std::string path = file("recibos.xlsx");
    run(kRequests, Format::xlsx, Input::json, ',', path);
    const Sheet sheet = readSheet(path);
    ASSERT_FALSE(sheet.xml.empty()) << "no sheet in " << path;
    // The header row stays in view.
    EXPECT_NE(sheet.xml.find(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"),
              std::string::npos)
        << sheet.xml.substr(0, 600);

    // Cell by cell the CSV's rows (no cell of these holds a ";").
    const auto csv = cells(run(kRequests, Format::csv));
    // The sheet row count equals the CSV line count, with the header in both.
    ASSERT_EQ(sheet.rows.size(), csv.size());
    std::string amountFormat;
    for (std::size_t r = 0; r < csv.size(); ++r) {
        // Sheet rows are numbered from 1, so CSV row r is sheet row r+1.
        const auto& row = sheet.rows.at(static_cast<int>(r + 1));
        for (std::size_t c = 0; c < csv[r].size(); ++c) {
            const std::string column(1, kColumns[c]);
            const std::string& expected = csv[r][c];
            SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + column + " " + expected);
            // An empty CSV cell must have no cell in the sheet at all.
            if (expected.empty()) {
                EXPECT_EQ(row.count(column), 0u);
                continue;
            }
            ASSERT_EQ(row.count(column), 1u);
            const Cell& cell = row.at(column);
            // Below the header, column A (the line) and columns F and G (the amounts) are numeric
            // cells. Everything else is text.
            const bool number = r > 0 && (c == 0 || c == 5 || c == 6);
            if (number) {
                EXPECT_EQ(cell.type, "");
                std::string decimalPoint = expected;
                // The CSV amounts use a decimal comma and stod expects a point. For example,
                // "1234,5600" becomes "1234.5600".
                std::replace(decimalPoint.begin(), decimalPoint.end(), ',', '.');
                EXPECT_DOUBLE_EQ(std::stod(cell.value), std::stod(decimalPoint));
                // Only the amount columns are checked for the four-decimal format, not the line
                // number.
                if (c != 0) {
                    const std::string format = numberFormatOf(path, cell.style);
                    EXPECT_EQ(format, "0.0000");
                    amountFormat = format;
                }
            } else {
                // Texts, codes among them: a string cell, never a number.
                EXPECT_TRUE(cell.type == "inlineStr" || cell.type == "s") << cell.type;
                EXPECT_EQ(cell.value, expected);
            }
        }
    }
    // Confirms that at least one amount cell was actually checked.
    EXPECT_EQ(amountFormat, "0.0000");
    // 001 keeps its zeros; the name that starts a formula carries the CSV's apostrophe.
    EXPECT_EQ(sheet.rows.at(2).at("C").value, "001");
    EXPECT_EQ(sheet.rows.at(2).at("C").type, "inlineStr");
    bool inert = false;
    for (const auto& [n, row] : sheet.rows) inert |= row.count("B") && row.at("B").value == "'=1+1";
    EXPECT_TRUE(inert);
    // The XML must still be UTF-8 with "Pérez" inside it.
    EXPECT_TRUE(isUtf8(sheet.xml));
}

TEST_F(Workbook, AFullSheetGoesOnInANewOneUnderTheSameHeader) {
    const std::string path = file("largo.xlsx");
    Outcome failed;
    failed.line = 1;
    // Seven copies of one error outcome, differing only in line, fill the sheets.
    failed.bad = BadRequest{"codigo", "No hay ningún cargo con el código 8133", RequestFault::unknownCode};
    {
        // A limit of 4 allows a header and three rows per sheet. Seven rows split 3, 3 and 1,
        // which gives sheets of 4, 4 and 2 rows.
        XlsxResults book(path, 4);  // the header and three rows a sheet
        for (int i = 1; i <= 7; ++i) {
            failed.line = i;
            book.write(failed);
        }
        EXPECT_EQ(book.close(), "");
    }
    const Sheet first = readSheet(path, 1), second = readSheet(path, 2), third = readSheet(path, 3);
    ASSERT_EQ(first.rows.size(), 4u);
    ASSERT_EQ(second.rows.size(), 4u);
    ASSERT_EQ(third.rows.size(), 2u);
    // Each sheet repeats the header, which starts with "linea".
    for (const Sheet* s : {&first, &second, &third}) EXPECT_EQ(s->rows.at(1).at("A").value, "linea");
    EXPECT_EQ(second.rows.at(2).at("A").value, "4");
    EXPECT_EQ(third.rows.at(2).at("A").value, "7");
    // The third sheet is named in workbook.xml with its number.
    EXPECT_NE(unzipPart(path, "xl/workbook.xml").find("name=\"Recibos 3\""), std::string::npos);
}

TEST_F(Workbook, ANameOverACellsLimitIsCutAtACharacter) {
    const std::string path = file("nombre.xlsx");
    std::string name;
    while (name.size() < 40000) name += "ñ";
    run(R"({"docente": ")" + name + R"(", "categoria": "cargo", "codigo": "813"})", Format::xlsx, Input::json, ',',
        path);
    // Read by hand: the library's regular expressions recurse once a character.
    const std::string xml = unzipPart(path, "xl/worksheets/sheet1.xml");
    // The name lands in B2 as an unstyled inline string.
    const std::size_t cell = xml.find(R"(<c r="B2" t="inlineStr"><is><t>)");
    ASSERT_NE(cell, std::string::npos);
    // The +3 skips past "<t>" to the text itself.
    const std::size_t from = xml.find("<t>", cell) + 3;
    const std::string cut = xml.substr(from, xml.find("</t>", from) - from);
    // cut.size() counts bytes, so the cut text is at most 32767 bytes.
    EXPECT_LE(cut.size(), 32767u);
    // The cut ends in an ellipsis, and with isUtf8 this shows no "ñ" was split in half.
    EXPECT_TRUE(cut.ends_with("…"));
    EXPECT_TRUE(isUtf8(cut));
}

// The program: to a file, to a pipe, never to a terminal.

TEST_F(Workbook, TheProgramWritesItToAFileOrAPipeButNotToATerminal) {
    // SUELDARA_EXAMPLES is the examples directory, supplied when the test is built.
    const std::string examples = SUELDARA_EXAMPLES;
    // Asking for xlsx on a terminal without --output exits with status 2 and a message.
    const Ended terminal = runOnATerminal({"--format", "xlsx", examples + "/typical.json"});
    EXPECT_EQ(terminal.status, 2) << terminal.out;
    EXPECT_NE(terminal.out.find("el formato xlsx es un archivo de planilla y no se muestra en la terminal"),
              std::string::npos)
        << terminal.out;
    // A zip archive begins with "PK", so finding none shows no workbook bytes reached the
    // terminal.
    EXPECT_EQ(terminal.out.find("PK"), std::string::npos);

    // With --output the terminal is no obstacle.
    const std::string named = file("con-output.xlsx");
    // The "--format=xlsx" spelling is accepted as well as the two-argument form.
    const Ended toFile = runOnATerminal({"--format=xlsx", "--output", named, examples + "/typical.json"});
    EXPECT_EQ(toFile.status, 0) << toFile.out;
    EXPECT_EQ(readSheet(named).rows.at(2).at("C").value, "001");

    // Down a pipe: the same rows.
    const std::string piped = file("tuberia.xlsx");
    EXPECT_EQ(runTool({"--format", "xlsx", examples + "/typical.json"}, {}, piped.c_str()).status, 0);
    const Sheet fromPipe = readSheet(piped), fromFile = readSheet(named);
    // The output taken through runTool's third argument must give byte-identical sheet XML to the
    // --output run.
    EXPECT_EQ(fromPipe.xml, fromFile.xml);
    EXPECT_EQ(fromPipe.rows.size(), 15u);  // the header, 11 lines, 3 totals

    // A file that cannot be written is said before anything is computed.
    const std::string nowhere = file("no-existe") + "/recibos.xlsx";
    const Ended refused = runTool({"--format", "xlsx", "--output", nowhere, examples + "/typical.json"});
    EXPECT_EQ(refused.status, 2);
    const std::string& said = refused.err;
    EXPECT_NE(said.find("no se puede escribir el archivo " + nowhere), std::string::npos) << said;
    // The refused run leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // --output takes the other formats too.
    const std::string text = file("recibo.txt");
    const Ended toText = runTool({"--format", "text", "--output", text, examples + "/typical.json"});
    // With --output, nothing goes to standard output or standard error.
    EXPECT_EQ(toText.out + toText.err, "");
    EXPECT_EQ(toText.status, 0);
    std::ifstream written(text);
    const std::string receipt((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(receipt.find("Liquido a pagar"), std::string::npos);

    // The catalogue too, its codes as text.
    const std::string posts = file("cargos.xlsx");
    // --list-posts writes the catalogue of posts instead of pay results.
    EXPECT_EQ(runTool({"--list-posts", "--format", "xlsx", "--output", posts}).status, 0);
    const Sheet list = readSheet(posts);
    // There are 312 rows, the header among them. Column E of the header is "proljor".
    ASSERT_EQ(list.rows.size(), 312u);
    EXPECT_EQ(list.rows.at(1).at("E").value, "proljor");
    EXPECT_EQ(list.rows.at(2).at("A").value, "999");
    // The first post's code 999 is an inline string, like the result codes.
    EXPECT_EQ(list.rows.at(2).at("A").type, "inlineStr");
}

// ---------------------------------------------------------------------------
// Adding up the rows marked "suma".

TEST(SheetSums, TheCountedRowsOfRandomRequestsAddUpToTheTotals) {
    // A fixed seed makes the 3000 random requests the same on every run.
    std::mt19937 g(20261213);
    int completed = 0, twoDayLines = 0, unshownDay = 0, unshownAbsences = 0;
    for (int i = 0; i < 3000; ++i) {
        const test::RandomRequest request = test::randomRequest(g);
        // The empty last argument is the date-time; the sums don't depend on it.
        const Calculation c = runCalculation(request.input, request.position, request.decimalSeparator, "");
        // Only completed runs have rows to add up. Stopped ones are skipped, and the completed
        // ones are counted for the check at the end.
        if (c.result.status != RunStatus::done) continue;
        ++completed;
        Outcome outcome;
        outcome.line = i + 1;
        outcome.receipt = &c.receipt;
        outcome.result = c.result;
        Money haberes, descuentos;
        int day = 0;
        // Rows come in the same form that feeds the CSV and JSON results.
        forEachResultRow(outcome, [&](const ResultRow& row) {
            if (row.code == "052") ++day;
            // The counted marker must be exactly one of the two values.
            ASSERT_TRUE(row.counted == kCounted || row.counted == kNotCounted) << row.counted;
            if (row.counted != kCounted) return;
            // Money is added through raw values, which stay exact.
            if (row.haberes) haberes = Money::fromRaw(haberes.raw + row.haberes->raw);
            if (row.descuentos) descuentos = Money::fromRaw(descuentos.raw + row.descuentos->raw);
        });
        // Counts receipts showing both day lines, for the coverage check below.
        twoDayLines += day == 2;
        // The terms of a total without a line: full-day points typed
        // below one (a negative "cargo.jorcom") still add their 052 amount,
        // and no 052 line shows it. Every other total is its counted rows.
        Money unshown;
        // The check is applied only when no 052 line appears but the state holds a 052 amount.
        if (day == 0 && c.state.imp052 != Money{}) {
            unshown = c.state.imp052;
            ++unshownDay;
        }
        ASSERT_EQ(Money::fromRaw(haberes.raw + unshown.raw), c.receipt.totalHaberes)
            << "request " << i << ", basic points " << request.basicPoints;
        // Likewise a negative absence adjustment (days typed below zero) is
        // in the deductions' total with no 440 line.
        Money unshownAbsence;
        // When no 440 line is shown, the state's 440 amount (zero or not) is added to the counted
        // deductions.
        if (std::none_of(c.receipt.lines().begin(), c.receipt.lines().end(),
                         [](const PayLine& l) { return l.code == "440"; })) {
            unshownAbsence = c.state.imp440;
            unshownAbsences += unshownAbsence != Money{};
        }
        ASSERT_EQ(Money::fromRaw(descuentos.raw + unshownAbsence.raw), c.receipt.totalDescuentos) << "request " << i;
        // Every code on a receipt may be given in "pagado", as often as it shows.
        std::map<std::string_view, int> shown;
        for (const PayLine& l : c.receipt.lines()) ++shown[l.code];
        // paidKeyLimit(code) must allow every repetition of a code on one receipt.
        for (const auto& [code, times] : shown) EXPECT_LE(times, paidKeyLimit(code)) << code;
    }
    // These floors show that the generator reaches completed runs, both 052 lines and each unshown
    // case.
    EXPECT_GT(completed, 1500);
    EXPECT_GT(twoDayLines, 50) << "the random requests reach both 052 lines";
    EXPECT_GT(unshownDay, 0);
    EXPECT_GT(unshownAbsences, 0);
}

TEST(SheetSums, BothDayLinesCountOnceInTheCsvAndTheJson) {
    // Full day and prolonged day: two 052 lines showing the combined amount.
    const std::string request =
        R"({"categoria": "cargo", "codigo": "813", "cargo": {"proljor": "600"}, "tramoantig": 4, "APORTEJUB": true})";
    const auto rows = cells(run(request, Format::csv));
    // Column 7 of the header is "suma", where each row is marked "sí" or "no".
    ASSERT_EQ(rows[0][7], "suma");
    std::vector<std::string> day;
    Money all, counted;
    for (const auto& row : rows) {
        if (row[2] == "052") day.push_back(row[7]);
        // Rows without a code or without an earnings amount in column 5 are left out of the sums.
        if (row[2].empty() || row[5].empty()) continue;
        const Money m = readMoney(row[5], ',').value;
        all = Money::fromRaw(all.raw + m.raw);
        if (row[7] == "sí") counted = Money::fromRaw(counted.raw + m.raw);
    }
    EXPECT_EQ(day, (std::vector<std::string>{"sí", "no"}));
    // The three totals are the last rows, and Total Haberes is the first of them.
    const auto& total = rows[rows.size() - 3];
    ASSERT_EQ(total[4], "Total Haberes");
    // A total row is itself marked "no", so totals are never added into themselves.
    EXPECT_EQ(total[7], "no");
    EXPECT_EQ(counted, readMoney(total[5], ',').value);
    // If every earnings row were added, the shared 052 amount would count twice and differ from
    // the total.
    EXPECT_NE(all, counted) << "all earnings rows would count 052 twice";

    const json doc = json::parse(run(request, Format::json));
    std::vector<bool> sums;
    for (const json& l : doc["lines"]) {
        // The JSON lines carry the same marks as booleans.
        if (l["code"] == "052") sums.push_back(l["suma"].get<bool>());
    }
    EXPECT_EQ(sums, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------------------
// Outputs are UTF-8 whatever the input.

TEST(SheetTexts, EveryOutputIsUtf8WhateverTheBytesIn) {
    // Each byte string is spliced into a name, a key and a CSV cell.
    const std::string bad[] = {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\xe2\x82"};
    for (const std::string& b : bad) {
        const std::string request = R"({"docente": "Ana)" + b + R"(", "categoria": "cargo", "codigo": "813"})";
        const std::string key = R"({"categoria": "cargo", "codigo": "813", "x)" + b + R"(": 1})";
        // This CSV request has ';' between its cells, after a header.
        const std::string csv = "docente;categoria;codigo\nAna" + b + ";cargo;813\n";
        // Every output format is checked, for JSON requests and for CSV requests alike.
        for (const Format f : {Format::json, Format::text, Format::csv}) {
            const std::string out = run(request + "\n" + key + "\n", f);
            EXPECT_TRUE(isUtf8(out)) << out;
            EXPECT_TRUE(isUtf8(run(csv, f, Input::csv))) << b;
        }
        // In a JSON request, invalid UTF-8 is a bad request.
        std::istringstream lines(run(request + "\n" + key + "\n", Format::json));
        int n = 0;
        for (std::string line; std::getline(lines, line); ++n) {
            const json doc = json::parse(line);
            EXPECT_FALSE(doc["ok"].get<bool>()) << line;
            EXPECT_EQ(doc["error"]["kind"], "bad-request") << line;
        }
        // Exactly two results: one for the bad name and one for the bad key.
        EXPECT_EQ(n, 2);
    }
}

}  // namespace
}  // namespace sueldara::batch
