// Scrolling the receipt: the bar moves the frame (its top and height follow
// the bar's value), keeps its height with the window's, and a line reached by
// keyboard is brought just into view.

#include <QScrollBar>

#include <algorithm>

#include "ui/receipt_window_parts.h"

namespace sueldara::ui {

using namespace receipt_layout;

void ReceiptWindow::scrollTo(int value) {
    Parts& p = *parts_;
    p.frameTop = kFrameTopAtZero - value;
    p.frameHeight = kFrameHeight + value;
    placeTwips(p.sosten, kFrameLeft, p.frameTop, kFrameWidth, p.frameHeight);
    p.lines->setGeometry(p.sosten->rect());
}

void ReceiptWindow::fitScrollBar() {
    QScrollBar* bar = parts_->movedor;
    const int height = std::max(0, frameGeometry().height() - twips(400));
    bar->setGeometry(bar->x(), bar->y(), bar->width(), height);
}

void ReceiptWindow::bringIntoView(QWidget* line) {
    // The bar moves just enough for the whole line to show in the window.
    const Parts& p = *parts_;
    const int top = p.frameTop + line->y() * 15;
    const int bottom = top + line->height() * 15;
    const int visible = height() * 15;
    // The value that gives the frame its present top: at the start state
    // (frame at the window's top, bar at 0) that is not the bar's value.
    int value = kFrameTopAtZero - p.frameTop;
    if (bottom > visible) value += bottom - visible + 15;
    else if (top < 0) value += top;
    else return;
    p.movedor->setValue(std::clamp(value, 0, p.movedor->maximum()));
}

}  // namespace sueldara::ui
