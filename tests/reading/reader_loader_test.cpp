// The reader loaded only when first used: before, the process holds no PDF
// renderer or OCR; after, the module's functions read a receipt.

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "reading/reader_loader.h"
#include "receipt_pdf.h"

namespace sueldara::reading {
namespace {

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(library) != std::string::npos;
}

TEST(ReaderLoader, LoadsTheRendererAndTheOcrOnlyWhenAsked) {
    EXPECT_FALSE(mapped("libpoppler"));
    EXPECT_FALSE(mapped("libtesseract"));
    EXPECT_FALSE(readerLoaded());
    const LoadedReader reader = loadReader(SUELDARA_READING_MODULE);
    ASSERT_TRUE(reader.functions) << reader.error;
    EXPECT_TRUE(readerLoaded());
    EXPECT_TRUE(mapped("libpoppler"));
    EXPECT_TRUE(mapped("libtesseract"));
    EXPECT_EQ(loadReader("/elsewhere/libsueldara-reading.so").functions, reader.functions);

    ReadOptions options;
    options.ocr = false;
    const std::vector<std::uint8_t> pdf = test::writePdf({test::receiptPage(test::typicalPrinted())});
    const FileReading f = reader.functions->read(pdf, options);
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.receipts.size(), 1u);
    EXPECT_EQ(f.receipts[0].receipt.lines.size(), 11u);
    EXPECT_TRUE(f.receipts[0].receipt.sumsAgree);
    EXPECT_GT(reader.functions->pagePng(pdf, 1, options).size(), 8u);
}

// The programs find the module without being told: in the build tree here,
// and wherever the environment says when it does.
TEST(ReaderLoader, FindsTheModuleOfThisBuildOrTheOneGiven) {
    ASSERT_EQ(unsetenv("SUELDARA_READING_MODULE"), 0);
    EXPECT_TRUE(std::filesystem::equivalent(defaultReaderModule(), SUELDARA_READING_MODULE));
    ASSERT_EQ(setenv("SUELDARA_READING_MODULE", "/otro/lector.so", 1), 0);
    EXPECT_EQ(defaultReaderModule(), std::filesystem::path("/otro/lector.so"));
    ASSERT_EQ(unsetenv("SUELDARA_READING_MODULE"), 0);
}

// Where a program looks for the module: the package's plugins folder reached
// from the program's own folder first, then a build folder's reading/ beside
// the program's folder; with neither, the installed place, for the message.
TEST(ReaderLoader, FindsTheModuleFromTheProgramsFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sueldara-module-" + std::to_string(::getpid()));
    const fs::path program = root / "bin" / "sueldara-recibo";
    const fs::path installed = (root / "bin" / SUELDARA_READER_FROM_PROGRAM / kReaderModuleName).lexically_normal();
    const fs::path built = root / "reading" / kReaderModuleName;
    fs::create_directories(installed.parent_path());
    fs::create_directories(built.parent_path());
    EXPECT_EQ(readerModuleFor(program), installed);  // neither: the installed place
    std::ofstream(built.string()) << "";
    EXPECT_EQ(readerModuleFor(program), built);
    std::ofstream(installed.string()) << "";
    EXPECT_EQ(readerModuleFor(program), installed);
    EXPECT_NE(installed.string().find("/sueldara/plugins/"), std::string::npos) << installed;
    fs::remove_all(root);
}

}  // namespace
}  // namespace sueldara::reading
