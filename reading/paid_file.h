#pragma once
// A paid receipt read from a file: a PDF (its own text, or its pages read by
// OCR when they are scans), a PNG or a JPEG picture. One receipt a page.
//
// Nothing here is shared between calls: a front end may read from a worker
// thread and stop a reading through `cancelled`. No PDF or OCR type appears
// in this interface, so a program may load the library only when it is used.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "reading/read_receipt.h"

namespace sueldara::reading {

struct ReadOptions {
    int maxPages = 50;                            // a PDF with more pages is refused
    std::int64_t maxPixels = 50'000'000;          // a picture (or a page at 300 dpi) beyond this is refused or scaled
    std::size_t maxBytes = 64u * 1024u * 1024u;   // a bigger file is refused
    bool ocr = true;                              // without OCR, scans and pictures give no receipt
    std::function<bool()> cancelled;              // asked between pages and OCR passes
};

enum class FileKind { unknown, pdf, png, jpeg };

// How each receipt was read.
enum class ReadSource { pdfText, ocr };

struct PageReading {
    ReadReceipt receipt;
    ReadSource source = ReadSource::pdfText;
};

struct FileReading {
    FileKind kind = FileKind::unknown;
    int pages = 0;
    std::vector<PageReading> receipts;  // the pages with a receipt, in order
    std::string error;                  // a Spanish message; nothing was read when set

    bool ok() const { return error.empty(); }
};

// What the first bytes say the file is.
FileKind sniffFileKind(std::span<const std::uint8_t> bytes);

FileReading readPaidReceipt(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
FileReading readPaidReceiptFile(const std::filesystem::path& path, const ReadOptions& options = {});

// A page of the file in grey, one byte a pixel, rows top to bottom.
struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;
};

// A page of the file as its readings see it: a PDF page drawn at 300 dpi, a
// picture as it is. Empty when the page cannot be drawn.
PageImage pageImage(std::span<const std::uint8_t> bytes, int page, const ReadOptions& options = {});

// The receipt from the words an OCR reading found on a page (a picture as
// pageImage gives it, the words' boxes in its pixels). The cells of the table
// the reading could not make out, a code on a row with an amount or an amount
// on a row with a code, are read again alone, and kept when the receipt reads
// better with them. No lines when the Spanish OCR is missing.
ReadReceipt receiptFromOcrWords(const PageImage& page, std::span<const Word> words, int number);

// A page of the file as PNG bytes, the pixels the boxes of its readings refer
// to (a PDF page at 300 dpi, a picture as it is), for showing the crop a value
// was read from. Empty when the page cannot be drawn.
std::vector<std::uint8_t> pageImagePng(std::span<const std::uint8_t> bytes, int page,
                                       const ReadOptions& options = {});

}  // namespace sueldara::reading
