// Any bytes read as a paid receipt's file, with small limits and without OCR:
// a Spanish message or receipts, never both; the bytes read from memory and
// from a file give the same reading.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>

#include "fuzz_check.h"
#include "reading/paid_file.h"

using namespace sueldara::reading;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadOptions options;
    options.maxPages = 2;
    options.maxPixels = 1'000'000;
    options.ocr = false;
    const std::span<const std::uint8_t> bytes(data, size);
    const FileReading a = readPaidReceipt(bytes, options);
    CHECK(a.ok() == !a.receipts.empty());
    for (const PageReading& p : a.receipts) CHECK(p.receipt.page >= 1 && p.receipt.page <= a.pages);

    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_paid_file." + std::to_string(getpid()));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const FileReading b = readPaidReceiptFile(file, options);
    CHECK(a.error == b.error);
    CHECK(a.kind == b.kind);
    CHECK(a.receipts.size() == b.receipts.size());
    for (std::size_t i = 0; i < a.receipts.size(); ++i) CHECK(a.receipts[i].receipt == b.receipts[i].receipt);
    return 0;
}
