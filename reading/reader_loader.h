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

// Where the program at programPath finds the module: installed, in the
// package's library folder reached from the program's folder (bin/ to
// lib/.../sueldara/plugins/, wherever the package is installed); in a build folder,
// in reading/ beside the program's folder. The installed place when neither
// holds it, for a message to name.
std::filesystem::path readerModuleFor(const std::filesystem::path& programPath);

// The same for the running program (/proc/self/exe).
std::filesystem::path readerModuleForThisProgram();

}  // namespace sueldara::reading
