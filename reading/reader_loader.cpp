#include "reading/reader_loader.h"

#include <dlfcn.h>

#include <mutex>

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

bool readerLoaded() {
    const std::lock_guard<std::mutex> lock(mutex);
    return loaded.functions != nullptr;
}

}  // namespace sueldara::reading
