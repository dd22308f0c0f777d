/*
 * Loads libcups at run time with dlopen and fills one CupsLibrary by looking up each print
 * function with dlsym. The first call to cupsLibrary runs the load and keeps its result; later
 * calls hand back a pointer to that same table, or nullptr if the library or any one function
 * could not be found.
 */
#include "ui/cups_library.h"

#include <dlfcn.h>

#include <optional>

namespace sueldara::ui {
namespace {

template <typename F>
bool find(void* handle, const char* name, F& function) {
    // dlsym yields a void pointer, which is cast to the exact pointer type of the struct field
    // passed in, so F comes from that field.
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<CupsLibrary> load() {
    // Kept loaded for the rest of the program's life.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    CupsLibrary l{};
    // The && chain stops at the first name that is not found, so one missing function makes the
    // whole load fail.
    const bool all = find(handle, "httpConnect2", l.httpConnect2) && find(handle, "httpSetTimeout", l.httpSetTimeout) &&
                     find(handle, "httpClose", l.httpClose) && find(handle, "cupsServer", l.cupsServer) &&
                     find(handle, "ippPort", l.ippPort) && find(handle, "cupsEncryption", l.cupsEncryption) &&
                     find(handle, "cupsGetNamedDest", l.cupsGetNamedDest) &&
                     find(handle, "cupsFreeDests", l.cupsFreeDests) && find(handle, "cupsGetOption", l.cupsGetOption) &&
                     find(handle, "cupsCopyDestInfo", l.cupsCopyDestInfo) &&
                     find(handle, "cupsFreeDestInfo", l.cupsFreeDestInfo) &&
                     find(handle, "cupsGetDestMediaDefault", l.cupsGetDestMediaDefault) &&
                     find(handle, "cupsPrintFile2", l.cupsPrintFile2);
    if (!all) return std::nullopt;
    return l;
}

}  // namespace

const CupsLibrary* cupsLibrary() {
    // A function-local static is initialised once, even when several threads call at the same
    // time; a failed load is kept as nullopt and is not tried again.
    static const std::optional<CupsLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace sueldara::ui
