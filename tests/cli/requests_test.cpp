// What a request may say: each field once, the post's fields by either of
// their spellings, the paid amounts by the receipt's own codes, and a match
// to half a cent.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "requests/csv_input.h"

namespace sueldara::batch {
namespace {

using nlohmann::json;

// Runs the batch in-process on the whole input and parses each output line as its own JSON
// document, so a line that is not JSON throws here rather than being skipped.
std::vector<json> results(const std::string& input, Input in = Input::json) {
    Options options;
    options.input = in;
    std::string out;
    runBatch(input, options, out);
    std::vector<json> docs;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
    return docs;
}

// Expects exactly one result document; with none it returns a null JSON, so a failing case still
// reaches its own checks instead of indexing an empty vector.
json one(const std::string& request) {
    const auto r = results(request);
    EXPECT_EQ(r.size(), 1u) << request;
    return r.empty() ? json() : r[0];
}

// Each case repeats a key at a different depth. The reported field is the dotted path of the later
// occurrence; with two spellings of one field, that is the second spelling.
TEST(RequestFields, AFieldNamedTwiceIsABadRequestAtEveryLevel) {
    const struct {
        const char* name;
        const char* request;
        const char* field;
    } cases[] = {
        {"top level", R"({"docente": "Ana", "categoria": "cargo", "codigo": "813", "docente": "Eva"})", "docente"},
        {"a check box", R"({"categoria": "cargo", "codigo": "813", "Iosper": true, "Iosper": false})", "Iosper"},
        {"a field of the post", R"({"categoria": "cargo", "codigo": "813", "cargo": {"jorcom": "0", "jorcom": "620"}})",
         "cargo.jorcom"},
        {"both spellings of a field of the post",
         R"({"categoria": "cargo", "codigo": "813", "cargo": {"jorcom": "0", "jorcompleta": "620"}})",
         "cargo.jorcompleta"},
        {"the post twice", R"({"categoria": "cargo", "cargo": {"codigocargo": "813"}, "cargo": {"codigocargo": "813"}})",
         "cargo"},
        {"a paid total", R"({"categoria": "cargo", "codigo": "813", "pagado": {"liquido": "1", "liquido": "2"}})",
         "pagado.liquido"},
        {"a paid line shown once", R"({"categoria": "cargo", "codigo": "813", "pagado": {"001": "1", "001": "2"}})",
         "pagado.001"},
        {"052 three times",
         R"({"categoria": "cargo", "codigo": "813", "pagado": {"052": "1", "052": "2", "052": "3"}})", "pagado.052"},
    };
    // Every case must fail as "bad-request" and name its field. This covers "052" given three
    // times, which is refused although it is the one key allowed twice.
    for (const auto& c : cases) {
        const json r = one(c.request);
        EXPECT_FALSE(r["ok"].get<bool>()) << c.name;
        EXPECT_EQ(r["error"]["kind"], "bad-request") << c.name;
        EXPECT_EQ(r["error"]["field"], c.field) << c.name << ": " << r.dump();
    }
    // The two 052 lines are paid one amount each.
    const json day = one(R"({"categoria": "cargo", "codigo": "813", "cargo": {"proljor": "600"},
        "pagado": {"052": "1", "052": "2"}})");
    // Two "052" keys are accepted here because the request also sets "proljor", giving a second
    // day line to match.
    EXPECT_TRUE(day["ok"].get<bool>()) << day.dump();
}

// Keys are taken as written, so "0001" is refused although "001" is a code and "813", a post code,
// is no paid code. Accepted codes that are not computed still produce a difference, reported last
// as "no calculado".
TEST(RequestFields, PaidKeysAreTheCodesOfTheReceipt) {
    for (const char* key : {"999", "0101", "0001", "5050", "813"}) {
        const json r = one(std::string(R"({"categoria": "cargo", "codigo": "813", "pagado": {")") + key +
                           R"(": "15"}})");
        EXPECT_EQ(r["error"]["kind"], "bad-request") << key;
        EXPECT_EQ(r["error"]["field"], std::string("pagado.") + key);
    }
    for (const char* key : {"1010", "440", "172"}) {
        const json r = one(std::string(R"({"categoria": "cargo", "codigo": "813", "pagado": {")") + key +
                           R"(": "15"}})");
        EXPECT_TRUE(r["ok"].get<bool>()) << key << ": " << r.dump();
        EXPECT_EQ(r["diferencias"].back()["estado"], "no calculado") << key;
    }
}

// Each difference is paid minus computed. For example, 680,8703 − 680,8652 = 0,0051, which is past
// half a cent and so "difiere". The printed 680,87 leaves 0,0048 and "coincide". Difference texts
// drop trailing zeros, so 0,0050 is written "0,005".
TEST(RequestFields, HalfACentIsAMatch) {
    // 001 of post 813 is 680,8652.
    const struct {
        const char* name;
        const char* paid;
        const char* difference;
        const char* state;
    } cases[] = {
        {"exact", "680,8652", "0", "coincide"},
        {"half a cent over", "680,8702", "0,005", "coincide"},
        {"over half a cent", "680,8703", "0,0051", "difiere"},
        {"half a cent under", "680,8602", "-0,005", "coincide"},
        {"under half a cent", "680,8601", "-0,0051", "difiere"},
        {"printed to the cent", "680,87", "0,0048", "coincide"},
    };
    for (const auto& c : cases) {
        const json r = one(std::string(R"({"categoria": "cargo", "codigo": "813", "pagado": {"001": ")") + c.paid +
                           R"("}})");
        ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
        const json& d = r["diferencias"][0];
        EXPECT_EQ(d["diferencia"], c.difference) << c.name;
        EXPECT_EQ(d["estado"], c.state) << c.name;
    }
    // 117,725 printed as 117,73.
    EXPECT_TRUE(coincidesToTheCent(Money::fromRaw(1177300 - 1177250)));
    EXPECT_FALSE(coincidesToTheCent(Money::fromRaw(51)));
    EXPECT_FALSE(coincidesToTheCent(Money::fromRaw(-51)));
}

// An empty or blank "codigo" reports the missing code, not the "no such post" message. An unknown
// non-empty code such as 8133 gets the latter.
TEST(RequestFields, AnEmptyCodeSaysTheCodeIsMissing) {
    for (const char* code : {"", " "}) {
        const json r = one(std::string(R"({"categoria": "cargo", "codigo": ")") + code + "\"}");
        EXPECT_EQ(r["error"]["field"], "codigo");
        const std::string message = r["error"]["message"];
        EXPECT_EQ(message, "Falta el código del cargo: \"codigo\" está vacío.") << code;
        EXPECT_EQ(message.find("No hay ningún cargo"), std::string::npos);
    }
    EXPECT_EQ(one(R"({"categoria": "cargo", "codigo": "8133"})")["error"]["message"],
              "No hay ningún cargo con el código 8133");
}

// ---------------------------------------------------------------------------
// The list of posts and "cargo" speak one language.

TEST(PostList, EveryRowGivenAsCargoIsThatPost) {
    // writePosts emits one JSON row per post. Each row is pasted as the "cargo" object, and the
    // result must equal the one from looking the post up by its code.
    std::string list;
    writePosts(list, Format::json);
    std::istringstream rows(list);
    int posts = 0;
    for (std::string row; std::getline(rows, row); ++posts) {
        const json post = json::parse(row);
        const std::string code = post["codigocargo"];
        // The row's own closing brace ends "cargo"; this tail adds the remaining fields and closes
        // the outer request.
        const std::string rest = R"(, "tramoantig": 4, "zona": 1, "Iosper": true, "APORTEJUB": true})";
        json pasted = one(R"({"categoria": "cargo", "cargo": )" + row + rest);
        json byCode = one(R"({"categoria": "cargo", "codigo": ")" + code + "\"" + rest);
        ASSERT_TRUE(pasted["ok"].get<bool>()) << row << ": " << pasted.dump();
        EXPECT_EQ(pasted, byCode) << code;
    }
    // The count pins the catalogue at 311 posts.
    EXPECT_EQ(posts, 311);
}

// The older catalogue spellings and the newer short ones must give identical results, field by
// field.
TEST(PostList, TheCataloguesOwnNamesAreReadToo) {
    const std::string older = R"({"categoria": "cargo", "codigo": "813", "cargo": {"proljornada": "600", "jorcompleta": "0",
        "tareadif": "150", "compbasico": "36,5"}})";
    const std::string newer = R"({"categoria": "cargo", "codigo": "813", "cargo": {"proljor": "600", "jorcom": "0",
        "tardif": "150", "compbas": "36,5"}})";
    const json a = one(older), b = one(newer);
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(a, b);
    // In a planilla's header as well; both spellings of one field are one column twice.
    const auto csv = results("codigo;categoria;cargo.jorcompleta;Cargo.TareaDif\n813;cargo;0;150\n", Input::csv);
    ASSERT_EQ(csv.size(), 1u);
    const auto same = results("codigo;categoria;cargo.jorcom;cargo.tardif\n813;cargo;0;150\n", Input::csv);
    EXPECT_EQ(csv[0], same[0]);
    // Two columns naming one field are refused. The error names the later column and quotes the
    // earlier one.
    const auto twice = results("codigo;categoria;cargo.jorcom;cargo.jorcompleta\n813;cargo;0;620\n", Input::csv);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0]["error"]["kind"], "bad-request");
    EXPECT_EQ(twice[0]["error"]["field"], "cargo.jorcompleta");
    EXPECT_EQ(twice[0]["error"]["message"],
              "La columna \"cargo.jorcompleta\" nombra el mismo campo que la columna \"cargo.jorcom\".");
}

// Exports often end in rows of separators, with either line ending.
TEST(PostList, RowsOfSeparatorsAreNoRequestsWithAnyLineEnding) {
    // With LF, CR LF and bare CR endings alike, the trailing rows of only separators yield no
    // result, and only Ana's row is a request.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        const auto r = results("docente;categoria;codigo" + e + "Ana;cargo;813" + e + ";;;;;" + e + ";;" + e + ";;;;;",
                               Input::csv);
        ASSERT_EQ(r.size(), 1u) << (e == "\n" ? "LF" : e == "\r\n" ? "CR LF" : "CR");
        EXPECT_TRUE(r[0]["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace sueldara::batch
