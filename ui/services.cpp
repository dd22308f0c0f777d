/*
 * Builds widget fonts, colours widgets through their palettes, places them by twips and brings
 * windows forward. Each colour helper copies the widget's palette, changes some roles and writes
 * it back, so roles set by earlier calls survive. setColours applies the foreground, then the
 * background.
 */
#include "ui/services.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace sueldara::ui {

namespace {

QFont makeFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // The SansSerif hint lets Qt fall back to some sans face when the named family is not
    // installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

// Liberation Sans has Arial's metrics; it also stands in for MS Sans Serif,
// whose bitmap faces exist only on Windows.
QFont arialFont(double pointSize, bool bold) { return makeFont(QStringLiteral("Liberation Sans"), pointSize, bold); }
QFont sansSerifFont(double pointSize, bool bold) { return makeFont(QStringLiteral("Liberation Sans"), pointSize, bold); }

void setColours(QWidget* widget, const QColor& foreground, const QColor& background) {
    setForeground(widget, foreground);
    setBackground(widget, background);
}

void fillColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setBackground(QWidget* widget, const QColor& background) {
    // Window, Base and Button together colour frames, text-box interiors and buttons alike.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Button, background);
    widget->setPalette(pal);
    // Without auto-fill, the Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& foreground) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, foreground);
    pal.setColor(QPalette::Text, foreground);
    pal.setColor(QPalette::ButtonText, foreground);
    // No auto-fill here, because text colours need no background painting.
    widget->setPalette(pal);
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

void showWindow(QWidget* window) {
    window->show();
    // raise and activateWindow bring an already shown window to the front and give it focus.
    window->raise();
    window->activateWindow();
}

}  // namespace sueldara::ui
