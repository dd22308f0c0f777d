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
    if (tried) return loaded;
    tried = true;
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
    namespace fs = std::filesystem;
    if (const char* given = std::getenv("SUELDARA_READING_MODULE"); given && *given) return given;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path installed = error ? fs::path(SUELDARA_READER_INSTALL_DIR) / kReaderModuleName
                                     : program.parent_path() / SUELDARA_READER_FROM_BINDIR / kReaderModuleName;
    if (fs::exists(installed, error)) return installed.lexically_normal();
    const fs::path built = fs::path(SUELDARA_READER_BUILD_DIR) / kReaderModuleName;
    if (fs::exists(built, error)) return built;
    return installed.lexically_normal();
}

bool readerLoaded() {
    const std::lock_guard<std::mutex> lock(mutex);
    return loaded.functions != nullptr;
}

}  // namespace sueldara::reading
