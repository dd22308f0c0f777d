#pragma once
// No print system answers in a test that includes this: every "Imprimir"
// takes the failure path. Set before anything asks for a printer.

#include <cstdlib>

namespace sueldara::test {

inline const bool kNoPrintSystem = [] {
    setenv("CUPS_SERVER", "/nonexistent/sueldara-test-cups.sock", 1);
    setenv("CUPS_SERVERROOT", "/nonexistent/sueldara-test-cups", 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    return true;
}();

}  // namespace sueldara::test
