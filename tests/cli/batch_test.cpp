// The batch tool: requests in, results out, through the library and through
// the program itself.

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "run_program.h"
#include "catalogue/selected_position.h"
#include "requests/request.h"
#include "requests/request_splitter.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

// Runs the whole input through runBatch with the given decimal separator and parses every output
// line as one JSON document. json::parse throws on any line that is not JSON, which fails the
// calling test. The exit status is written only when a pointer is given.
std::vector<json> results(const std::string& input, int* status = nullptr, char sep = ',') {
    std::string out;
    Options options;
    options.decimalSeparator = sep;
    const int s = runBatch(input, options, out);
    if (status) *status = s;
    std::vector<json> docs;
    std::istringstream lines(out);
    // getline drops the final empty piece after a trailing newline, so an output that ends in '\n'
    // yields no extra document.
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    return docs;
}

// With only a code, the post's fields come from the catalogue row for 813. The remaining fields
// decide which optional lines appear in the receipt.
TEST(BatchRequest, CodeAloneGivesTheTypicalReceipt) {
    const auto r = results(R"({"categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true})");
    ASSERT_EQ(r.size(), 1u);
    const json& doc = r[0];
    ASSERT_TRUE(doc["ok"].get<bool>()) << doc.dump();
    std::vector<std::string> codes;
    for (const json& l : doc["lines"]) codes.push_back(l["code"]);
    // The order is the receipt's line order, not a sort by code: "010" comes after "052" and "502"
    // comes last.
    EXPECT_EQ(codes, (std::vector<std::string>{"001", "002", "052", "010", "006", "014", "084", "113", "188", "505", "502"}));
    // The amount uses the default ',' separator from results(). amountText has no space after '$',
    // while the totals below do.
    EXPECT_EQ(doc["lines"][0], json::parse(R"({"code":"001","quantity":"1","concept":"Asign. de la categoría",
        "column":"haberes","amount":"680,8652","amountText":"$680,8652","suma":true})"));
    // The last line, code "502", is a deduction, so it lands in the descuentos column.
    EXPECT_EQ(doc["lines"][10]["column"], "descuentos");
    EXPECT_EQ(doc["lines"][10]["amount"], "361,3744");
    EXPECT_EQ(doc["header"], json::parse(R"({"Label11":"Código del cargo","numcargo":"813","punbasicos":"971",
        "carsel":"Maestro De Grado Jornada Completa","positionPointsShown":true})"));
    // The three totals agree: 2678,5902 haberes minus 429,1321 descuentos leaves 2249,4581.
    EXPECT_EQ(doc["thaberes"], "$ 2678,5902");
    EXPECT_EQ(doc["tdescuentos"], "$ 429,1321");
    EXPECT_EQ(doc["liquido"], "$ 2249,4581");
}

// jorcom "0" under cargo removes the "Jornada completa" line that post 813 otherwise has. tardif
// "150" brings in line "016".
TEST(BatchRequest, FieldsUnderCargoOverrideTheCatalogueRow) {
    const auto r = results(R"({"categoria": "cargo", "codigo": "813", "cargo": {"jorcom": "0", "tardif": "150"}})");
    ASSERT_TRUE(r[0]["ok"].get<bool>());
    bool task = false, fullDay = false;
    for (const json& l : r[0]["lines"]) {
        task |= l["code"] == "016";
        fullDay |= l["concept"] == "Jornada completa";
    }
    EXPECT_TRUE(task);
    EXPECT_FALSE(fullDay);
    // Given explicitly, the same post computes the same receipt.
    const auto explicitFields = results(R"({"categoria":"cargo","cargo":{"codigocargo":"813","puntosbasicos":"971",
        "cargox":"Maestro De Grado Jornada Completa","punbas":"971","compbas":"170","proljor":"0","jorcom":"620",
        "tardif":"0"},"tramoantig":4,"Iosper":true,"APORTEJUB":true})");
    // The same request as in the first test; comparing whole documents checks every line, the
    // header and the totals at once.
    const auto byCode = results(R"({"categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true})");
    // Equal documents show that these explicit fields are exactly what the catalogue supplies for
    // 813.
    EXPECT_EQ(explicitFields[0], byCode[0]);
}

// Two unknown codes are checked. "8133" has one digit too many, and "601" is confirmed absent from
// the catalogue before it is used.
TEST(BatchRequest, UnknownCodeIsItsOwnError) {
    EXPECT_FALSE(selectedPositionForCode("601").has_value());
    for (const char* code : {"8133", "601"}) {
        // The code is spliced into the JSON text, so each case sends a complete one-line request.
        const auto r = results(std::string(R"({"categoria": "cargo", "codigo": ")") + code + "\"}");
        ASSERT_EQ(r.size(), 1u) << code;
        EXPECT_EQ(r[0]["error"], (json{{"kind", "unknown-code"}, {"field", "codigo"},
                                       {"message", std::string("No hay ningún cargo con el código ") + code}}))
            << code;
    }
    // A field error found first is still the one reported.
    const auto first = results(R"({"codigo": "8133", "sueldo": "1"})");
    // "sueldo" is not a request field. It is rejected as bad-request before the unknown code
    // "8133" is looked up, and even without a categoria.
    EXPECT_EQ(first[0]["error"]["kind"], "bad-request");
}

TEST(BatchRequest, MalformedRequestsAreBadRequests) {
    // The cases cover text that is not JSON, a top-level array, wrong JSON types, tramoantig out
    // of range (13) or not whole (4.5), a negative zona, and a zona past any 64-bit signed value.
    // They also cover unknown keys at top level and under cargo. The last one uses an explicit
    // length of 4 so the NUL byte stays inside the string.
    const struct {
        std::string line;
        const char* field;  // nullptr: none
    } cases[] = {
        {"not json", nullptr},
        {"[1, 2]", nullptr},
        {R"({"docente": 3})", "docente"},
        {R"({"Iosper": "si"})", "Iosper"},
        {R"({"tramoantig": 13})", "tramoantig"},
        {R"({"tramoantig": 4.5})", "tramoantig"},
        {R"({"zona": -2})", "zona"},
        {R"({"zona": 18446744073709551615})", "zona"},
        {R"({"categoria": "horas"})", "categoria"},
        {R"({"cargo": {"punbas": 971}})", "cargo.punbas"},
        {R"({"cargo": {"puntos": "971"}})", "cargo.puntos"},
        {R"({"sueldo": "1"})", "sueldo"},
        {R"({"codigo": 813})", "codigo"},
        {std::string("{}\0{", 4), nullptr},
    };
    for (const auto& c : cases) {
        int status = 0;
        const auto r = results(c.line, &status);
        ASSERT_EQ(r.size(), 1u) << c.line;
        EXPECT_FALSE(r[0]["ok"].get<bool>()) << c.line;
        EXPECT_EQ(r[0]["error"]["kind"], "bad-request") << c.line;
        // Errors that belong to no single field must carry a JSON null, not an absent or empty
        // field.
        if (c.field) EXPECT_EQ(r[0]["error"]["field"], c.field) << c.line;
        else EXPECT_TRUE(r[0]["error"]["field"].is_null()) << c.line;
        EXPECT_FALSE(r[0]["error"]["message"].get<std::string>().empty());
        // Any failed request makes the run's status 1.
        EXPECT_EQ(status, 1);
    }
}

// The empty object is a valid request that fails only because neither a post nor hours is chosen.
TEST(BatchRequest, DefaultsAreTheWindowsStartState) {
    const auto none = results("{}");
    EXPECT_EQ(none[0]["error"]["kind"], "no-category");
    EXPECT_EQ(none[0]["error"]["message"], "No seleccionaste cargo ni horas");
    // Default hours "0" still compute; the incentive box starts ticked but hours ignore it.
    const auto hours = results(R"({"categoria": "horassup"})");
    ASSERT_TRUE(hours[0]["ok"].get<bool>());
    // Without numerohorassup the hours count is "0" and the receipt still computes.
    EXPECT_EQ(hours[0]["lines"][0]["quantity"], "0");
    EXPECT_EQ(hours[0]["header"]["carsel"], "Horas de nivel superior");
    // An absent docente is echoed as the empty string.
    EXPECT_EQ(hours[0]["docente"], "");
}

// The spouse line, code "1010", is the last line of an hours receipt, and its quantity is JSON
// null rather than "".
TEST(BatchRequest, SpouseLineHasNoQuantity) {
    const auto r = results(R"({"categoria": "horasmedio", "numerohorasmed": "12", "conyuge": true})");
    const json& last = r[0]["lines"].back();
    EXPECT_EQ(last["code"], "1010");
    EXPECT_TRUE(last["quantity"].is_null());
}

// Five input lines give four results, because the blank second line is skipped. Each request fails
// or succeeds on its own.
TEST(BatchRun, LinesAreIndependentAndStatusReportsFailures) {
    int status = -1;
    const auto r = results(
        "{\"categoria\": \"horasmedio\", \"numerohorasmed\": \"12\"}\n"
        "\n"
        "{\"categoria\": \"cargo\", \"codigo\": \"634\", \"transporte\": true, \"cantkm\": \"cien\"}\n"
        "{oops\n"
        "{\"categoria\": \"horasmedio\", \"numerohorasmed\": \"12,5\"}\n",
        &status);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0]["ok"].get<bool>());
    // A value that is not a number is a type-mismatch naming its field, not a bad-request. The
    // message uses the field's label, not its key.
    EXPECT_EQ(r[1]["error"], json::parse(R"({"kind":"type-mismatch","field":"cantkm",
        "message":"El valor de \"Cantidad de km semanales\" no es un número válido. Corríjalo y vuelva a calcular."})"));
    EXPECT_EQ(r[2]["error"]["kind"], "bad-request");
    // "12,5" reads with the default ',' separator: 12,5 hours of the middle level come to
    // 567,0955.
    EXPECT_EQ(r[3]["lines"][0]["amount"], "567,0955");
    EXPECT_EQ(status, 1);

    int allGood = -1;
    // Both requests compute, so the status is 0. The results themselves are discarded.
    results("{\"categoria\": \"horasmedio\"}\n{\"categoria\": \"horassup\"}\n", &allGood);
    EXPECT_EQ(allGood, 0);
}

// A pretty-printed request over four lines counts as one request and gives one result.
TEST(BatchRun, OneRequestMaySpanSeveralLines) {
    const auto r = results("{\n  \"categoria\": \"cargo\",\n  \"codigo\": \"999\"\n}\n");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["lines"][0]["amountText"], "$2205,9752");
}

// The separator governs both reading and printing. With '.' the amount matches the comma case
// above, while with ',' the text "12.5" is a type-mismatch.
TEST(BatchRun, FullStopSeparator) {
    const auto r = results(R"({"categoria": "horasmedio", "numerohorasmed": "12.5"})", nullptr, '.');
    EXPECT_EQ(r[0]["lines"][0]["amount"], "567.0955");
    const auto comma = results(R"({"categoria": "horasmedio", "numerohorasmed": "12.5"})", nullptr, ',');
    EXPECT_EQ(comma[0]["error"]["kind"], "type-mismatch");
}

TEST(BatchRun, EveryResultNamesItsLineAndAnErrorItsTeacher) {
    const auto r = results(
        "\n"
        "{\"docente\": \"Gómez, Luis\", \"categoria\": \"horasmedio\"}\n"
        "{\n"
        "  \"docente\": \"Pérez, Ana\",\n"
        "  \"categoria\": \"cargo\", \"codigo\": \"8133\"\n"
        "}\n"
        "\n"
        "{\"docente\": \"Ruiz, Marta\", \"categoria\": \"horasmedio\", \"cantkm\": \"x\", \"transporte\": true}\n"
        "{\"docente\": \"Sosa, Eva\", \"sueldo\": 1}\n"
        "{\"docente\": \"Paz, Rosa\", oops\n"
        "{\"categoria\": \"horassup\", \"numerohorassup\": \"x\"}\n"
        "{}");
    const struct {
        int line;
        const char* docente;  // nullptr: no "docente" key in the result
        const char* kind;     // nullptr: a receipt
    } expected[] = {
        {2, "Gómez, Luis", nullptr},          {3, "Pérez, Ana", "unknown-code"}, {8, "Ruiz, Marta", "type-mismatch"},
        {9, "Sosa, Eva", "bad-request"},      {10, "Paz, Rosa", "bad-request"},  {11, nullptr, "type-mismatch"},
        {12, nullptr, "no-category"},
    };
    // One result per non-blank request, in input order.
    ASSERT_EQ(r.size(), std::size(expected));
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto& e = expected[i];
        // Each failing expectation then shows the whole result document.
        SCOPED_TRACE(r[i].dump());
        EXPECT_EQ(r[i]["line"], e.line);
        if (e.docente) EXPECT_EQ(r[i]["docente"], e.docente);
        else EXPECT_FALSE(r[i].contains("docente"));
        if (e.kind) EXPECT_EQ(r[i]["error"]["kind"], e.kind);
        else EXPECT_TRUE(r[i]["ok"].get<bool>());
    }
}

// Runs runBatch with text output and returns the raw text, optionally storing the exit status.
std::string textOf(const std::string& input, int* status = nullptr) {
    std::string out;
    Options options;
    options.format = Format::text;
    const int s = runBatch(input, options, out);
    if (status) *status = s;
    return out;
}

// Splits text on '\n'. A trailing newline adds no empty last line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A text error line reads "Línea N (docente): message", and without a docente just "Línea N:
// message". The line number counts the blank third line.
TEST(BatchText, AnErrorSaysItsLineAndTeacher) {
    const std::string out = textOf(
        "{\"categoria\": \"horasmedio\"}\n"
        "{\"docente\": \"Pérez, Ana\", \"categoria\": \"cargo\", \"codigo\": \"8133\"}\n"
        "\n"
        "[1]\n");
    // The leading and trailing '\n' make sure the message is a whole line of its own.
    EXPECT_NE(out.find("\nLínea 2 (Pérez, Ana): No hay ningún cargo con el código 8133\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nLínea 4: La solicitud debe ser un objeto JSON.\n"), std::string::npos) << out;
}

TEST(BatchText, ControlCharactersInEchoedTextsAreEscaped) {
    const struct {
        const char* request;  // JSON text
        const char* shown;    // what the text output must hold
    } cases[] = {
        {R"({"docente": "A\nTotal Haberes $ 99999", "categoria": "horasmedio"})", R"(Recibo de sueldos de: A\nTotal Haberes $ 99999)"},
        {R"({"docente": "A\r\tB\u001b[2J\u007f", "categoria": "horasmedio"})", R"(Recibo de sueldos de: A\r\tB\x1b[2J\x7f)"},
        {R"({"docente": "A\u0085B\u009bC", "categoria": "horasmedio"})", R"(Recibo de sueldos de: A\u0085B\u009bC)"},
        {R"({"categoria": "cargo", "codigo": "813", "cargo": {"cargox": "X\nLiquido a pagar  $ 1"}})", R"(X\nLiquido a pagar  $ 1)"},
        {R"({"docente": "A\nB", "sueldo\nTotal": 1})", R"(Línea 1 (A\nB): Campo desconocido: "sueldo\nTotal".)"},
    };
    for (const auto& c : cases) {
        const std::string out = textOf(c.request);
        SCOPED_TRACE(out);
        EXPECT_NE(out.find(c.shown), std::string::npos) << c.request;
        // Each total is still one line, and only the real one starts a line.
        int totals = 0;
        for (const std::string& line : linesOf(out)) {
            // Adding the two bools counts at most one per line. An echoed fake total cannot start
            // a line because its newline was escaped.
            totals += line.starts_with("Total Haberes") + line.starts_with("Liquido a pagar");
            // No raw CR, tab, ESC or DEL byte reaches the output.
            EXPECT_EQ(line.find_first_of("\r\t\x1b\x7f"), std::string::npos);
            // The two bytes are U+0085 in UTF-8. Checking them separately matters because it is
            // not a single-byte control.
            EXPECT_EQ(line.find("\xc2\x85"), std::string::npos);
        }
        // A receipt shows at most the two real totals, and the error case shows none.
        EXPECT_LE(totals, 2);
    }
    // The text holds a backslash followed by 'n' and a non-ASCII letter, and both pass through
    // unchanged.
    EXPECT_EQ(shownText("Año\\n 5"), "Año\\n 5");  // no control character: unchanged
}

// The splitter as it meets a stream: every cut of the same bytes gives the
// same requests.
struct Split {
    // The request text as the splitter returns it, without the line break that ends it.
    std::string text;
    // The input line where the request starts, counted from 1.
    long line;
    // True when the request went over the limit; its text is then empty.
    bool tooLong;
    // Compares all three fields, so expected vectors can be checked with EXPECT_EQ.
    bool operator==(const Split&) const = default;
    friend void PrintTo(const Split& s, std::ostream* os) {
        *os << "{" << testing::PrintToString(s.text) << ", line " << s.line << (s.tooLong ? ", too long}" : "}");
    }
};

// Feeds the input in pieces of chunk bytes and collects every request the splitter offers after
// each feed. It calls finish() at the end so a request still open at end of input is returned too.
std::vector<Split> split(const std::string& input, std::size_t chunk, std::size_t limit = kMaxRequestBytes) {
    RequestSplitter splitter(limit);
    std::vector<Split> pieces;
    // next() is drained after every feed, because a single feed can complete several requests.
    const auto take = [&] {
        while (const auto p = splitter.next()) pieces.push_back({std::string(p->text), p->line, p->tooLong});
    };
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        // substr clips the last piece, so an input that is not a multiple of chunk still goes in
        // whole.
        splitter.feed(std::string_view(input).substr(at, chunk));
        take();
    }
    splitter.finish();
    take();
    return pieces;
}

TEST(RequestSplitter, CutsRequestsWhereverTheChunksEnd) {
    const struct {
        const char* name;
        std::string input;
        std::vector<Split> expected;
    } cases[] = {
        {"lines", "{\"a\":1}\n\n  \r\n{\"b\":2}", {{"{\"a\":1}", 1, false}, {"{\"b\":2}", 4, false}}},
        {"pretty-printed", "\n{\n  \"a\": {\"b\": \"}\"},\n  \"c\": [1,\n 2]\n}\n{\"d\":1}\n",
         {{"{\n  \"a\": {\"b\": \"}\"},\n  \"c\": [1,\n 2]\n}", 2, false}, {"{\"d\":1}", 7, false}}},
        {"escaped quote", "{\"a\": \"x\\\"{\"}\n{}\n", {{"{\"a\": \"x\\\"{\"}", 1, false}, {"{}", 2, false}}},
        {"escaped backslashes", "{\"a\": \"x\\\\\", \"b\": \"\\\\\\\"{\"\n}\n{}",
         {{"{\"a\": \"x\\\\\", \"b\": \"\\\\\\\"{\"\n}", 1, false}, {"{}", 3, false}}},
        {"broken line does not swallow the next", "{oops\n{\"a\":1}\n", {{"{oops", 1, false}, {"{\"a\":1}", 2, false}}},
        {"open string ends the request", "{\"a\": \"x\n  \"b\": 1}\n",
         {{"{\"a\": \"x", 1, false}, {"  \"b\": 1}", 2, false}}},
        {"open at the end of input", "{\"a\":\n 1", {{"{\"a\":\n 1", 1, false}}},
        {"not json", "hello\n]\n", {{"hello", 1, false}, {"]", 2, false}}},
        {"too long line", "{\"a\": \"0123456789012345678901234567890123456789\"}\n{}\n{\"b\":1}",
         {{"", 1, true}, {"{}", 2, false}, {"{\"b\":1}", 3, false}}},
        {"line at the limit", "{\"a\":\"" + std::string(32, 'x') + "\"}\n{}",
         {{"{\"a\":\"" + std::string(32, 'x') + "\"}", 1, false}, {"{}", 2, false}}},
        {"open request at the limit", "{\"a\":\"" + std::string(33, 'x') + "\"\n{}",
         {{"{\"a\":\"" + std::string(33, 'x') + "\"", 1, false}, {"{}", 2, false}}},
        {"too long document", "{\n\"a\": 1,\n\"b\": \"0123456789012345678901234567890\",\n\"c\": 3}\n{}\n",
         {{"", 1, true}, {"\"c\": 3}", 4, false}, {"{}", 5, false}}},
    };
    for (const auto& c : cases) {
        // Chunks of 1, 3 and 7 bytes cut inside strings, escapes and line breaks, while 1000 feeds
        // the whole input at once. All four must give the same pieces.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{1000}}) {
            EXPECT_EQ(split(c.input, chunk, 40), c.expected) << c.name << ", chunks of " << chunk;
        }
    }
}

// After the first feed the second request is still incomplete, yet the first result has already
// been written to out.
TEST(BatchRun, AnswersEachRequestBeforeTheNextArrives) {
    std::string out;
    Options options;
    BatchRun run(options, out);
    run.feed("{\"categoria\": \"horasmedio\"}\n{\"categ");
    const auto first = linesOf(out);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(json::parse(first[0])["line"], 1);
    // The rest of the second request completes it, and a second result appears before finish().
    run.feed("oria\": \"horassup\"}\n");
    EXPECT_EQ(linesOf(out).size(), 2u);
    EXPECT_EQ(run.finish(), 0);
}

// A docente string of spaces is fed in 64 KiB chunks until more than kMaxRequestBytes have gone
// in. The request is skipped with a bad-request, and the request after the blank line still
// computes.
TEST(BatchRun, ARequestOverTheLimitIsSkippedAndTheRestComputes) {
    std::string out;
    Options options;
    BatchRun run(options, out);
    const std::string chunk(1 << 16, ' ');
    run.feed("{\"docente\": \"");
    // The loop runs while fed <= kMaxRequestBytes, so the bytes fed always exceed the limit.
    for (std::size_t fed = 0; fed <= kMaxRequestBytes; fed += chunk.size()) run.feed(chunk);
    run.feed("\"}\n\n{\"categoria\": \"horasmedio\"}\n");
    EXPECT_EQ(run.finish(), 1);
    const auto lines = linesOf(out);
    ASSERT_EQ(lines.size(), 2u);
    const json tooLong = json::parse(lines[0]);
    EXPECT_EQ(tooLong["line"], 1);
    EXPECT_EQ(tooLong["error"]["kind"], "bad-request");
    EXPECT_EQ(tooLong["error"]["message"], "La solicitud supera el máximo de 1 MiB y se omitió.");
    EXPECT_EQ(json::parse(lines[1])["line"], 3);
    EXPECT_TRUE(json::parse(lines[1])["ok"].get<bool>());
}

// The example file's first result matches the typical receipt's net amount of $ 2249,4581.
TEST(BatchProgram, ComputesAFileOfRequests) {
    const Ended r = runTool({std::string(SUELDARA_EXAMPLES) + "/batch.jsonl"});
    EXPECT_EQ(r.status, 1);  // the third request has an invalid entry
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::vector<json> docs;
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0]["liquido"], "$ 2249,4581");
    EXPECT_TRUE(docs[1]["ok"].get<bool>());
    EXPECT_EQ(docs[2]["error"]["field"], "cantkm");
}

// Usage errors exit with 2, as opposed to 1 for a failed request. --list-posts writes one JSON row
// per catalogue post.
TEST(BatchProgram, TextFormatUsageErrorsAndPostList) {
    const Ended typical = runTool({"--format", "text", std::string(SUELDARA_EXAMPLES) + "/typical.json"});
    EXPECT_EQ(typical.status, 0);
    const std::string& text = typical.out;
    EXPECT_NE(text.find("Recibo de sueldos de: Pérez, Ana"), std::string::npos);
    EXPECT_NE(text.find("Liquido a pagar"), std::string::npos);
    EXPECT_NE(text.find("$ 2249,4581"), std::string::npos);

    EXPECT_EQ(runTool({"--bogus"}).status, 2);
    EXPECT_EQ(runTool({"--decimal-separator", ";"}).status, 2);
    EXPECT_EQ(runTool({"/no/such/file.jsonl"}).status, 2);

    const Ended posts = runTool({"--list-posts"});
    EXPECT_EQ(posts.status, 0);
    std::istringstream lines(posts.out);
    std::vector<json> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(json::parse(line));
    // The catalogue holds 311 posts.
    ASSERT_EQ(rows.size(), 311u);
    // Named as the fields of a request's "cargo", and saying whether the
    // values are the published scale's or the program's estimate.
    EXPECT_EQ(rows[0], json::parse(R"({"codigocargo":"999","cargox":"Analista Princ Tec Doc","puntosbasicos":"3146",
        "punbas":"3146","proljor":"0","jorcom":"0","tardif":"0","compbas":"0","estimado":false})"));
    EXPECT_EQ(rows[157]["codigocargo"], "813");
    // Only 20 posts carry the published scale's values; the other 291 are estimates.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const json& r) { return r["estimado"].get<bool>(); }), 311 - 20);
    EXPECT_TRUE(rows[2]["estimado"].get<bool>());  // 645, not in the published scale
    // A row given as "cargo", "estimado" and all, computes as its code does.
    for (const std::size_t i : {std::size_t{2}, std::size_t{157}}) {
        SCOPED_TRACE(i);
        const std::string code = rows[i]["codigocargo"];
        const auto asCargo = results(R"({"categoria":"cargo","tramoantig":4,"cargo":)" + rows[i].dump() + "}");
        const auto byCode = results(R"({"categoria":"cargo","tramoantig":4,"codigo":")" + code + "\"}");
        ASSERT_TRUE(asCargo[0]["ok"].get<bool>()) << asCargo[0];
        EXPECT_EQ(asCargo[0], byCode[0]);
    }
    // estimado must be a JSON boolean. The string "no" is a bad field named with its "cargo."
    // prefix.
    EXPECT_EQ(results(R"({"categoria":"cargo","codigo":"813","cargo":{"estimado":"no"}})")[0]["error"]["field"],
              "cargo.estimado");
    // The text table shows a code column padded before the post name, with headings split over
    // lines.
    const std::string table = runTool({"--list-posts", "--format", "text"}).out;
    EXPECT_NE(table.find("813     Maestro De Grado Jornada Completa"), std::string::npos);
    EXPECT_NE(table.find("  Valores\n"), std::string::npos);
    EXPECT_NE(table.find("  estimados\n"), std::string::npos);
}

}  // namespace
}  // namespace sueldara::batch

namespace sueldara::batch {
namespace {

// The typical example request, used by the tests below.
const std::string kTypical = std::string(SUELDARA_EXAMPLES) + "/typical.json";

// A folder, a missing path and a special device are each refused with status 2 before any output.
// The message holds both the reason and the path.
TEST(BatchProgram, AnInputThatIsNotAFileOfRequestsIsAUsageError) {
    const std::string folder = testing::TempDir();
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {folder, "es una carpeta"},
        {"/no/such/file.jsonl", "no existe el archivo /no/such/file.jsonl"},
        {"/dev/zero", "/dev/zero es un archivo especial"},
    };
    for (const auto& c : cases) {
        const Ended r = runTool({c.path});
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_EQ(r.out, "") << c.path;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
    }
}

TEST(BatchProgram, AnUnreadableFileIsAUsageError) {
    // Permission bits do not stop a root process from reading, so the check would not hold for
    // root.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string path = testing::TempDir() + "/sueldara-unreadable.jsonl";
    // The temporary stream is flushed and closed when the statement ends, before the mode is
    // changed.
    std::ofstream(path) << "{}\n";
    // Mode 0 removes every permission, so opening the file for reading fails for a non-root user.
    chmod(path.c_str(), 0);
    const Ended r = runTool({path});
    // The file is removed right after the run, before the checks, so a failed expectation does not
    // leave it behind.
    std::filesystem::remove(path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no hay permiso para leer el archivo " + path), std::string::npos) << r.err;
}

// /dev/full refuses every write for lack of space. Both the results and the post list must report
// the failed write with status 2 instead of ending quietly.
TEST(BatchProgram, AFailedWriteIsReported) {
    const Ended r = runTool({kTypical}, {}, "/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no se pudieron escribir los resultados: no queda espacio en el dispositivo"), std::string::npos)
        << r.err;
    const Ended posts = runTool({"--list-posts"}, {}, "/dev/full");
    EXPECT_EQ(posts.status, 2);
    EXPECT_NE(posts.err.find("no se pudieron escribir"), std::string::npos) << posts.err;
}

// The child keeps its input open between writes. Each readLine waits up to 20 seconds, and an
// empty string means no line arrived in that time.
TEST(BatchProgram, AnswersARequestBeforeTheNextArrives) {
    Program p({});
    p.write("{\"docente\": \"Pérez, Ana\", \"categoria\": \"horasmedio\"}\n");
    // The input stays open: the result must come while the tool still waits.
    const std::string first = p.readLine(std::chrono::seconds(20));
    ASSERT_FALSE(first.empty()) << "no result while the input was open";
    EXPECT_EQ(json::parse(first)["docente"], "Pérez, Ana");
    p.write("{\"categoria\": \"cargo\", \"codigo\": \"8133\"}\n");
    const std::string second = p.readLine(std::chrono::seconds(20));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(json::parse(second)["error"]["kind"], "unknown-code");
    // finish() closes the input and returns the exit status, which is 1 because of the unknown
    // code.
    EXPECT_EQ(p.finish(), 1);
    EXPECT_EQ(p.errors(), "");  // a pipe, not a terminal: no prompt
}

// The third argument runs the program at a terminal. There the prompt goes to the error stream,
// and the results still go out as JSON lines.
TEST(BatchProgram, AtATerminalSaysItWaitsForRequests) {
    Program p({}, nullptr, true);
    p.write("{\"categoria\": \"horasmedio\"}\n");
    const std::string first = p.readLine(std::chrono::seconds(20));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(json::parse(first)["ok"].get<bool>());
    // At a terminal, Ctrl+D ends the input the way closing a pipe does.
    p.write("\x04");  // Ctrl+D
    EXPECT_EQ(p.finish(), 0);
    EXPECT_EQ(p.errors(), "sueldara-recibo: esperando solicitudes JSON, una por línea; Ctrl+D termina.\n");
}

// --help and -h print the same usage text on the standard output. It mentions every option, and
// the error stream stays empty.
TEST(BatchProgram, CommandLineConventions) {
    const Ended help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Uso: sueldara-recibo"), std::string::npos) << help.out;
    for (const char* option : {"--format", "--decimal-separator", "--list-posts", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(runTool({"-h"}).out, help.out);

    const Ended version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "sueldara-recibo 1.0\n");

    const std::string request = R"({"categoria": "horasmedio", "numerohorasmed": "12.5"})";
    // Both the "--option=value" and the "--option value" spellings are accepted and give the same
    // text receipt with '.' as separator.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--format=text", "--decimal-separator=."},
          std::vector<std::string>{"--format", "text", "--decimal-separator", "."}}) {
        const Ended r = runTool(args, request);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Liquido a pagar"), std::string::npos);
        EXPECT_NE(r.out.find("$567.0955"), std::string::npos) << r.out;
    }

    // Each misuse exits with 2, writes nothing to the standard output and states its reason on the
    // error stream.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } usage[] = {
        {{"--list-posts", kTypical}, "--list-posts no lleva archivo de solicitudes"},
        {{"--format=xml"}, "el formato debe ser json, text, csv o xlsx"},
        {{"--input", "xml"}, "la entrada debe ser json o csv"},
        {{"--format"}, "falta el valor de la opción --format"},
        {{"--decimal-separator", ";"}, "el separador decimal debe ser , o ."},
        {{"--bogus"}, "opción desconocida: --bogus"},
        {{kTypical, kTypical}, "se esperaba un solo archivo de solicitudes"},
    };
    for (const auto& u : usage) {
        const Ended r = runTool(u.args);
        EXPECT_EQ(r.status, 2) << u.says;
        EXPECT_EQ(r.out, "") << u.says;
        EXPECT_NE(r.err.find(u.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace sueldara::batch
