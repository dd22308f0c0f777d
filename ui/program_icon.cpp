#include "ui/program_icon.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// The built-in copy lives in a static library, whose resources are only
// registered when something calls their initializer.
static void registerProgramIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace sueldara::ui {

QIcon programIcon() {
    registerProgramIconResource();
    // The built-in copy is the SVG drawn in advance at the sizes a window
    // shows: no SVG engine (QtSvg and its plugins) is loaded to show it.
    // Read as PNG, Qt's own reader: a reader that may detect the format asks
    // every image plugin (SVG's among them) whether it knows the file, which
    // loads them all.
    QIcon builtIn;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull()) builtIn.addPixmap(QPixmap::fromImage(picture));
    }
    return QIcon::fromTheme(kProgramIconName, builtIn);
}

void installProgramIcon() { QApplication::setWindowIcon(programIcon()); }

}  // namespace sueldara::ui
