// What the program loads to start: the windows and the receipt come up without
// the print system's library, which the first print loads.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "ui/cups_library.h"
#include "gui_fixture.h"

namespace sueldara::test {
namespace {

bool loaded(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(library);
}

class StartLibrariesTest : public GuiFixture {};

TEST_F(StartLibrariesTest, ThePrintSystemIsLoadedOnTheFirstPrintOnly) {
    // The windows up and a receipt computed and shown.
    enterTypicalRequest();
    ASSERT_NE(receipt(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(receipt()));
    EXPECT_FALSE(loaded("libcups.so")) << "the print system's library is loaded before anything is printed";
    EXPECT_FALSE(loaded("libgnutls")) << "TLS is loaded before anything is printed";

    // Printing asks for it, and finds every function it calls.
    ASSERT_NE(ui::cupsLibrary(), nullptr);
    EXPECT_TRUE(loaded("libcups.so"));
}

}  // namespace
}  // namespace sueldara::test
