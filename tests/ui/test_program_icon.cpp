// The program's icon: every window shows it in its frame and in the desktop's
// task bar, taken from the icon theme when the package has installed it there
// and from the copy built into the program otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "gui_fixture.h"
#include "ui/program_icon.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

// How many pixels of the icon drawn at this size are not transparent.
int drawnPixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++drawn;
    return drawn;
}

// The icon is drawn, not only named: at 32 pixels the pay slip and the
// calculator cover a good part of the square.
void expectDrawn(const QIcon& icon, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    ASSERT_FALSE(icon.isNull());
    EXPECT_GT(drawnPixels(icon, 32), 32 * 32 / 4);
}

class ProgramIconTest : public GuiFixture {};

TEST_F(ProgramIconTest, EveryWindowShowsTheProgramsIcon) {
    expectDrawn(QApplication::windowIcon(), QStringLiteral("the application's icon"));

    // Every window the program opens: the error dialog, the invalid-entry
    // message, the selection dialog, the receipt window and the box of a
    // line's explanation.
    click(entry(), "Command1");
    ASSERT_NE(errorDialog(), nullptr);
    click(entry(), "horasmedio");
    typeInto(entry(), "numerohorasmed", QStringLiteral("doce"));
    click(entry(), "Command1");
    ASSERT_NE(app().existingInvalidEntryMessage(), nullptr);
    click(app().existingInvalidEntryMessage()->findChild<QPushButton*>(QStringLiteral("Aceptar")));
    enterTypicalRequest();
    ASSERT_NE(dialog(), nullptr);
    auto* window = qobject_cast<ui::ReceiptWindow*>(receipt());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    window->showExplanation(0);
    ASSERT_NE(window->explanationBox(), nullptr);

    const QList<QWidget*> expected{entry(), errorDialog(), app().existingInvalidEntryMessage(), dialog(), receipt(),
                                   window->explanationBox()};
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : expected) EXPECT_TRUE(windows.contains(w)) << w->objectName().toStdString();
    for (QWidget* w : windows) {
        if (!w->isWindow()) continue;
        expectDrawn(w->windowIcon(), QStringLiteral("window ") + w->objectName() + QStringLiteral(" «") +
                                         w->windowTitle() + QStringLiteral("»"));
    }
}

TEST_F(ProgramIconTest, InstalledThemeIconComesFirstAndTheBuiltInCopyOtherwise) {
    // Icon themes in a folder of the test's own; hicolor is the theme every
    // other one falls back to.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    // No theme has it, as when the program runs from its build folder.
    const QIcon builtIn = ui::programIcon();
    expectDrawn(builtIn, QStringLiteral("the built-in copy"));
    EXPECT_TRUE(builtIn.name().isEmpty()) << builtIn.name().toStdString();

    // Where the package installs it: hicolor/scalable/apps.
    const QString apps = themes.path() + QStringLiteral("/hicolor/scalable/apps");
    ASSERT_TRUE(QDir().mkpath(apps));
    QFile index(themes.path() + QStringLiteral("/hicolor/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
                "[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\nContext=Applications\n");
    index.close();
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/icons/ar.sueldara.Sueldara.svg"),
                            apps + QStringLiteral("/ar.sueldara.Sueldara.svg")));
    QIcon::setThemeSearchPaths({themes.path()});
    const QIcon themed = ui::programIcon();
    expectDrawn(themed, QStringLiteral("the theme's icon"));
    EXPECT_EQ(themed.name(), QStringLiteral("ar.sueldara.Sueldara"));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

}  // namespace
}  // namespace sueldara::test
