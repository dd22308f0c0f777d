#pragma once
// The reader as a module that a program loads the first time the user opens a
// paid receipt, so that the PDF renderer and the OCR are not loaded at start.
// The module exports one C function that gives the reader's functions; the
// loader (reader_loader.h) finds it. Each function may be called from a
// worker thread; none keeps state between calls.

#include "reading/paid_file.h"

namespace sueldara::reading {

struct ReaderFunctions {
    int version;
    FileReading (*read)(std::span<const std::uint8_t> bytes, const ReadOptions& options);
    FileReading (*readFile)(const std::filesystem::path& path, const ReadOptions& options);
    std::vector<std::uint8_t> (*pagePng)(std::span<const std::uint8_t> bytes, int page, const ReadOptions& options);
};

// Raised whenever ReaderFunctions or the types it passes change.
inline constexpr int kReaderVersion = 1;
inline constexpr const char* kReaderEntryPoint = "sueldara_reading_functions";
inline constexpr const char* kReaderModuleName = "libsueldara-reading.so";

}  // namespace sueldara::reading

extern "C" const sueldara::reading::ReaderFunctions* sueldara_reading_functions();
