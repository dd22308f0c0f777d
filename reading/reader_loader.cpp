/*
 * Loads the reader module once per process and finds where its file lives. loadReader makes one
 * attempt under a mutex: it opens the library, looks up its entry point and checks the table's
 * version. It then caches either the function table or a Spanish error, and every later call
 * returns that result whatever path it is given. defaultReaderModule picks the path to pass,
 * trying the environment variable, then readerModuleForThisProgram, then the build tree.
 */
#include "reading/reader_loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace sueldara::reading {

namespace {

std::mutex mutex;
bool tried = false;
LoadedReader loaded;

}  // namespace

LoadedReader loadReader(const std::filesystem::path& module) {
    const std::lock_guard<std::mutex> lock(mutex);
    // The first outcome, success or failure, is kept, so a failed load is never retried with
    // another path.
    if (tried) return loaded;
    tried = true;
    // RTLD_NOW resolves all of the module's symbols now, so a missing one fails here rather than
    // at a later call.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = "No se puede cargar el lector de recibos (" + module.filename().string() + ").";
        return loaded;
    }
    using Entry = const ReaderFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kReaderEntryPoint));
    const ReaderFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->version != kReaderVersion) {
        loaded.error = "El lector de recibos (" + module.filename().string() + ") no corresponde a este programa.";
        return loaded;  // the handle stays open: the module may be in use elsewhere
    }
    loaded.functions = functions;
    return loaded;
}

std::filesystem::path defaultReaderModule() {
    if (const char* given = std::getenv("SUELDARA_READING_MODULE"); given && *given) return given;
    const std::filesystem::path found = readerModuleForThisProgram();
    std::error_code ec;
    if (std::filesystem::is_regular_file(found, ec)) return found;
    // A program of this build tree, wherever in it (a test's folder).
    const std::filesystem::path built = std::filesystem::path(SUELDARA_READER_BUILD_DIR) / kReaderModuleName;
    return std::filesystem::is_regular_file(built, ec) ? built : found;
}

std::filesystem::path readerModuleFor(const std::filesystem::path& programPath) {
    const std::filesystem::path folder = programPath.parent_path();
    const std::filesystem::path installed = (folder / SUELDARA_READER_FROM_PROGRAM / kReaderModuleName).lexically_normal();
    // For a program at /b/bin/sueldara, lexically_normal collapses the .. and gives /b/reading/
    // followed by the module name.
    const std::filesystem::path built = (folder / ".." / "reading" / kReaderModuleName).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    if (std::filesystem::is_regular_file(built, ec)) return built;
    return installed;
}

std::filesystem::path readerModuleForThisProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the paths are worked out as if the program were installed in
    // /usr/bin.
    return readerModuleFor(ec ? std::filesystem::path("/usr/bin/sueldara") : self);
}

bool readerLoaded() {
    const std::lock_guard<std::mutex> lock(mutex);
    return loaded.functions != nullptr;
}

}  // namespace sueldara::reading
