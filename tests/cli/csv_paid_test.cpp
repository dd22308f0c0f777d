// What was paid, in and out of spreadsheets: a planilla's pagado.CODE columns
// read as a JSON request's "pagado", and the CSV results' cobrado, diferencia,
// estado and explicacion columns, checked against the JSON results of the same
// requests.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "csv_rows.h"
#include "run_program.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

std::string runWith(const std::string& input, Format format, Input in, bool explain = false,
                    PaidSummary* summary = nullptr) {
    Options options;
    options.format = format;
    options.input = in;
    options.explain = explain;
    std::string out;
    BatchRun run(options, out);
    run.feed(input);
    run.finish();
    if (summary) *summary = run.paidSummary();
    return out;
}

std::vector<json> jsonResults(const std::string& input, Input in, bool explain = false) {
    std::vector<json> docs;
    std::istringstream lines(runWith(input, Format::json, in, explain));
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    return docs;
}

// Two teachers with their paper receipts, one without, one whose paper does
// not read; the second post has both the full day and the prolonged day (two
// 052 lines), and a 1001 that was paid but not computed.
const std::string kPlanilla =
    "docente;categoria;codigo;tramoantig;Iosper;APORTEJUB;cargo.proljor;pagado.001;PAGADO.052;pagado.052;"
    "pagado.010;pagado.1001;Pagado.Liquido\n"
    "Pérez, Ana;cargo;813;4;sí;sí;;680,87;531,34;;399,41;;$ 2.249,46\n"
    "Sosa, Eva;cargo;813;4;sí;sí;50;680,87;574,19;574,20;412,28;12;\n"
    "Ruiz, Carla;cargo;813;4;sí;sí;;;;;;;\n"
    "Mal, Pago;cargo;813;4;sí;sí;;68x;;;;;\n";

// The same requests as JSON Lines.
const std::string kJsonLines =
    R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true, "pagado": {"001": "680,87", "052": "531,34", "010": "399,41", "liquido": "$ 2.249,46"}}
{"docente": "Sosa, Eva", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true, "cargo": {"proljor": "50"}, "pagado": {"001": "680,87", "052": "574,19", "052": "574,20", "010": "412,28", "1001": "12"}}
{"docente": "Ruiz, Carla", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true}
{"docente": "Mal, Pago", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true, "pagado": {"001": "68x"}}
)";

TEST(CsvPaid, APlanillasPaidColumnsAreTheJsonPagado) {
    const std::vector<json> fromCsv = jsonResults(kPlanilla, Input::csv);
    const std::vector<json> fromJson = jsonResults(kJsonLines, Input::json);
    ASSERT_EQ(fromCsv.size(), 4u);
    ASSERT_EQ(fromJson.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(fromJson[i]["docente"]);
        EXPECT_EQ(fromCsv[i].contains("diferencias"), fromJson[i].contains("diferencias"));
        EXPECT_EQ(fromCsv[i].value("diferencias", json()), fromJson[i].value("diferencias", json()));
    }
    EXPECT_FALSE(fromCsv[2].contains("diferencias"));  // no paid cell filled: not checked
    // A paid amount that does not read names its column as the header writes it.
    EXPECT_EQ(fromCsv[3]["ok"], false);
    EXPECT_EQ(fromCsv[3]["error"]["kind"], "bad-request");
    EXPECT_EQ(fromCsv[3]["error"]["field"], "pagado.001");
    EXPECT_EQ(fromCsv[3]["error"]["message"], fromJson[3]["error"]["message"]);
}

// Each CSV row's paid cells are the JSON comparison's entry of that row: the
// lines in order, the paid codes not computed, the totals the paper shows.
void expectRowsMatchTheComparison(const Rows& rows, const std::vector<json>& results) {
    ASSERT_FALSE(rows.empty());
    ASSERT_GE(rows[0].size(), 12u);
    EXPECT_EQ(rows[0][9], "cobrado");
    EXPECT_EQ(rows[0][10], "diferencia");
    EXPECT_EQ(rows[0][11], "estado");
    std::size_t row = 1;
    for (const json& result : results) {
        SCOPED_TRACE(result.dump().substr(0, 80));
        const json entries = result.value("diferencias", json::array());
        std::size_t entry = 0;
        for (; row < rows.size() && rows[row][0] == std::to_string(result["line"].get<long>()); ++row) {
            const std::vector<std::string>& r = rows[row];
            SCOPED_TRACE(r[2] + " " + r[4]);
            ASSERT_EQ(r.size(), rows[0].size());
            const bool same = entry < entries.size() &&
                              (r[2].empty() ? entries[entry]["concepto"] == r[4] : entries[entry]["codigo"] == r[2]);
            if (!same) {
                EXPECT_EQ(r[9] + r[10] + r[11], "");
                continue;
            }
            const json& e = entries[entry++];
            EXPECT_EQ(r[9], e["pagado"].is_null() ? "" : e["pagado"].get<std::string>());
            EXPECT_EQ(r[10], e["diferencia"].is_null() ? "" : e["diferencia"].get<std::string>());
            EXPECT_EQ(r[11], e["estado"]);
            if (e["calculado"].is_null()) {
                // Paid, not computed: a row of its own, with no amount, not a term of a total.
                EXPECT_EQ(r[5] + r[6], "");
                EXPECT_EQ(r[7], "no");
            }
        }
        EXPECT_EQ(entry, entries.size()) << "an entry of the comparison has no row";
    }
    EXPECT_EQ(row, rows.size());
}

TEST(CsvPaid, RowsCarryTheEnginesComparison) {
    for (const auto& [name, input, in] : {std::tuple{"planilla", kPlanilla, Input::csv},
                                          std::tuple{"json", kJsonLines, Input::json}}) {
        SCOPED_TRACE(name);
        PaidSummary summary;
        const Rows rows = readCsv(runWith(input, Format::csv, in, false, &summary), ';');
        expectRowsMatchTheComparison(rows, jsonResults(input, in));
        EXPECT_EQ(summary.checked, 2);
        EXPECT_EQ(summary.withDifferences, 2);
    }
}

// The rows a clerk looks at, cell by cell.
TEST(CsvPaid, TheStatesAndDifferencesRead) {
    const Rows rows = readCsv(runWith(kPlanilla, Format::csv, Input::csv), ';');
    const auto find = [&](const char* docente, const char* code, const char* conceptText, int nth = 0) {
        for (const auto& r : rows) {
            if (r[1] == docente && r[2] == code && (!*conceptText || r[4] == conceptText) && nth-- == 0) return r;
        }
        ADD_FAILURE() << "no row " << docente << " " << code << " " << conceptText;
        return std::vector<std::string>(12);
    };
    const auto tail = [](const std::vector<std::string>& r) { return r[9] + "|" + r[10] + "|" + r[11]; };
    EXPECT_EQ(tail(find("Pérez, Ana", "001", "")), "680,87|0,0048|coincide");
    EXPECT_EQ(tail(find("Pérez, Ana", "010", "")), "399,41|-0,0128|difiere");
    EXPECT_EQ(tail(find("Pérez, Ana", "002", "")), "||no pagado");
    EXPECT_EQ(tail(find("Pérez, Ana", "", "Total Haberes")), "||");
    EXPECT_EQ(tail(find("Pérez, Ana", "", "Liquido a pagar")), "2249,46|0,0019|coincide");
    // Two 052 lines, matched with the two 052 columns in their order: the
    // second is half a cent and a bit off.
    EXPECT_EQ(tail(find("Sosa, Eva", "052", "Jornada completa")), "574,19|0|coincide");
    EXPECT_EQ(tail(find("Sosa, Eva", "052", "Prol. de Jornada")), "574,2|0,01|difiere");
    const auto notComputed = find("Sosa, Eva", "1001", "");
    EXPECT_EQ(notComputed[4], "Sal fam hijo");
    EXPECT_EQ(tail(notComputed), "12||no calculado");
    EXPECT_EQ(tail(find("Ruiz, Carla", "001", "")), "||");
    EXPECT_EQ(tail(find("Mal, Pago", "", "")), "||");
}

struct HeaderCase {
    const char* name;
    std::string header;
    std::string row;
    const char* field;    // the column the error names; null when the row computes
    const char* message;  // a part of the message, or of the comparison when it computes
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class CsvPaidHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CsvPaidHeader, Reads) {
    const HeaderCase& c = GetParam();
    const std::vector<json> results =
        jsonResults("categoria;codigo;" + c.header + "\ncargo;813;" + c.row + "\n", Input::csv);
    ASSERT_EQ(results.size(), 1u);
    const json& r = results[0];
    if (c.field) {
        ASSERT_EQ(r["ok"], false) << r.dump();
        EXPECT_EQ(r["error"]["kind"], "bad-request");
        EXPECT_EQ(r["error"]["field"], c.field);
        EXPECT_NE(r["error"]["message"].get<std::string>().find(c.message), std::string::npos) << r["error"];
    } else {
        ASSERT_EQ(r["ok"], true) << r.dump();
        EXPECT_NE(r["diferencias"].dump().find(c.message), std::string::npos) << r["diferencias"];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CsvPaidHeader,
    ::testing::Values(
        HeaderCase{"no_line_has_the_code", "pagado.999", "1", "pagado.999", "no nombra una línea del recibo"},
        HeaderCase{"a_code_with_a_leading_zero", "pagado.0101", "1", "pagado.0101", "no nombra una línea"},
        HeaderCase{"a_code_twice", "pagado.001;Pagado.001", "1;2", "Pagado.001", "aparece dos veces"},
        HeaderCase{"a_total_twice", "pagado.liquido;pagado.LIQUIDO", "1;2", "pagado.LIQUIDO", "aparece dos veces"},
        HeaderCase{"052_three_times", "pagado.052;pagado.052;pagado.052", "1;2;3", "pagado.052",
                   "más veces que las 2 líneas"},
        // The header's error is every row's, also when its paid cells are empty.
        HeaderCase{"the_header_error_with_empty_cells", "pagado.999", "", "pagado.999", "no nombra"},
        HeaderCase{"an_amount_that_does_not_read", "PAGADO.001", "68,8,7", "PAGADO.001",
                   "no es un importe válido: \"68,8,7\""},
        HeaderCase{"a_total_in_any_case", "pagado.THaberes", "1.844,61", nullptr,
                   R"("codigo":"thaberes","concepto":"Total Haberes","diferencia":"0,0022","estado":"coincide")"},
        HeaderCase{"the_amount_as_printed", "pagado.001", "$ 680,87", nullptr,
                   R"({"calculado":"680,8652","codigo":"001","concepto":"Asign. de la categoría","diferencia":"0,0048")"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// --explain: the explicacion column holds each line's and total's sentence,
// the one the JSON result gives.
TEST(CsvPaid, TheExplanationColumnIsTheJsonExplanation) {
    const std::string input = kJsonLines.substr(0, kJsonLines.find('\n') + 1);
    const Rows rows = readCsv(runWith(input, Format::csv, Input::json, true), ';');
    const std::vector<json> results = jsonResults(input, Input::json, true);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[0][12], "explicacion");
    std::vector<std::string> sentences;
    for (const json& line : results[0]["lines"]) sentences.push_back(line["explanation"]["text"]);
    for (const char* key : {"thaberesExplanation", "tdescuentosExplanation", "liquidoExplanation"}) {
        sentences.push_back(results[0][key]["text"]);
    }
    ASSERT_EQ(rows.size(), 1 + sentences.size());
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        SCOPED_TRACE(rows[i + 1][4]);
        EXPECT_EQ(rows[i + 1][12], sentences[i]);
    }
}

// Without pagado in the first JSON request the header has no paid columns;
// a later request's paid amounts are not lost: its rows end with them. A
// request without pagado under the paid header leaves them empty.
TEST(CsvPaid, JsonRequestsDecideTheHeaderByTheFirst) {
    const std::string withPaid = kJsonLines.substr(0, kJsonLines.find('\n') + 1);
    const std::string without = "{\"categoria\": \"cargo\", \"codigo\": \"813\"}\n";
    for (const bool explain : {false, true}) {
        SCOPED_TRACE(explain ? "explain" : "");
        const std::size_t base = explain ? 10 : 9;
        const Rows late = readCsv(runWith(without + withPaid, Format::csv, Input::json, explain), ';');
        ASSERT_GT(late.size(), 16u);
        EXPECT_EQ(late[0].size(), base);
        EXPECT_EQ(late[1].size(), base);
        const std::vector<std::string>& paidRow = late.back();  // the second request's "Liquido a pagar"
        ASSERT_EQ(paidRow.size(), base + 3);
        EXPECT_EQ(paidRow[4], "Liquido a pagar");
        EXPECT_EQ(paidRow[base] + "|" + paidRow[base + 1] + "|" + paidRow[base + 2], "2249,46|0,0019|coincide");

        const Rows first = readCsv(runWith(withPaid + without, Format::csv, Input::json, explain), ';');
        for (const auto& r : first) EXPECT_EQ(r.size(), base + 3);
        EXPECT_EQ(first.back()[9] + first.back()[10] + first.back()[11], "");
    }
}

TEST(CsvPaid, WithoutPaidOrExplanationTheColumnsStayAsTheyWere) {
    const std::string planilla = "categoria;codigo\ncargo;813\n";
    const std::string header = "linea;docente;codigo;cantidad;concepto;haberes;descuentos;suma;error\r\n";
    EXPECT_TRUE(runWith(planilla, Format::csv, Input::csv).starts_with(header));
    EXPECT_TRUE(runWith("{\"categoria\": \"cargo\"}\n", Format::csv, Input::json).starts_with(header));
    // No request at all: the header alone, with the columns the header of the
    // planilla asks for.
    EXPECT_EQ(runWith("", Format::csv, Input::json), header);
    EXPECT_EQ(runWith("docente;pagado.001\n", Format::csv, Input::csv),
              "linea;docente;codigo;cantidad;concepto;haberes;descuentos;suma;error;cobrado;diferencia;estado\r\n");
}

// The program itself, as a clerk runs it on a planilla with paid amounts.
TEST(CsvPaid, TheProgramWritesTheComparedPlanilla) {
    const Ended e = runTool({"--format", "csv", "--explain", "--input", "csv"}, kPlanilla);
    EXPECT_EQ(e.status, 1);  // the row whose amount does not read
    EXPECT_NE(e.err.find("2 recibos comprobados, 2 con diferencias."), std::string::npos) << e.err;
    const Rows rows = readCsv(e.out, ';');
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"linea", "docente", "codigo", "cantidad", "concepto", "haberes",
                                                 "descuentos", "suma", "error", "cobrado", "diferencia", "estado",
                                                 "explicacion"}));
    for (const auto& r : rows) EXPECT_EQ(r.size(), 13u);
}

}  // namespace
}  // namespace sueldara::batch
