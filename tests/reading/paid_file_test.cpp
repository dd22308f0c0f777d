// Paid receipts read from files the tests make: a text PDF, a scanned PDF, a
// photo-like picture, and files that are not receipts at all.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "reading/paid_file.h"
#include "page_words.h"
#include "receipt_pdf.h"

extern char** environ;

namespace sueldara::reading {
namespace {

using test::PdfPage;

std::vector<std::pair<std::string, std::int64_t>> pairsOf(const ReadReceipt& r) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const ReadLine& l : r.lines) out.emplace_back(l.code, l.value.amount.raw / 100);
    return out;
}

std::vector<std::pair<std::string, std::int64_t>> printedPairs() {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const test::PrintedLine& l : test::typicalPrinted().lines) {
        out.emplace_back(l.code, readPrintedAmount(l.amount)->raw / 100);
    }
    return out;
}

void expectTypical(const ReadReceipt& r) {
    EXPECT_EQ(pairsOf(r), printedPairs());
    ASSERT_TRUE(r.totalHaberes && r.totalDescuentos && r.liquidoPagar);
    EXPECT_EQ(r.totalHaberes->amount.raw, 371314 * 100);
    EXPECT_EQ(r.totalDescuentos->amount.raw, 42913 * 100);
    EXPECT_EQ(r.liquidoPagar->amount.raw, 328401 * 100);
    EXPECT_TRUE(r.sumsAgree) << (r.problems.empty() ? "" : r.problems[0]);
}

TEST(PaidFile, ATextPdfIsReadFromItsWords) {
    // Two receipts, one a page, the second one turned a little.
    PdfPage turned = test::receiptPage(test::typicalPrinted());
    turned.angle = 1;
    const std::vector<std::uint8_t> pdf = test::writePdf({test::receiptPage(test::typicalPrinted()), turned});
    const FileReading f = readPaidReceipt(pdf);
    ASSERT_TRUE(f.ok()) << f.error;
    EXPECT_EQ(f.kind, FileKind::pdf);
    EXPECT_EQ(f.pages, 2);
    ASSERT_EQ(f.receipts.size(), 2u);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const PageReading& p = f.receipts[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(p.source, ReadSource::pdfText);
        EXPECT_EQ(p.receipt.page, page);
        expectTypical(p.receipt);
    }
    // Where the first line was read: its code at 60 points from the left and
    // its amount ending at 440, in pixels at 300 dpi; the PDF's own text is sure.
    const ReadLine& first = f.receipts[0].receipt.lines.front();
    EXPECT_EQ(first.codeBox.page, 1);
    EXPECT_NEAR(first.codeBox.left, 60 * 300.0 / 72, 2);
    EXPECT_NEAR(first.value.box.right, 440 * 300.0 / 72, 16);
    EXPECT_NEAR(first.value.box.bottom, 164 * 300.0 / 72, 15);
    EXPECT_DOUBLE_EQ(first.value.confidence, 1.0);
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG of the given size whose pixels are missing: only its header is read.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto chunk = [&](const std::string& type, const std::string& data) {
        const std::uint32_t n = static_cast<std::uint32_t>(data.size());
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<char>(n >> s));
        png += type + data;
        const std::uint32_t c = crc32(type + data);
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<char>(c >> s));
    };
    std::string ihdr;
    for (std::uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<char>(v >> s));
    }
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    chunk("IHDR", ihdr);
    chunk("IEND", "");
    return {png.begin(), png.end()};
}

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(PaidFile, BadFilesGetAClearMessageAndNothingElse) {
    const std::vector<std::uint8_t> good = test::writePdf({test::receiptPage(test::typicalPrinted())});
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 60);
    PdfPage notes;
    notes.texts = {{60, 100, 10, "Legajo: 123456"}, {60, 130, 10, "Constancia de servicios"}};
    std::string noPages = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                          "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                          "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    // A PDF that asks for a password to open.
    std::string locked(good.begin(), good.end());
    locked.insert(locked.rfind("/Root"), "/Encrypt << /Filter /Standard /V 1 /R 2 /O (0123456789abcdef0123456789abcdef) "
                                          "/U (0123456789abcdef0123456789abcdef) /P -4 >> /ID [(a) (a)] ");
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "El archivo está vacío."},
        {"text", bytesOf("Código;Importe\n001;680,87\n"), "El archivo no es un PDF ni una imagen PNG o JPEG."},
        {"a broken PDF", truncated, "El PDF está dañado o protegido y no se puede abrir."},
        {"a PDF with a password", bytesOf(locked), "El PDF está protegido con contraseña y no se puede leer."},
        {"no pages", bytesOf(noPages), "El PDF no tiene páginas."},
        {"200 pages", test::writePdf(std::vector<PdfPage>(200)), "El PDF tiene 200 páginas; se leen hasta 50."},
        {"a huge picture", pngHeader(30000, 30000),
         "La imagen mide 30000 × 30000 píxeles; se leen imágenes de hasta 50 millones de píxeles."},
        {"a broken picture", bytesOf("\x89PNG\r\n\x1a\nrest"), "La imagen está dañada y no se puede leer."},
        {"a broken JPEG", bytesOf("\xFF\xD8\xFF\xE0 nothing"), "La imagen está dañada y no se puede leer."},
        {"no receipt on the page", test::writePdf({notes}), "No se encontró un recibo de haberes en el archivo."},
    };
    ReadOptions noOcr;
    noOcr.ocr = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileReading f = readPaidReceipt(c.bytes, noOcr);
        EXPECT_EQ(f.error, c.message);
        EXPECT_TRUE(f.receipts.empty());
    }
    const FileReading missing = readPaidReceiptFile("/nonexistent/recibo.pdf");
    EXPECT_EQ(missing.error, "No se puede abrir el archivo recibo.pdf.");
    ReadOptions tiny;
    tiny.maxBytes = 100;
    EXPECT_EQ(readPaidReceipt(good, tiny).error, "El archivo pesa más de 0 MB; no se lee.");
}

TEST(PaidFile, ReadingsOnWorkerThreadsShareNothing) {
    const std::vector<std::uint8_t> pdf = test::writePdf({test::receiptPage(test::typicalPrinted())});
    const FileReading alone = readPaidReceipt(pdf);
    ASSERT_TRUE(alone.ok()) << alone.error;
    std::array<FileReading, 3> readings;
    std::vector<std::thread> workers;
    for (FileReading& r : readings) workers.emplace_back([&r, &pdf] { r = readPaidReceipt(pdf); });
    for (std::thread& t : workers) t.join();
    for (const FileReading& r : readings) {
        ASSERT_EQ(r.receipts.size(), 1u);
        EXPECT_EQ(r.receipts[0].receipt, alone.receipts[0].receipt);
    }
}

TEST(PaidFile, AReadingCanBeStopped) {
    const std::vector<std::uint8_t> pdf = test::writePdf({test::receiptPage(test::typicalPrinted())});
    ReadOptions stop;
    stop.cancelled = [] { return true; };
    const FileReading f = readPaidReceipt(pdf, stop);
    EXPECT_EQ(f.error, "Se interrumpió la lectura del archivo.");
    EXPECT_TRUE(f.receipts.empty());
}

TEST(PaidFile, WithoutTheSpanishOcrDataAScanSaysWhatIsMissing) {
    PdfPage page = test::receiptPage(test::typicalPrinted());
    page.width = 300;
    page.height = 200;
    const std::vector<std::uint8_t> png = pageImagePng(test::writePdf({page}), 1);
    ASSERT_GT(png.size(), 8u);
    const char* before = std::getenv("TESSDATA_PREFIX");
    const std::string saved = before ? before : "";
    setenv("TESSDATA_PREFIX", "/nonexistent/tessdata", 1);
    const FileReading f = readPaidReceipt(png);
    if (before) setenv("TESSDATA_PREFIX", saved.c_str(), 1);
    else unsetenv("TESSDATA_PREFIX");
    EXPECT_EQ(f.error,
              "Falta el reconocimiento de texto en castellano (el paquete tesseract-ocr-spa) para leer escaneos y fotos.");
    EXPECT_TRUE(f.receipts.empty());
}

// The receipt as a scanner gives it: the page drawn at 300 dpi, as a picture.
test::PdfPicture scanOf(const PdfPage& page) {
    const std::vector<std::uint8_t> pdf = test::writePdf({page});
    const PageImage img = pageImage(pdf, 1);
    return {img.width, img.height, img.grey};
}

TEST(PaidFile, AScannedPdfIsReadByOcr) {
    PdfPage scanned;
    scanned.picture = scanOf(test::receiptPage(test::typicalPrinted()));
    ASSERT_EQ(scanned.picture.width, 2479);  // A4 at 300 dpi
    ASSERT_EQ(scanned.picture.height, 3508);
    const FileReading f = readPaidReceipt(test::writePdf({scanned}));
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.receipts.size(), 1u);
    EXPECT_EQ(f.receipts[0].source, ReadSource::ocr);
    expectTypical(f.receipts[0].receipt);
    for (const ReadLine& l : f.receipts[0].receipt.lines) {
        EXPECT_GT(l.value.confidence, 0.5) << l.code;
        EXPECT_LT(l.value.confidence, 1.0) << l.code;
    }
}

// The recognizer sometimes makes nonsense of a clean cell ("1)" for a code,
// "VASTATA" for an amount) in a page it reads well otherwise; such a cell is
// read again alone.
TEST(PaidFile, CellsTheOcrCouldNotMakeOutAreReadAgain) {
    const PdfPage page = test::receiptPage(test::typicalPrinted());
    const PageImage scan = pageImage(test::writePdf({page}), 1);
    ASSERT_GT(scan.width, 0);
    const std::vector<Word> clean = test::wordsOf(page);
    const auto index = [&](const std::string& text, std::size_t from = 0) {
        for (std::size_t i = from; i < clean.size(); ++i) {
            if (clean[i].text == text) return i;
        }
        ADD_FAILURE() << "no word " << text;
        return std::size_t{0};
    };
    const struct {
        const char* name;
        const char* word;
        const char* misread;
        double confidence;
    } cases[] = {
        {"a code", "010", "0)", 0.3},
        {"an earning", "531,34", "VASTATA", 0.3},
        {"the first line's amount", "680,87", "STA", 0.27},
        {"a deduction", "361,37", "S61,S7", 0.3},
        {"the Total Haberes", "3.713,14", "3.713.145", 0.3},
        {"a code read as another, unsure", "505", "595", 0.3},
        {"a code read as one no receipt shows", "084", "034", 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Word> words = clean;
        const std::size_t i = index(c.word);
        words[i].text = c.misread;
        words[i].confidence = c.confidence;
        // Read from the words alone, the row is lost and the sums say so, or
        // its value is left for the user to confirm.
        const ReadReceipt alone = receiptFromWords(words, 1);
        EXPECT_TRUE(!alone.sumsAgree ||
                    std::any_of(alone.lines.begin(), alone.lines.end(), [](const ReadLine& l) { return l.value.toConfirm; }));
        const ReadReceipt r = receiptFromOcrWords(scan, words, 1);
        expectTypical(r);
        for (const ReadLine& l : r.lines) EXPECT_FALSE(l.value.toConfirm) << l.code;
        // The value of the cell read again has the OCR's confidence, not the
        // words' own.
        const auto line = std::find_if(r.lines.begin(), r.lines.end(), [&](const ReadLine& l) {
            return l.code == c.word || l.value.text == c.word;
        });
        ASSERT_TRUE(line != r.lines.end() || r.totalHaberes);
        const double confidence = line != r.lines.end() ? line->value.confidence : r.totalHaberes->confidence;
        EXPECT_LT(confidence, 1.0);
        EXPECT_NE(confidence, c.confidence);
    }
    // A picture that is not the page gives nothing back: no lines and the
    // words' reading is not invented.
    EXPECT_TRUE(receiptFromOcrWords(PageImage{}, clean, 1).lines.empty());
}

// A photo taken from far: the whole page in some 620 × 880 pixels (75 dpi),
// its digits seven pixels high. It is read well only at a larger size.
TEST(PaidFile, APhotoOfFewPixelsIsReadLarger) {
    PdfPage small = test::receiptPage(test::typicalPrinted());
    const double k = 0.25;
    small.width *= k;
    small.height *= k;
    for (test::PdfText& t : small.texts) t.x *= k, t.y *= k, t.size *= k;
    for (test::PdfRect& r : small.rects) r.x *= k, r.y *= k, r.w *= k, r.h *= k;
    const std::vector<std::uint8_t> png = pageImagePng(test::writePdf({small}), 1);
    const FileReading f = readPaidReceipt(png);
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.receipts.size(), 1u);
    expectTypical(f.receipts[0].receipt);
    // The boxes are on the picture as given: the first code at 60 points.
    EXPECT_NEAR(f.receipts[0].receipt.lines.front().codeBox.left, 60 * k * 300 / 72, 6);
}

// A phone-like picture: turned, lit unevenly, with specks.
TEST(PaidFile, ATurnedUnevenlyLitPictureIsCleanedAndRead) {
    PdfPage photo = test::receiptPage(test::typicalPrinted());
    photo.angle = 2.5;
    // Light falling from the left: bands from grey to white under the text.
    for (int k = 0; k < 30; ++k) {
        photo.rects.insert(photo.rects.begin(), test::PdfRect{-40 + k * 22.0, -40, 23, 940, 0.55 + 0.015 * k});
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<double> x(0, 595), y(0, 842);
    for (int k = 0; k < 400; ++k) photo.rects.push_back({x(random), y(random), 0.6, 0.6, 0.2});
    const std::vector<std::uint8_t> png = pageImagePng(test::writePdf({photo}), 1);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(sniffFileKind(png), FileKind::png);
    const FileReading f = readPaidReceipt(png);
    ASSERT_TRUE(f.ok()) << f.error;
    EXPECT_EQ(f.kind, FileKind::png);
    ASSERT_EQ(f.receipts.size(), 1u);
    expectTypical(f.receipts[0].receipt);
    // The boxes are on the picture as given, turned: the crop of the first
    // amount shows it. Its place on the straight page, turned about the centre.
    const ReadLine& first = f.receipts[0].receipt.lines.front();
    const double a = -photo.angle * 3.14159265358979 / 180;
    const double dx = 440 - 17 - photo.width / 2, dy = 164 - 3.5 - photo.height / 2;
    const double px = (photo.width / 2 + dx * std::cos(a) - dy * std::sin(a)) * 300 / 72;
    const double py = (photo.height / 2 + dx * std::sin(a) + dy * std::cos(a)) * 300 / 72;
    const Box& box = first.value.box;
    EXPECT_NEAR((box.left + box.right) / 2, px, 20);
    EXPECT_NEAR((box.top + box.bottom) / 2, py, 20);
}

// A file of poppler's own tools (poppler-utils), run without a shell.
bool runTool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A phone's JPEG: the turned page at 200 dpi, compressed hard.
TEST(PaidFile, ACompressedJpegPhotoIsRead) {
    PdfPage photo = test::receiptPage(test::typicalPrinted());
    photo.angle = -2;
    for (int k = 0; k < 30; ++k) {
        photo.rects.insert(photo.rects.begin(), test::PdfRect{-40, -40 + k * 31.0, 700, 32, 0.6 + 0.013 * k});
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("sueldara-reading-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        const std::vector<std::uint8_t> pdf = test::writePdf({photo});
        std::ofstream(dir / "photo.pdf", std::ios::binary).write(reinterpret_cast<const char*>(pdf.data()),
                                                                   static_cast<std::streamsize>(pdf.size()));
    }
    ASSERT_TRUE(runTool({"/usr/bin/pdftoppm", "-jpeg", "-jpegopt", "quality=50", "-r", "200", "-singlefile",
                         (dir / "photo.pdf").string(), (dir / "photo").string()}));
    const std::vector<std::uint8_t> jpeg = fileBytes(dir / "photo.jpg");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(sniffFileKind(jpeg), FileKind::jpeg);
    const FileReading f = readPaidReceipt(jpeg);
    ASSERT_TRUE(f.ok()) << f.error;
    EXPECT_EQ(f.kind, FileKind::jpeg);
    ASSERT_EQ(f.receipts.size(), 1u);
    expectTypical(f.receipts[0].receipt);
}

}  // namespace
}  // namespace sueldara::reading
