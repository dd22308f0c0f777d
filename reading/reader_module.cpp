/*
 * Exposes the reading functions through one C entry point that returns a constant table: the
 * version the loader compares, then wrappers around readPaidReceipt, readPaidReceiptFile and
 * pageImagePng.
 */
#include "reading/reader_module.h"

namespace {

sueldara::reading::FileReading read(std::span<const std::uint8_t> bytes, const sueldara::reading::ReadOptions& o) {
    return sueldara::reading::readPaidReceipt(bytes, o);
}

sueldara::reading::FileReading readFile(const std::filesystem::path& path, const sueldara::reading::ReadOptions& o) {
    return sueldara::reading::readPaidReceiptFile(path, o);
}

std::vector<std::uint8_t> pagePng(std::span<const std::uint8_t> bytes, int page,
                                  const sueldara::reading::ReadOptions& o) {
    return sueldara::reading::pageImagePng(bytes, page, o);
}

constexpr sueldara::reading::ReaderFunctions kFunctions{sueldara::reading::kReaderVersion, &read, &readFile,
                                                        &pagePng};

}  // namespace

// extern "C" keeps the name unmangled and default visibility keeps it exported, so dlsym can find
// it by its plain name.
extern "C" __attribute__((visibility("default"))) const sueldara::reading::ReaderFunctions*
sueldara_reading_functions() {
    return &kFunctions;
}
