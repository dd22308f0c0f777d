// The batch tool and spreadsheets: CSV results read back with a CSV reader and
// checked against the JSON results of the same requests, and CSV rows read as
// the same requests as their JSON Lines.

#include <gtest/gtest.h>

#include <csv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "csv_rows.h"
#include "run_program.h"
#include "requests/csv_input.h"
#include "requests/csv_output.h"
#include "requests/text_encoding.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

// Runs the batch tool in memory with only the format, the input kind and the decimal separator
// set. It returns whatever runBatch wrote. The exit status is stored only when a pointer is given.
// The tests below expect 1 whenever their input holds a request that ends in error.
std::string runWith(const std::string& input, Format format, Input in, char sep = ',', int* status = nullptr) {
    Options options;
    options.decimalSeparator = sep;
    options.format = format;
    options.input = in;
    std::string out;
    const int s = runBatch(input, options, out);
    if (status) *status = s;
    return out;
}

// Each output line of the JSON format is one result document, so the text is split at line breaks
// and each line is parsed on its own. A line that is not JSON throws inside json::parse and fails
// the test.
std::vector<json> jsonResults(const std::string& input, Input in = Input::json, char sep = ',') {
    std::vector<json> docs;
    std::istringstream lines(runWith(input, Format::json, in, sep));
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    return docs;
}

// A JSON result without its line number, to compare results of inputs laid
// out on different lines.
json withoutLine(json doc) {
    doc.erase("line");
    return doc;
}

// JSON amounts carry a currency prefix, for example "$ 2249,4581", while CSV cells hold the bare
// number. "$ " is tried before "$", so the result is "2249,4581" and not " 2249,4581" with a
// leading blank.
std::string plainAmount(std::string text) {
    if (text.starts_with("$ ")) return text.substr(2);
    if (text.starts_with("$")) return text.substr(1);
    return text;
}

// The first row of every CSV result. Each data row below has exactly these nine cells, in this
// order.
const std::vector<std::string> kHeader = {"linea",   "docente",    "codigo", "cantidad", "concepto",
                                          "haberes", "descuentos", "suma",   "error"};

// Requests of every kind of result: the typical post, hours, family and
// transport, and each kind of error.
const std::string kRequests =
    R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true}
{"docente": "Gómez; \"Luis\"\nhijo", "categoria": "horasmedio", "numerohorasmed": "15", "tramoantig": 2, "zona": 1, "Iosper": true}
{"docente": "Díaz", "categoria": "cargo", "codigo": "813", "tramoantig": 6, "transporte": true, "cantkm": "120", "hijos": true, "cantidadhijos": "2", "conyuge": true, "Iosper": true}
{"docente": "Sin categoría"}
{"docente": "Ruiz", "categoria": "cargo", "codigo": "8133"}
{"docente": "Vera", "categoria": "horassup", "numerohorassup": "doce"}
{"docente": "Luna", "zona": 9}
)";

// Checks the CSV output against the JSON output for the same requests. Every successful result
// becomes one row per pay line plus three total rows. Every error becomes exactly one row.
TEST(CsvOutput, RowsCarryTheSameValuesAsTheJsonResults) {
    for (const char sep : {',', '.'}) {
        SCOPED_TRACE(std::string("decimal separator ") + sep);
        // The cell separator is always the character that is not the decimal separator. With comma
        // decimals the cells are split by ';', so an amount such as 680,8652 needs no quoting.
        const char cellSeparator = sep == ',' ? ';' : ',';
        int status = -1;
        // readCsv is strict, so any malformed quoting in the tool's output fails here before any
        // cell is compared.
        const Rows rows = readCsv(runWith(kRequests, Format::csv, Input::json, sep, &status), cellSeparator);
        // kRequests holds error requests, so the run as a whole reports status 1 even though other
        // rows succeed.
        EXPECT_EQ(status, 1);
        const std::vector<json> docs = jsonResults(kRequests, Input::json, sep);
        // There are seven input lines and seven results, one per line, with successes and errors
        // mixed.
        ASSERT_EQ(docs.size(), 7u);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], kHeader);

        // Row 0 is the header, so comparison starts at row 1 and walks the rows in step with the
        // JSON results.
        std::size_t r = 1;
        for (const json& doc : docs) {
            SCOPED_TRACE(doc.dump());
            const std::string line = std::to_string(doc["line"].get<long>());
            // An error row leaves the code, quantity and amount cells empty. It puts the message
            // in the concept column and the error kind in the last column. The docente defaults to
            // "" for a result that carries none.
            if (!doc["ok"].get<bool>()) {
                ASSERT_LT(r, rows.size());
                const std::string docente = doc.value("docente", "");
                EXPECT_EQ(rows[r], (std::vector<std::string>{line, docente, "", "", doc["error"]["message"], "", "",
                                                            "", doc["error"]["kind"]}));
                ++r;
                continue;
            }
            // Each pay line's amount goes into the haberes column or the descuentos column, chosen
            // by its "column" field. A null quantity becomes an empty cell, and "suma" is written
            // as "sí" or "no".
            for (const json& l : doc["lines"]) {
                ASSERT_LT(r, rows.size());
                const bool haberes = l["column"] == "haberes";
                const std::string amount = l["amount"];
                EXPECT_EQ(rows[r], (std::vector<std::string>{line, doc["docente"], l["code"],
                                                            l["quantity"].is_null() ? "" : l["quantity"].get<std::string>(),
                                                            l["concept"], haberes ? amount : "", haberes ? "" : amount,
                                                            l["suma"].get<bool>() ? "sí" : "no", ""}));
                ++r;
            }
            // Three total rows follow every successful request. This check keeps the three indexed
            // reads below inside the table.
            ASSERT_LE(r + 3, rows.size());
            EXPECT_EQ(rows[r++], (std::vector<std::string>{line, doc["docente"], "", "", "Total Haberes",
                                                          plainAmount(doc["thaberes"]), "", "no", ""}));
            EXPECT_EQ(rows[r++], (std::vector<std::string>{line, doc["docente"], "", "", "Total descuentos", "",
                                                          plainAmount(doc["tdescuentos"]), "no", ""}));
            EXPECT_EQ(rows[r++], (std::vector<std::string>{line, doc["docente"], "", "", "Liquido a pagar",
                                                          plainAmount(doc["liquido"]), "", "no", ""}));
        }
        // No rows may be left over once every result has been matched.
        EXPECT_EQ(r, rows.size());
    }
}

TEST(CsvOutput, AmountsArePlainNumbersAndCellsAreQuotedOnlyWhenNeeded) {
    const std::string out = runWith(kRequests, Format::csv, Input::json);
    // No currency sign may appear anywhere in the CSV output, amounts or otherwise.
    EXPECT_EQ(out.find('$'), std::string::npos);
    // With ';' as the cell separator a name holding a comma stays unquoted. Rows end in CR LF, and
    // the empty error cell leaves each data row ending in ';'.
    EXPECT_NE(out.find("\r\n1;Pérez, Ana;001;1;Asign. de la categoría;680,8652;;sí;\r\n"), std::string::npos);
    EXPECT_NE(out.find("\r\n1;Pérez, Ana;;;Liquido a pagar;2249,4581;;no;\r\n"), std::string::npos);
    // A cell holding the separator, quotes and a line break is quoted, with its inner quotes
    // doubled. The LF inside the cell stays a bare LF even though rows end in CR LF.
    EXPECT_NE(out.find("\r\n2;\"Gómez; \"\"Luis\"\"\nhijo\";001;"), std::string::npos);
    const std::string point = runWith(kRequests, Format::csv, Input::json, '.');
    // With point decimals the separator is ',', so the same name must now be quoted and the amount
    // is written with a point.
    EXPECT_NE(point.find("\r\n1,\"Pérez, Ana\",001,1,Asign. de la categoría,680.8652,,sí,\r\n"), std::string::npos);

    // These cases show the quoting rule of appendCsvCell. A cell is quoted when it holds the
    // separator, a quote, CR or LF, or starts or ends with a blank. The other separator character
    // (',' here) is left bare.
    const struct {
        std::string_view text;
        std::string_view cell;
    } cases[] = {
        {"Ana", "Ana"},           {"", ""},
        {"a;b", "\"a;b\""},       {"a,b", "a,b"},
        {"di \"hola\"", "\"di \"\"hola\"\"\""},
        {"a\nb", "\"a\nb\""},     {"a\rb", "\"a\rb\""},
        {" Ana", "\" Ana\""},     {"Ana\t", "\"Ana\t\""},
    };
    for (const auto& c : cases) {
        std::string cell;
        appendCsvCell(cell, c.text, ';');
        EXPECT_EQ(cell, c.cell) << c.text;
        // What is written reads back as it was.
        const Rows back = readCsv(cell + "\n", ';');
        // An empty cell writes nothing but the line break, so there is no row content to compare
        // and the read back is not checked for it.
        if (!c.text.empty()) {
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0], std::vector<std::string>{std::string(c.text)});
        }
    }
}

// The README's planilla and the same teachers as JSON Lines.
const std::string kPlanilla = R"(docente;categoria;codigo;numerohorasmed;tramoantig;zona;transporte;cantkm;hijos;cantidadhijos;conyuge;Iosper;APORTEJUB
Pérez, Ana;cargo;813;;4;;;;;;;sí;sí
Gómez, Luis;horasmedio;;15;2;1;;;;;;sí;sí
"Díaz; Marta";cargo;813;;6;;sí;120;sí;2;sí;sí;no
Ruiz, Carla;cargo;813;;siete;;;;;;;sí;sí
)";
const std::string kPlanillaJson = R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true}
{"docente": "Gómez, Luis", "categoria": "horasmedio", "numerohorasmed": "15", "tramoantig": 2, "zona": 1, "Iosper": true, "APORTEJUB": true}
{"docente": "Díaz; Marta", "categoria": "cargo", "codigo": "813", "tramoantig": 6, "transporte": true, "cantkm": "120", "hijos": true, "cantidadhijos": "2", "conyuge": true, "Iosper": true, "APORTEJUB": false}
)";

TEST(CsvInput, APlanillaGivesTheResultsOfItsJsonLines) {
    // These are the reference results: the three good teachers written as JSON Lines.
    const std::vector<json> fromJson = jsonResults(kPlanillaJson);
    // The same planilla with either separator, and as the example file.
    const std::string commas = R"(docente,categoria,codigo,numerohorasmed,tramoantig,zona,transporte,cantkm,hijos,cantidadhijos,conyuge,Iosper,APORTEJUB
"Pérez, Ana",cargo,813,,4,,,,,,,sí,sí
"Gómez, Luis",horasmedio,,15,2,1,,,,,,sí,sí
Díaz; Marta,cargo,813,,6,,sí,120,sí,2,sí,sí,no
"Ruiz, Carla",cargo,813,,siete,,,,,,,sí,sí
)";
    // SUELDARA_EXAMPLES is the examples directory given at build time. The shipped example file
    // must equal kPlanilla byte for byte.
    std::ifstream example(std::string(SUELDARA_EXAMPLES) + "/planilla.csv");
    const std::string exampleText((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    EXPECT_EQ(exampleText, kPlanilla);

    // The same teachers are given once with ';' cells and once with ',' cells. Both must produce
    // the same results.
    for (const std::string& planilla : {kPlanilla, commas}) {
        SCOPED_TRACE(planilla);
        const std::vector<json> fromCsv = jsonResults(planilla, Input::csv);
        ASSERT_EQ(fromCsv.size(), 4u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fromCsv[i]["line"], i + 2);
            EXPECT_EQ(withoutLine(fromCsv[i]), withoutLine(fromJson[i]));
        }
        // Ruiz's "siete" is not a number. The row still reports its line and docente, and its
        // error names the column it came from.
        EXPECT_EQ(fromCsv[3]["line"], 5);
        EXPECT_EQ(fromCsv[3]["docente"], "Ruiz, Carla");
        EXPECT_EQ(fromCsv[3]["error"]["kind"], "bad-request");
        EXPECT_EQ(fromCsv[3]["error"]["field"], "tramoantig");
    }
}

// Reads a planilla whole; fed byte by byte it must read the same.
std::vector<CsvRequest> readPlanilla(std::string_view text, char sep = ',', std::size_t limit = kMaxRequestBytes) {
    std::vector<CsvRequest> rows[2];
    for (int bytewise = 0; bytewise < 2; ++bytewise) {
        CsvRequestReader reader(sep, limit);
        const auto take = [&] {
            while (auto r = reader.next()) rows[bytewise].push_back(std::move(*r));
        };
        if (bytewise) {
            for (const char c : text) {
                reader.feed(std::string_view(&c, 1));
                take();
            }
        } else {
            reader.feed(text);
        }
        reader.finish();
        take();
    }
    EXPECT_EQ(rows[0].size(), rows[1].size());
    for (std::size_t i = 0; i < std::min(rows[0].size(), rows[1].size()); ++i) {
        EXPECT_EQ(rows[0][i].line, rows[1][i].line) << i;
        EXPECT_EQ(rows[0][i].parsed.bad.message, rows[1][i].parsed.bad.message) << i;
        EXPECT_EQ(rows[0][i].parsed.docente, rows[1][i].parsed.docente) << i;
        EXPECT_EQ(rows[0][i].parsed.request.has_value(), rows[1][i].parsed.request.has_value()) << i;
    }
    return rows[0];
}

TEST(CsvInput, LinesAreTheFilesPhysicalLines) {
    // A byte-order mark, CR LF ends, a blank line, cells over several lines.
    const std::string text =
        "\xEF\xBB\xBF" "docente;categoria\r\n"
        "Ana;cargo\r\n"
        "\r\n"
        "\"Luis\r\nde\r\nla Sierra\";horassup\r\n"
        "Eva;horasmedio\n"
        // A lone CR ends a row: the next starts on the same line.
        "\"Rosa\nMaría\";cargo\rIsa;cargo";
    const auto rows = readPlanilla(text);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].line, 8);
    EXPECT_EQ(rows[4].line, 9);
    ASSERT_TRUE(rows[4].parsed.request);
    // Isa's row has no closing line break; it is only delivered by finish().
    EXPECT_EQ(rows[4].parsed.request->input.docente, "Isa");
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[2].line, 7);
    ASSERT_TRUE(rows[1].parsed.request);
    // A CR LF inside a quoted cell is kept in the value. It is not normalised to LF.
    EXPECT_EQ(rows[1].parsed.request->input.docente, "Luis\r\nde\r\nla Sierra");
    EXPECT_TRUE(rows[1].parsed.request->input.horassup);
    ASSERT_TRUE(rows[2].parsed.request);
    EXPECT_TRUE(rows[2].parsed.request->input.horasmedio);
}

TEST(CsvInput, SeparatorComesFromTheHeader) {
    const struct {
        std::string header;
        char decimal;
        char expected;
    } cases[] = {
        {"docente;zona\n", ',', ';'},     {"docente,zona\n", ',', ','},
        {"\"a,b\";zona\n", '.', ';'},     {"docente\n", ',', ';'},
        {"docente\n", '.', ','},
    };
    for (const auto& c : cases) {
        CsvRequestReader reader(c.decimal);
        reader.feed(c.header);
        EXPECT_EQ(reader.separator(), c.expected) << c.header;
    }
    // Until the header's line ends the separator is not known.
    CsvRequestReader reader;
    reader.feed("docente");
    EXPECT_EQ(reader.separator(), '\0');
    reader.feed(",zona\n");
    EXPECT_EQ(reader.separator(), ',');
}

TEST(CsvInput, QuotedCellsKeepSeparatorsQuotesAndLineBreaks) {
    const std::string name = "Pérez; \"Ana\"\nde, la Sierra";
    std::string cell;
    // The cell is built by the same function the CSV output uses, so this checks that the reader
    // accepts exactly what the writer produces.
    appendCsvCell(cell, name, ';');
    const auto rows = readPlanilla("docente;categoria;codigo\n" + cell + ";cargo;813\n");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].parsed.request);
    EXPECT_EQ(rows[0].parsed.request->input.docente, name);
    // And through the whole tool: the name reads back from the CSV result.
    const Rows out = readCsv(runWith("docente;categoria;codigo\n" + cell + ";cargo;813\n", Format::csv, Input::csv), ';');
    ASSERT_GT(out.size(), 1u);
    // Every row after the header, pay lines and totals alike, repeats the name in column 1
    // unchanged.
    for (std::size_t r = 1; r < out.size(); ++r) EXPECT_EQ(out[r][1], name);
}

TEST(CsvInput, CheckBoxSpellings) {
    const struct {
        const char* cell;
        bool value;
    } cases[] = {
        {"sí", true},    {"SÍ", true},   {"Sí", true},    {"si", true},    {"SI", true},   {"1", true},
        {"true", true},  {"TRUE", true}, {"verdadero", true}, {"no", false}, {"NO", false}, {"0", false},
        {"false", false}, {"False", false}, {"FALSO", false}, {" sí ", true}, {"\"no\"", false},
    };
    for (const auto& c : cases) {
        // Each box set one way, with its opposite as the start value.
        const auto rows = readPlanilla(std::string("Iosper;opincentivo\n") + c.cell + ";" + c.cell + "\n");
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        // On failure, the reader's own message is shown beside the failing spelling.
        ASSERT_TRUE(rows[0].parsed.request) << c.cell << ": " << rows[0].parsed.bad.message;
        EXPECT_EQ(rows[0].parsed.request->input.Iosper, c.value) << c.cell;
        EXPECT_EQ(rows[0].parsed.request->input.opincentivo, c.value) << c.cell;
    }
}

TEST(CsvInput, EmptyCellsTakeTheEntryWindowsStartValues) {
    // "Ana;;;;" has fewer cells than the header's ten columns. Missing cells at the end of a row
    // read like empty ones, while "Eva" gives all ten cells empty.
    const auto rows = readPlanilla(
        "docente;categoria;codigo;numerohorasmed;tramoantig;zona;opincentivo;Iosper;cantkm;cargo.punbas\n"
        "Ana;;;;\n"
        "Eva;;;;;;;;;\n");
    ASSERT_EQ(rows.size(), 2u);
    // A default-constructed PayInput holds the start values that every empty cell must leave in
    // place.
    const PayInput start;
    for (const CsvRequest& row : rows) {
        ASSERT_TRUE(row.parsed.request) << row.parsed.bad.message;
        const PayInput& in = row.parsed.request->input;
        // An empty categoria cell selects none of the three categories.
        EXPECT_FALSE(in.cargo || in.horasmedio || in.horassup);
        EXPECT_EQ(in.numerohorasmed, start.numerohorasmed);
        EXPECT_EQ(in.tramoantig, start.tramoantig);
        EXPECT_EQ(in.porcantig, start.porcantig);
        EXPECT_EQ(in.zona, start.zona);
        EXPECT_EQ(in.opincentivo, start.opincentivo);
        EXPECT_EQ(in.Iosper, start.Iosper);
        EXPECT_EQ(in.cantkm, start.cantkm);
        // The "cargo.punbas" column addresses a field of the selected position rather than of the
        // pay input. Left empty, it keeps the default of SelectedPosition.
        EXPECT_EQ(row.parsed.request->position.punbas, SelectedPosition{}.punbas);
    }
    EXPECT_EQ(rows[0].parsed.request->input.docente, "Ana");
    EXPECT_EQ(rows[1].parsed.request->input.docente, "Eva");
    // As the JSON request that names no field: no category.
    const auto results = jsonResults("docente;zona\nAna;\n", Input::csv);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["error"]["kind"], "no-category");
}

TEST(CsvInput, ColumnNamesAreTheRequestFieldsInAnyCase) {
    // Header names are matched to request fields without regard to case, including the dotted
    // position name.
    const auto rows = readPlanilla("DOCENTE;Categoria;iosper;Cargo.PunBas;codigo\nAna;cargo;sí;1000;813\n");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].parsed.request) << rows[0].parsed.bad.message;
    const Request& r = *rows[0].parsed.request;
    EXPECT_EQ(r.input.docente, "Ana");
    EXPECT_TRUE(r.input.cargo);
    EXPECT_TRUE(r.input.Iosper);
    // The code's post, with the cell typed over its points.
    EXPECT_EQ(r.position.codigocargo, "813");
    // The Cargo.PunBas column comes before codigo, yet the typed points still win over the points
    // of the post that codigo looks up.
    EXPECT_EQ(r.position.punbas, "1000");
}

TEST(CsvInput, UnknownColumnsAndBadCellsAreBadRequestsNamingTheColumn) {
    const struct {
        std::string planilla;
        std::optional<std::string> field;
        std::string message;
        RequestFault fault = RequestFault::malformed;
    } cases[] = {
        {"docente;sueldo\nAna;1\n", "sueldo", "Columna desconocida: \"sueldo\"."},
        {"docente;sueldo\nAna;\n", "sueldo", "Columna desconocida: \"sueldo\"."},
        {"docente;Iosper\nAna;quizás\n", "Iosper",
         "La columna \"Iosper\" debe decir sí o no (o 1 y 0, true y false); dice \"quizás\"."},
        {"docente;IOSPER\nAna;2\n", "IOSPER",
         "La columna \"IOSPER\" debe decir sí o no (o 1 y 0, true y false); dice \"2\"."},
        {"docente;tramoantig\nAna;13\n", "tramoantig", "La columna \"tramoantig\" debe ser un número entero entre 0 y 12."},
        {"docente;tramoantig\nAna;4,5\n", "tramoantig", "La columna \"tramoantig\" debe ser un número entero entre 0 y 12."},
        {"docente;zona\nAna;-2\n", "zona", "La columna \"zona\" debe ser un número entero entre -1 y 4."},
        {"docente;zona\nAna;1a\n", "zona", "La columna \"zona\" debe ser un número entero entre -1 y 4."},
        {"docente;categoria\nAna;primaria\n", "categoria",
         "La columna \"categoria\" debe decir cargo, horasmedio o horassup, o quedar vacía."},
        {"docente;codigo\nAna;8133\n", "codigo", "No hay ningún cargo con el código 8133", RequestFault::unknownCode},
        {"docente;zona;Zona\nAna;1;2\n", "Zona", "La columna \"Zona\" aparece dos veces en el encabezado."},
        {"docente;zona\nAna;1;x\n", std::nullopt, "La fila tiene 3 celdas y el encabezado nombra 2 columnas."},
        {"docente;;zona\nAna;x;1\n", std::nullopt, "La columna 2 no tiene nombre en el encabezado."},
    };
    for (const auto& c : cases) {
        const auto rows = readPlanilla(c.planilla);
        ASSERT_EQ(rows.size(), 1u) << c.planilla;
        const ParsedRequest& p = rows[0].parsed;
        // Only an unknown post code is reported as unknownCode; every other case keeps the default
        // malformed fault.
        ASSERT_FALSE(p.request) << c.planilla;
        EXPECT_EQ(p.bad.field, c.field) << c.planilla;
        EXPECT_EQ(p.bad.message, c.message) << c.planilla;
        EXPECT_EQ(p.bad.fault, c.fault) << c.planilla;
        // The docente is still read from a row that fails, so error results can name the teacher.
        EXPECT_EQ(p.docente, "Ana") << c.planilla;
        EXPECT_EQ(rows[0].line, 2);
    }
    // Empty cells past the header's columns are no error, and a bad row does
    // not stop the next.
    const auto docs = jsonResults("docente;categoria;codigo\nAna;cargo;813;;\nLuis;cargo;8133\nEva;cargo;813\n", Input::csv);
    ASSERT_EQ(docs.size(), 3u) << docs.size();
    EXPECT_TRUE(docs[0]["ok"].get<bool>());
    EXPECT_EQ(docs[1]["error"]["kind"], "unknown-code");
    EXPECT_EQ(docs[1]["error"]["field"], "codigo");
    EXPECT_TRUE(docs[2]["ok"].get<bool>());
    EXPECT_EQ(docs[2]["line"], 4);
}

TEST(CsvInput, ARowOverTheLimitIsSkippedAndTheRestReads) {
    const std::string longName(300, 'x');
    const std::string text = "docente;categoria\nAna;cargo\n" + longName + ";cargo\n\"" + longName + "\";cargo\nEva;cargo\n";
    // With a limit of 100 bytes, each 300-character name makes its row too long. The unquoted long
    // row and the quoted one are rejected in different ways.
    const auto rows = readPlanilla(text, ',', 100);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_TRUE(rows[0].parsed.request);
    EXPECT_EQ(rows[1].line, 3);
    EXPECT_FALSE(rows[1].parsed.request);
    EXPECT_EQ(rows[1].parsed.bad.message, "La fila supera el máximo de 1 MiB y se omitió.");
    // A quoted cell that holds more than a row may: its quote is taken as one
    // left open by mistake, and the next line is a row again.
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_FALSE(rows[2].parsed.request);
    EXPECT_EQ(rows[2].parsed.bad.message,
              "La comilla que abre una celda en la línea 4 no se cierra dentro del máximo de 1 MiB de una fila; "
              "se omitió esa fila y la lectura sigue en la línea 5.");
    EXPECT_EQ(rows[3].line, 5);
    ASSERT_TRUE(rows[3].parsed.request);
    EXPECT_EQ(rows[3].parsed.request->input.docente, "Eva");
    // A header line over the limit: its separator is judged on the same bytes
    // however they arrive (readPlanilla feeds them whole and one by one).
    const auto header = readPlanilla(std::string(120, 'x') + ",Iosper\nAna,1\n", ',', 100);
    // The first 100 bytes show no separator: ";" it is; the header row is too
    // long, and the next row is taken as the header.
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].line, 1);
    EXPECT_EQ(header[0].parsed.bad.message, "La fila supera el máximo de 1 MiB y se omitió.");
    // Blanks before the header, however many, are not part of it.
    const auto blanks = readPlanilla(std::string(120, ' ') + "\n" + std::string(120, '\t') + "docente,Iosper\nAna,1\n", ',', 100);
    ASSERT_EQ(blanks.size(), 1u);
    ASSERT_TRUE(blanks[0].parsed.request) << blanks[0].parsed.bad.message;
    EXPECT_EQ(blanks[0].line, 3);
    EXPECT_TRUE(blanks[0].parsed.request->input.Iosper);

    // A row is measured in the bytes of its lines, without the line break that
    // ends it: 1 + 96 + 1 + 2 = 100 bytes is a full row under a limit of 100,
    // however its bytes arrive (readPlanilla feeds the text one byte at a time
    // too); one byte more is over it, quoted or not.
    const std::string atLimit(96, 'y');
    const auto exact = readPlanilla("docente,Iosper\n\"" + atLimit + "\",1\r\nx" + atLimit.substr(1) + "\"\",1\n" + "xxx" + atLimit +
                                        ",1\nEva,1",
                                    ',', 100);
    ASSERT_EQ(exact.size(), 4u);
    EXPECT_TRUE(exact[0].parsed.request.has_value()) << exact[0].parsed.bad.message;
    EXPECT_TRUE(exact[1].parsed.request.has_value()) << exact[1].parsed.bad.message;
    EXPECT_FALSE(exact[2].parsed.request.has_value());
    EXPECT_EQ(exact[2].parsed.bad.message, "La fila supera el máximo de 1 MiB y se omitió.");
    EXPECT_EQ(exact[3].line, 5);
    EXPECT_TRUE(exact[3].parsed.request.has_value());
}

// A planilla of many teachers, one of whose rows may be given in place of
// the usual one.
std::string teachers(int count, const std::map<int, std::string>& instead = {}) {
    // Teacher i goes on physical line i + 1, after the header. An entry in `instead` keyed i
    // replaces that teacher's whole row text.
    std::string text = "docente;categoria;codigo;tramoantig;Iosper\n";
    for (int i = 1; i <= count; ++i) {
        const auto mine = instead.find(i);
        text += mine != instead.end() ? mine->second : "Docente " + std::to_string(i) + ";cargo;813;4;sí";
        text += "\n";
    }
    return text;
}

TEST(CsvInput, AQuoteLeftOpenCostsOnlyItsRow) {
    const std::string opened = "\"Díaz; Marta;cargo;813;4;sí";
    const struct {
        const char* name;
        std::map<int, std::string> rows;
        const char* why;
        const char* ninth;
    } cases[] = {
        {"open to the end of the file", {{3, opened}}, "no se cierra antes del fin del archivo", "Docente 9"},
        {"closed by the quote of a later row's cell",
         {{3, opened}, {9, "\"Pérez, Ana\";cargo;813;4;sí"}},
         "no se cierra en su celda (la comilla de la línea 10 sigue con texto)", "Pérez, Ana"},
        {"closed where a later row's cell goes on", {{3, opened}, {9, "Ana \"la\" Ruiz;cargo;813;4;sí"}},
         "no se cierra en su celda (la comilla de la línea 10 sigue con texto)", "Ana \"la\" Ruiz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = readPlanilla(teachers(52, c.rows));
        ASSERT_EQ(rows.size(), 52u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].line, static_cast<long>(i) + 2) << i;
            if (i == 2) continue;
            ASSERT_TRUE(rows[i].parsed.request) << i << ": " << rows[i].parsed.bad.message;
        }
        EXPECT_FALSE(rows[2].parsed.request);
        EXPECT_EQ(rows[2].parsed.bad.message, std::string("La comilla que abre una celda en la línea 4 ") + c.why +
                                                  "; se omitió esa fila y la lectura sigue en la línea 5.");
        EXPECT_EQ(rows[3].parsed.request->input.docente, "Docente 4");
        EXPECT_EQ(rows[8].parsed.request->input.docente, c.ninth);
    }
    // Through the whole tool: 52 results, one of them the error.
    const std::vector<json> results = jsonResults(teachers(52, {{3, opened}}), Input::csv);
    ASSERT_EQ(results.size(), 52u);
    EXPECT_EQ(results[2]["line"], 4);
    EXPECT_EQ(results[2]["error"]["kind"], "bad-request");
    EXPECT_TRUE(results[51]["ok"].get<bool>());
}

TEST(CsvInput, QuotedCellsOverLinesAndTextAfterAQuoteStillRead) {
    // A quoted cell may hold line breaks; text after a closing quote on the
    // same line is kept; a quote inside an unquoted cell is text.
    const auto rows = readPlanilla(
        "docente;categoria;codigo\n"
        "\"Ana\nde la Sierra\";cargo;813\n"
        "\"Pepe\" el grande;cargo;813\n"
        "Juan \"el\" Pérez;cargo;813\n"
        "\"Eva \"\"la\"\"\"  ;cargo;813\n");
    ASSERT_EQ(rows.size(), 4u);
    const char* names[] = {"Ana\nde la Sierra", "Pepe el grande", "Juan \"el\" Pérez", "Eva \"la\""};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(rows[i].parsed.request) << i << ": " << rows[i].parsed.bad.message;
        EXPECT_EQ(rows[i].parsed.request->input.docente, names[i]);
    }
    EXPECT_EQ(rows[1].line, 4);
}

TEST(CsvInput, RowsOfSeparatorsOnlyAreBlank) {
    // Rows made only of separators, blanks or empty quoted cells give no result at all, not even
    // an error, including a final such row with no line break.
    const std::string text =
        "docente;categoria;codigo\n"
        ";;\n"
        "Ana;cargo;813\n"
        "  ; ;\t\n"
        "\"\";;\n"
        "Eva;cargo;813\n"
        ";;;;;\n"
        ";;;;;";
    const auto rows = readPlanilla(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].line, 6);
    EXPECT_TRUE(rows[0].parsed.request && rows[1].parsed.request);
    EXPECT_EQ(jsonResults(text, Input::csv).size(), 2u);
    // Before the header too.
    const auto late = readPlanilla(";;;\n\ndocente;Iosper\nAna;sí\n");
    ASSERT_EQ(late.size(), 1u);
    ASSERT_TRUE(late[0].parsed.request) << late[0].parsed.bad.message;
    EXPECT_EQ(late[0].line, 4);
}

TEST(CsvInput, AFileThatIsNotUtf8IsReadAsWindows1252) {
    // "Pérez", "sí" and "Muñoz" as Excel in Spanish saves them.
    const std::string text = "docente;categoria;codigo;Iosper\nAna;cargo;813;si\nP\xE9rez \x96 Mu\xF1oz;cargo;813;s\xED\n";
    const auto rows = readPlanilla(text);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[1].parsed.request) << rows[1].parsed.bad.message;
    EXPECT_EQ(rows[1].parsed.request->input.docente, "Pérez – Muñoz");
    EXPECT_TRUE(rows[1].parsed.request->input.Iosper);
    CsvRequestReader reader;
    reader.feed(text);
    reader.finish();
    // readsWindows1252() reports the choice made for the whole input, and it can be asked once
    // finish() has run.
    EXPECT_TRUE(reader.readsWindows1252());
    CsvRequestReader utf8;
    utf8.feed("docente;Iosper\nPérez;sí\n");
    utf8.finish();
    EXPECT_FALSE(utf8.readsWindows1252());
}

TEST(CsvProgram, AWindows1252FileIsSaidOnceAndWrittenAsUtf8) {
    // mkstemps keeps the 4-character ".csv" suffix, so the tool picks CSV input from the file
    // name.
    char path[] = "/tmp/sueldara-latin-XXXXXX.csv";
    const int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    const std::string text = "docente;categoria;codigo;Iosper\nP\xE9rez;cargo;813;s\xED\nG\xF3mez;cargo;813;s\xED\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    for (const char* format : {"json", "text", "csv"}) {
        SCOPED_TRACE(format);
        // runTool runs the program with these arguments. Ended holds its status and everything it
        // wrote to stdout and stderr.
        const Ended r = runTool({"--format", format, path});
        const std::string& err = r.err;
        // Every row of this file is valid, so the status is 0 in every format.
        EXPECT_EQ(r.status, 0);
        const std::string notice = std::string(path) + " no es UTF-8: se lee como Windows-1252.";
        ASSERT_NE(err.find(notice), std::string::npos) << err;
        // The first and the last occurrence of the notice are at the same position, which means it
        // was written exactly once.
        EXPECT_EQ(err.find(notice), err.rfind(notice)) << err;
        const std::string& out = r.out;
        // Whatever the output format, the text written out is UTF-8, converted from the input's
        // Windows-1252.
        EXPECT_TRUE(isUtf8(out)) << out;
        EXPECT_NE(out.find("Gómez"), std::string::npos) << out;
    }
    // The temporary file is removed only once every format has passed.
    unlink(path);
}

TEST(TextEncoding, Utf8IsWellFormedOrNot) {
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"ascii", "Ana; 813", true},
        {"two bytes", "P\xC3\xA9rez", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"last code point", "\xF4\x8F\xBF\xBF", true},
        {"Latin-1 byte", "P\xE9rez", false},
        {"stray continuation", "\x80", false},
        {"cut short", "\xC3", false},
        {"three cut short", "\xE2\x82", false},
        {"overlong two", "\xC0\x80", false},
        {"overlong three", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"continuation missing", "\xC3(", false},
    };
    // isUtf8 judges the whole string; one bad sequence anywhere makes it false.
    for (const auto& c : cases) EXPECT_EQ(isUtf8(c.bytes), c.utf8) << c.name;
}

TEST(TextEncoding, Windows1252BecomesUtf8) {
    EXPECT_EQ(utf8FromWindows1252("a\x80\x96\x93x\x94\xE9\xF1\xFF"), "a€–“x”éñÿ");
    // Bytes Windows-1252 leaves unassigned become the control of that number.
    EXPECT_EQ(utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    // Every byte gives a character, and the result is UTF-8.
    std::string all;
    // All 256 byte values are given, so every byte must produce a character and the output as a
    // whole must be valid UTF-8.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = utf8FromWindows1252(all);
    EXPECT_TRUE(isUtf8(utf8));
    // The first 128 byte values map one to one onto themselves, so the output's first 128 bytes
    // equal the input's.
    EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
}

// Rows as seen by a test: line, message, request read or not, name.
std::vector<std::string> rowsSeen(std::string_view text, std::size_t cut, std::size_t limit) {
    // A comma decimal separator gives ';' as the default cell separator; the limit comes from the
    // caller.
    CsvRequestReader reader(',', limit);
    // Each row becomes "line|message|ok|docente" or "line|message|bad|", so two readings compare
    // as plain lists of strings.
    std::vector<std::string> seen;
    const auto take = [&] {
        while (auto r = reader.next()) {
            seen.push_back(std::to_string(r->line) + "|" + r->parsed.bad.message + "|" +
                           (r->parsed.request ? "ok|" + r->parsed.request->input.docente : "bad|"));
        }
    };
    // The text is fed in two parts split at cut. Rows are drained after the first part and again
    // after finish(), so a cut anywhere is exercised.
    reader.feed(text.substr(0, cut));
    take();
    reader.feed(text.substr(cut));
    reader.finish();
    take();
    return seen;
}

TEST(CsvInput, EveryCutOfTheBytesReadsTheSameRows) {
    const std::string y(40, 'y');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"quoted cell at the limit, blanks after its quote", "docente,Iosper\n\"" + y + "\"   ,1\n\"" + y + "\"\"\",1\nEva,1\n"},
        {"quoted cell one past the limit", "docente,Iosper\n\"" + y + "yyy\",1\nEva,1\n"},
        {"long blank line before the header", std::string(60, '\t') + "\n\r\n  docente;Iosper\nAna;1\n"},
        {"byte-order mark and CR LF", "\xEF\xBB\xBF" "docente;Iosper\r\nAna;1\r\n\"Luis\r\nSosa\";1\r\n"},
        {"lone CR between rows", "docente;Iosper\rAna;1\rEva;1"},
        {"quote open to the end", "docente;Iosper\nAna;1\n\"Díaz;1\nEva;1\nLuz;1"},
        {"quote closed by a later row's", "docente;Iosper\n\"Díaz;1\nEva;1\n\"Luz\";1\nSol;1\n"},
        {"header over the limit", std::string(50, 'x') + ";Iosper\nAna;1\n"},
        {"Windows-1252", "docente;Iosper\nP\xE9rez;s\xED\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A cut at the end feeds everything at once and then an empty piece; that reading is the
        // reference.
        const auto whole = rowsSeen(c.text, c.text.size(), 48);
        ASSERT_FALSE(whole.empty());
        // Cut 0 feeds nothing first. Each later cut must give exactly the same rows as the
        // reference.
        for (std::size_t cut = 0; cut < c.text.size(); ++cut) EXPECT_EQ(rowsSeen(c.text, cut, 48), whole) << "cut at " << cut;
    }
}

TEST(CsvInput, ATiedSeparatorCountIsASemicolon) {
    const struct {
        const char* header;
        char expected;
    } cases[] = {
        {"docente;zona,Iosper\n", ';'},
        {"docente;zona;x,y,Iosper\n", ';'},
        {"docente;zona,x,Iosper\n", ','},
        {"docente,zona;x;Iosper\n", ';'},
        {"\"a;b\",zona\n", ','},
    };
    for (const auto& c : cases) {
        CsvRequestReader reader;
        reader.feed(c.header);
        EXPECT_EQ(reader.separator(), c.expected) << c.header;
    }
}

TEST(CsvInput, FileNamesEndingInCsvAreRead) {
    // The ".csv" ending is matched without regard to case, and a bare ".csv" name counts. "csv"
    // without a dot and ".csv" followed by another extension do not.
    for (const char* name : {"planilla.csv", "a/b.CSV", "x.Csv", ".csv"}) EXPECT_TRUE(isCsvFileName(name)) << name;
    for (const char* name : {"planilla.jsonl", "csv", "planilla.csv.json", "", "a.tsv"}) {
        EXPECT_FALSE(isCsvFileName(name)) << name;
    }
}

TEST(CsvProgram, ReadsAPlanillaByItsNameOrByTheOption) {
    const std::string planilla = std::string(SUELDARA_EXAMPLES) + "/planilla.csv";
    // Given only a file name ending in .csv, the tool reads the file as CSV. Ruiz's bad row makes
    // the status 1.
    const Ended named = runTool({planilla});
    EXPECT_EQ(named.status, 1);
    const std::string& byName = named.out;
    // "-" reads standard input; given the same bytes with --input csv, the output must match the
    // by-name run exactly.
    const Ended byOption = runTool({"--input", "csv", "-"}, fileText(planilla));
    EXPECT_EQ(byOption.status, 1);
    EXPECT_EQ(byName, byOption.out);
    std::vector<json> docs;
    std::istringstream lines(byName);
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    ASSERT_EQ(docs.size(), 4u);
    // JSON results keep the currency prefix and the comma decimals.
    EXPECT_EQ(docs[0]["liquido"], "$ 2249,4581");
    EXPECT_EQ(docs[3]["error"]["field"], "tramoantig");
    // Told it is JSON, the same file is not.
    EXPECT_EQ(runTool({"--input", "json", planilla}).status, 1);

    const std::string csv = runTool({"--format", "csv", planilla}).out;
    // With the default comma decimals, the CSV output uses ';' between cells.
    const Rows rows = readCsv(csv, ';');
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0], kHeader);
    // Ruiz's error is the last row, with the message in the concept column and the kind in the
    // error column.
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"5", "Ruiz, Carla", "", "", "La columna \"tramoantig\" debe ser un número entero entre 0 y 12.", "", "", "", "bad-request"}));

    // An unknown --input value gives status 2, distinct from the 1 given when rows fail.
    EXPECT_EQ(runTool({"--input", "xml", planilla}).status, 2);
    const Ended posts = runTool({"--list-posts", "--format", "csv", "--decimal-separator", "."});
    EXPECT_EQ(posts.status, 0);
    // With point decimals, the catalogue's cells are split by ','. Its 312 rows include the
    // header, whose first cell is codigocargo.
    const Rows catalogue = readCsv(posts.out, ',');
    ASSERT_EQ(catalogue.size(), 312u);
    EXPECT_EQ(catalogue[0][0], "codigocargo");
}

}  // namespace
}  // namespace sueldara::batch
