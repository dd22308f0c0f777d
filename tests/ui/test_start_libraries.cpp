// What the program loads to start: the windows and the receipt come up without
// the print system's library, which the first print loads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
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

// The program's icon is shown from pictures drawn in advance: the SVG icon
// engine is not loaded to draw it, at any size a window or a task bar asks
// for. (Qt's Fusion style reads its group box frame with the image plugins,
// SVG's among them, whatever the icon.)
TEST_F(StartLibrariesTest, TheIconIsShownWithoutAnSvgEngine) {
    for (int size : {16, 22, 32, 48, 64, 96}) {
        SCOPED_TRACE(size);
        const QImage drawn = QApplication::windowIcon().pixmap(size, size).toImage();
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn.width(), size);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry()));
    EXPECT_FALSE(loaded("libqsvgicon")) << "the SVG icon engine is loaded to show the icon";
}

}  // namespace
}  // namespace sueldara::test
