#pragma once
// The program's icon, shown by every window in its frame and in the desktop's
// task bar.

#include <QIcon>
#include <QString>

namespace sueldara::ui {

// The icon's name in the icon theme, as the installed menu entry names it.
inline const QString kProgramIconName = QStringLiteral("ar.sueldara.Sueldara");

// The installed icon of the icon theme, or the copy built into the program
// when no theme has it (a program run from its build folder).
QIcon programIcon();

// Every window without an icon of its own shows the program's. Needs a
// QApplication.
void installProgramIcon();

}  // namespace sueldara::ui
