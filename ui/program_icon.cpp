#include "ui/program_icon.h"

#include <QApplication>

// The built-in copy lives in a static library, whose resources are only
// registered when something calls their initializer.
static void registerProgramIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace sueldara::ui {

QIcon programIcon() {
    registerProgramIconResource();
    // The SVG is drawn by Qt's SVG icon engine (the package libqt6svg6).
    return QIcon::fromTheme(kProgramIconName, QIcon(QStringLiteral(":/icons/ar.sueldara.Sueldara.svg")));
}

void installProgramIcon() { QApplication::setWindowIcon(programIcon()); }

}  // namespace sueldara::ui
