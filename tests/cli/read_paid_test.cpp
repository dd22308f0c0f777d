// --leer-recibo: the program reads a paid receipt from a PDF made here and
// writes, per receipt, the "pagado" object a request takes, the receipt's own
// sums, where each value was read and the points its post lines imply.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reading/reader_loader.h"
#include "receipt_pdf.h"
#include "run_program.h"

namespace sueldara::batch {
namespace {

using reading::test::PrintedReceipt;
using reading::test::receiptPage;
using reading::test::typicalPrinted;
using reading::test::writePdf;

class ReadPaid : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sueldara-read-paid-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string file(const char* name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string pdf(const char* name, const std::vector<PrintedReceipt>& receipts) const {
        std::vector<reading::test::PdfPage> pages;
        for (const PrintedReceipt& r : receipts) pages.push_back(receiptPage(r));
        return file(name, writePdf(pages));
    }
};

std::vector<nlohmann::json> jsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(nlohmann::json::parse(out.substr(start, nl - start)));
    }
    EXPECT_EQ(start, out.size()) << "the output does not end with a line break";
    return lines;
}

// The typical receipt as paid, but for a Total Haberes one peso short.
PrintedReceipt shortTotal() {
    PrintedReceipt r = typicalPrinted();
    r.totalHaberes = "3.712,14";
    return r;
}

TEST_F(ReadPaid, WritesEachPageReceiptWithItsSumsPlacesAndPoints) {
    const std::string path = pdf("recibos.pdf", {typicalPrinted(), shortTotal()});
    const Ended e = runTool({"--leer-recibo", path});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.err, "");
    const auto receipts = jsonLines(e.out);
    ASSERT_EQ(receipts.size(), 2u) << e.out;

    const nlohmann::json& first = receipts[0];
    EXPECT_EQ(first["pagina"], 1);
    EXPECT_EQ(first["lectura"], "pdf");
    EXPECT_EQ(first["pagado"],
              nlohmann::json::parse(R"({"001": "680,87", "002": "119,2", "052": "531,34", "010": "399,41",
                                        "006": "380", "014": "26,6", "084": "220", "188": "121,16",
                                        "1001": "1234,56", "505": "67,76", "502": "361,37",
                                        "thaberes": "3713,14", "tdescuentos": "429,13", "liquido": "3284,01"})"));
    EXPECT_EQ(first["sumas_coinciden"], true);
    EXPECT_EQ(first["problemas"], nlohmann::json::array());
    // 680,87 is 971 basic points at 0,7012, 119,20 a complement of 170,
    // 531,34 is 620 full-day points at 0,857; there is no 016 line.
    EXPECT_EQ(first["puntos"], nlohmann::json::parse(R"({"punbas": 971, "compbas": 170, "jorcom": 620, "tardif": null})"));

    // Every value with its place: the lines in the paper's order, then the totals.
    const nlohmann::json& values = first["valores"];
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[0]["clave"], "001");
    EXPECT_EQ(values[0]["texto"], "680,87");
    EXPECT_EQ(values[8]["clave"], "1001");
    EXPECT_EQ(values[8]["texto"], "1.234,56");
    EXPECT_EQ(values[8]["importe"], "1234,56");
    EXPECT_EQ(values[13]["clave"], "liquido");
    EXPECT_EQ(values[13]["texto"], "$ 3.284,01");
    double previousTop = 0;
    for (const nlohmann::json& v : values) {
        SCOPED_TRACE(v.dump());
        EXPECT_EQ(v["pagina"], 1);
        EXPECT_EQ(v["confianza"], 1);  // a PDF's own text
        EXPECT_EQ(v["confirmar"], false);
        EXPECT_EQ(v["en_pagado"], true);
        const nlohmann::json& box = v["caja"];
        EXPECT_LT(box["izquierda"].get<double>(), box["derecha"].get<double>());
        EXPECT_LT(box["arriba"].get<double>(), box["abajo"].get<double>());
        // Down the page, at 300 dpi: an A4 page is 2480 × 3508 pixels.
        EXPECT_GT(box["arriba"].get<double>(), previousTop);
        EXPECT_LT(box["abajo"].get<double>(), 3508);
        previousTop = box["arriba"].get<double>();
    }

    // The second page's earnings do not add up to its Total Haberes.
    const nlohmann::json& second = receipts[1];
    EXPECT_EQ(second["pagina"], 2);
    EXPECT_EQ(second["sumas_coinciden"], false);
    ASSERT_FALSE(second["problemas"].empty());
    EXPECT_NE(second["problemas"][0].get<std::string>().find("3.713,14"), std::string::npos) << second["problemas"];
    EXPECT_EQ(second["pagado"]["thaberes"], "3712,14");
    for (const nlohmann::json& v : second["valores"]) EXPECT_EQ(v["pagina"], 2);
}

// A picture is read by OCR: the same paid amounts and points as the PDF's own
// text, each value with a confidence below 1 and its box in the picture's
// pixels. The picture is the PDF's page drawn by the reader module itself.
TEST_F(ReadPaid, APictureIsReadByOcr) {
    const reading::LoadedReader reader = reading::loadReader(SUELDARA_READING_MODULE);
    ASSERT_TRUE(reader.functions) << reader.error;
    const std::vector<std::uint8_t> png =
        reader.functions->pagePng(writePdf({receiptPage(typicalPrinted())}), 1, reading::ReadOptions{});
    ASSERT_GT(png.size(), 8u);
    const Ended fromPdf = runTool({"--leer-recibo", pdf("recibo.pdf", {typicalPrinted()})});
    const Ended fromPicture = runTool({"--leer-recibo", file("recibo.png", png)});
    ASSERT_EQ(fromPicture.status, 0) << fromPicture.err;
    const auto text = jsonLines(fromPdf.out);
    const auto ocr = jsonLines(fromPicture.out);
    ASSERT_EQ(text.size(), 1u);
    ASSERT_EQ(ocr.size(), 1u);
    EXPECT_EQ(ocr[0]["lectura"], "ocr");
    EXPECT_EQ(ocr[0]["pagado"], text[0]["pagado"]);
    EXPECT_EQ(ocr[0]["puntos"], text[0]["puntos"]);
    EXPECT_EQ(ocr[0]["sumas_coinciden"], true);
    ASSERT_EQ(ocr[0]["valores"].size(), text[0]["valores"].size());
    for (std::size_t i = 0; i < ocr[0]["valores"].size(); ++i) {
        const nlohmann::json& v = ocr[0]["valores"][i];
        SCOPED_TRACE(v.dump());
        EXPECT_GT(v["confianza"].get<double>(), 0.5);
        EXPECT_LT(v["confianza"].get<double>(), 1.0);
        // The PDF's page at 300 dpi is the picture: the boxes fall together
        // to within a few pixels.
        const nlohmann::json& b = text[0]["valores"][i]["caja"];
        for (const char* edge : {"izquierda", "arriba", "derecha", "abajo"}) {
            EXPECT_NEAR(v["caja"][edge].get<double>(), b[edge].get<double>(), 25) << edge;
        }
    }
}

// What the reading calls "pagado" is what a request takes: given back to the
// tool with the post it was paid for, every line is matched.
TEST_F(ReadPaid, ThePaidObjectIsTheOneARequestTakes) {
    PrintedReceipt paper = typicalPrinted();
    paper.lines[3].amount = "399,42";  // 399,4228 to the cent
    paper.lines.erase(paper.lines.begin() + 8);  // no 1001: the typical request has no children
    paper.lines.insert(paper.lines.begin() + 8, {"113", "", "Negro de Nación", "200,00", AmountColumn::haberes});
    paper.totalHaberes = "2.678,59";
    paper.liquido = "2.249,46";
    for (const char* sep : {",", "."}) {
        SCOPED_TRACE(sep);
        const std::string path = pdf("recibo.pdf", {paper});
        const Ended read = runTool({"--leer-recibo", path, "--decimal-separator", sep});
        ASSERT_EQ(read.status, 0) << read.err;
        const auto receipts = jsonLines(read.out);
        ASSERT_EQ(receipts.size(), 1u);
        EXPECT_EQ(receipts[0]["pagado"]["001"], std::string(sep) == "," ? "680,87" : "680.87");
        nlohmann::json request = nlohmann::json::parse(
            R"({"categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true, "APORTEJUB": true})");
        request["pagado"] = receipts[0]["pagado"];
        const Ended checked = runTool({"--decimal-separator", sep}, request.dump() + "\n");
        ASSERT_EQ(checked.status, 0) << checked.err << checked.out;
        const nlohmann::json result = nlohmann::json::parse(checked.out);
        ASSERT_TRUE(result.contains("diferencias")) << checked.out;
        std::size_t matched = 0;
        for (const nlohmann::json& d : result["diferencias"]) {
            SCOPED_TRACE(d.dump());
            EXPECT_EQ(d["estado"], "coincide");
            ++matched;
        }
        EXPECT_EQ(matched, 14u);  // 11 lines and 3 totals
    }
}

// A post with the full day and the prolonged day shows 052 on two lines: the
// reading gives "052" twice, as a request's "pagado" takes it, and the request
// matches both lines.
TEST_F(ReadPaid, TwoDayLinesAreTwo052Keys) {
    PrintedReceipt paper;
    paper.lines = {{"001", "", "Asign. de la categoría", "680,87", AmountColumn::haberes},
                   {"052", "", "Jornada completa", "574,19", AmountColumn::haberes},
                   {"052", "", "Prol. de Jornada", "574,19", AmountColumn::haberes}};
    paper.totalHaberes = "1.829,25";
    paper.totalDescuentos = "0,00";
    paper.liquido = "1.829,25";
    const Ended read = runTool({"--leer-recibo", pdf("recibo.pdf", {paper})});
    ASSERT_EQ(read.status, 0) << read.err;
    const std::string pagado = R"("pagado":{"001":"680,87","052":"574,19","052":"574,19",)";
    const std::size_t at = read.out.find(pagado);
    ASSERT_NE(at, std::string::npos) << read.out;
    // 620 full-day and 50 prolonged-day points at 0,857, together.
    EXPECT_NE(read.out.find(R"("jorcom":670)"), std::string::npos) << read.out;
    const std::string object = read.out.substr(at + 9, read.out.find('}', at) - at - 8);
    const Ended checked = runTool(
        {}, R"({"categoria": "cargo", "codigo": "813", "cargo": {"proljor": "50", "compbas": "0"}, "pagado": )" +
                object + "}\n");
    ASSERT_EQ(checked.status, 0) << checked.err << checked.out;
    const nlohmann::json result = nlohmann::json::parse(checked.out);
    int day = 0;
    for (const nlohmann::json& d : result["diferencias"]) {
        if (d["codigo"] != "052") continue;
        ++day;
        EXPECT_EQ(d["estado"], "coincide") << d;
    }
    EXPECT_EQ(day, 2);
}

// A code no receipt of this program has would make the request refuse the
// whole "pagado": it is listed with its place, but kept out, and said so.
TEST_F(ReadPaid, ACodeARequestRefusesStaysOutOfPagado) {
    PrintedReceipt paper = typicalPrinted();
    paper.lines[8].code = "999";
    const std::string path = pdf("recibo.pdf", {paper});
    const Ended e = runTool({"--leer-recibo", path});
    ASSERT_EQ(e.status, 0) << e.err;
    const auto receipts = jsonLines(e.out);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_FALSE(receipts[0]["pagado"].contains("999"));
    EXPECT_FALSE(receipts[0]["pagado"].contains("1001"));
    EXPECT_EQ(receipts[0]["valores"][8]["clave"], "999");
    EXPECT_EQ(receipts[0]["valores"][8]["en_pagado"], false);
    bool said = false;
    for (const auto& p : receipts[0]["problemas"]) said = said || p.get<std::string>().find("999") != std::string::npos;
    EXPECT_TRUE(said) << receipts[0]["problemas"];
}

struct BadFile {
    const char* name;
    std::vector<std::uint8_t> bytes;  // empty: no file at all
    int status;
    const char* message;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

class ReadPaidBadFile : public ReadPaid, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ReadPaidBadFile, SaysWhyOnStandardErrorAndWritesNothing) {
    const BadFile& b = GetParam();
    const std::string path = b.bytes.empty() ? (dir / "falta.pdf").string() : file("recibo.pdf", b.bytes);
    const Ended e = runTool({"--leer-recibo", path});
    EXPECT_EQ(e.status, b.status);
    EXPECT_EQ(e.out, "");
    EXPECT_NE(e.err.find(b.message), std::string::npos) << e.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadPaidBadFile,
    ::testing::Values(
        BadFile{"missing", {}, 2, "no existe el archivo"},
        BadFile{"not_a_pdf_or_picture", bytesOf("{\"categoria\": \"cargo\"}\n"), 1,
                "El archivo no es un PDF ni una imagen PNG o JPEG."},
        BadFile{"damaged_pdf", bytesOf("%PDF-1.4\nnada\n"), 1, "El PDF está dañado"},
        BadFile{"pdf_without_a_receipt",
                writePdf({reading::test::PdfPage{595, 842, 0, {}, {{60, 60, 12, "Hola"}}, {}}}), 1,
                "No se encontró un recibo de haberes"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(ReadPaid, AFolderIsNoReceipt) {
    const Ended e = runTool({"--leer-recibo", dir.string()});
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.out, "");
    EXPECT_NE(e.err.find("es una carpeta"), std::string::npos) << e.err;
}

TEST_F(ReadPaid, GoesWithNoRequestOption) {
    const std::string path = pdf("recibo.pdf", {typicalPrinted()});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--leer-recibo", path, "--list-posts"},
          std::vector<std::string>{"--leer-recibo", path, "solicitudes.jsonl"},
          std::vector<std::string>{"--leer-recibo", path, "--format", "text"},
          std::vector<std::string>{"--leer-recibo", path, "--explain"}}) {
        SCOPED_TRACE(args[2]);
        const Ended e = runTool(args);
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.out, "");
        EXPECT_NE(e.err.find("--leer-recibo"), std::string::npos) << e.err;
    }
}

TEST_F(ReadPaid, WritesToTheOutputFile) {
    const std::string path = pdf("recibo.pdf", {typicalPrinted()});
    const std::string output = (dir / "leido.jsonl").string();
    const Ended e = runTool({"--leer-recibo", path, "--output", output});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.out, "");
    const auto receipts = jsonLines(fileText(output));
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]["puntos"]["punbas"], 971);
}

}  // namespace
}  // namespace sueldara::batch
