#pragma once
// Loads the reader module (reader_module.h) the first time it is asked for;
// later calls give the same functions. Safe to call from any thread.

#include <filesystem>
#include <string>

#include "reading/reader_module.h"

namespace sueldara::reading {

struct LoadedReader {
    const ReaderFunctions* functions = nullptr;
    std::string error;  // a Spanish message when the module could not be loaded
};

// The module at the given path (the first call's path is the one loaded).
LoadedReader loadReader(const std::filesystem::path& module);

// Where this program's module is: $SUELDARA_READING_MODULE when set; else
// beside the installed programs (<prefix>/lib/sueldara, found from the running
// program's own folder); else the build tree's module, for programs run from
// where they were built. The first candidate that exists; the installed place
// when none does (loading it then says what is missing).
std::filesystem::path defaultReaderModule();

// Whether the module has been loaded in this process.
bool readerLoaded();

}  // namespace sueldara::reading
