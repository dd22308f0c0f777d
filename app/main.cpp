// The program: the data-entry window and the event loop.

#include <QApplication>

#include "ui/application.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sueldara"));
    QApplication::setApplicationVersion(QStringLiteral(SUELDARA_VERSION));
    // The installed menu entry, so that the desktop matches the windows to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ar.sueldara.Sueldara"));
    // Qt's own dialogs and menus (the print question, the save dialog, a text
    // box's menu) in Spanish, as every window of the program, under any
    // locale; Qt's dialogs rather than the desktop's, which speak the
    // session's language.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    sueldara::ui::installSpanishQtTranslations();
    sueldara::ui::Application app;
    app.start();
    return QApplication::exec();
}
