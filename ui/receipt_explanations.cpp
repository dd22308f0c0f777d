// The receipt's explanations in the window: each cell's tooltip and accessible
// description, the line or total under a point of the frame, the frame's
// context menu and the explanation box.

#include "ui/receipt_explanations.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/receipt_window_parts.h"
#include "texts/totals.h"
#include "texts/explanation_text.h"

namespace sueldara::ui {

using namespace receipt_layout;

// Totals use the negative numbers -1, -2 and -3, and each is built from the receipt itself. Both
// totals and lines go through texts::explanationText with the receipt's decimal separator, so the
// numbers match the receipt's own format. Any other number outside 0 to lineCount - 1 gives an
// empty string, and showExplanation treats that as nothing to show.
QString explanationOf(const Receipt& receipt, int line) {
    const char sep = receipt.decimalSeparator;
    switch (line) {
        case -1: return qs(texts::explanationText(texts::totalText(texts::Total::haberes).explanation(receipt), sep));
        case -2: return qs(texts::explanationText(texts::totalText(texts::Total::descuentos).explanation(receipt), sep));
        case -3: return qs(texts::explanationText(texts::totalText(texts::Total::liquido).explanation(receipt), sep));
        default: break;
    }
    // Rows at or past lineCount may still hold slots from an earlier receipt; the guard keeps them
    // unexplained.
    if (line < 0 || line >= receipt.lineCount) return {};
    return qs(texts::explanationText(receipt.lineSlots[static_cast<std::size_t>(line)].explanation, sep));
}

// "010 Antigüedad", "Total Haberes": what the explanation box is about.
QString subjectOf(const Receipt& receipt, int line) {
    switch (line) {
        case -1: return qs(texts::totalText(texts::Total::haberes).caption);
        case -2: return qs(texts::totalText(texts::Total::descuentos).caption);
        case -3: return qs(texts::totalText(texts::Total::liquido).caption);
        default: break;
    }
    // The code and concept text are joined with one blank, each converted from UTF-8 using its
    // stated size.
    const PayLine& l = receipt.lineSlots[static_cast<std::size_t>(line)];
    return QString::fromUtf8(l.code.data(), static_cast<qsizetype>(l.code.size())) + QLatin1Char(' ') +
           QString::fromUtf8(l.conceptText.data(), static_cast<qsizetype>(l.conceptText.size()));
}

// Every one of kSheetRows rows gets new text, and rows past lineCount get an empty string. This
// clears tooltips left by a longer earlier receipt.
void ReceiptWindow::explainCells() {
    Parts& p = *parts_;
    for (int r = 0; r < kSheetRows; ++r) {
        const QString text = r < receipt_.lineCount ? explanationOf(receipt_, r) : QString();
        // A row has five cells: label1 holds two per row, at r and at r + kSheetRows.
        for (QWidget* cell : {static_cast<QWidget*>(p.cod[r]), static_cast<QWidget*>(p.label10[r]),
                              static_cast<QWidget*>(p.label19[r]), static_cast<QWidget*>(p.label1[r]),
                              static_cast<QWidget*>(p.label1[r + kSheetRows])}) {
            cell->setToolTip(text);
            cell->setAccessibleDescription(text);
        }
    }
    // With no lines computed, the totals explain nothing, even though their cells are still there.
    const bool computed = receipt_.lineCount > 0;
    const std::array<std::pair<int, std::array<QWidget*, 2>>, 3> totals{{
        {-1, {p.label15, p.thaberes}},
        {-2, {p.label16, p.tdescuentos}},
        {-3, {p.label17, p.liquido}},
    }};
    for (const auto& [which, cells] : totals) {
        const QString text = computed ? explanationOf(receipt_, which) : QString();
        for (QWidget* cell : cells) {
            cell->setToolTip(text);
            cell->setAccessibleDescription(text);
        }
    }
    // An open box would describe the previous receipt, so it is hidden rather than refreshed.
    if (p.explanationBox && p.explanationBox->isVisible()) p.explanationBox->hide();
}

// Rows are half-open bands from rowTop to separatorY, in twips. The totals are bands between the
// tops of the rules: line6 to line15 gives -1, up to line16 gives -2, up to line17 gives -3. For
// example, a y exactly at line15's top gives -2, not -1.
int ReceiptWindow::lineAt(const QPoint& framePos) const {
    const Parts& p = *parts_;
    const int y = framePos.y();
    // Only rows that are both computed and on the sheet are hit-tested.
    for (int r = 0; r < receipt_.lineCount && r < kSheetRows; ++r) {
        if (y >= twips(rowTop(r)) && y < twips(separatorY(r))) return r;
    }
    if (receipt_.lineCount == 0) return kNoLine;
    const int line6 = p.line6->geometry().top();
    const int line15 = p.line15->geometry().top();
    const int line16 = p.line16->geometry().top();
    const int line17 = p.line17->geometry().top();
    if (y >= line6 && y < line15) return -1;
    if (y >= line15 && y < line16) return -2;
    if (y >= line16 && y < line17) return -3;
    return kNoLine;
}

// A new menu is built on each call, and the caller owns it. The line under the point is captured
// by value when the menu is built.
QMenu* ReceiptWindow::contextMenuAt(const QPoint& framePos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuRecibo"));
    const int line = lineAt(framePos);
    QAction* how = menu->addAction(QString::fromUtf8("¿Cómo se calculó esta línea?"));
    how->setObjectName(QStringLiteral("comoSeCalculo"));
    how->setEnabled(line != kNoLine);
    connect(how, &QAction::triggered, this, [this, line] { showExplanation(line); });
    QAction* copy = menu->addAction(QStringLiteral("Copiar el recibo"));
    copy->setObjectName(QStringLiteral("copiarRecibo"));
    // Copying and comparing need a computed receipt; saving as PDF stays enabled either way.
    copy->setEnabled(receipt_.lineCount > 0);
    connect(copy, &QAction::triggered, this, &ReceiptWindow::copyReceipt);
    QAction* pdf = menu->addAction(QString::fromUtf8("Guardar como PDF…"));
    pdf->setObjectName(QStringLiteral("guardarPdf"));
    connect(pdf, &QAction::triggered, this, &ReceiptWindow::saveAsPdf);
    QAction* compare = menu->addAction(QString::fromUtf8("Comparar con mi recibo…"));
    compare->setObjectName(QStringLiteral("compararRecibo"));
    compare->setEnabled(receipt_.lineCount > 0);
    connect(compare, &QAction::triggered, this, &ReceiptWindow::compareRequested);
    return menu;
}

// The box is created once, on first use, and reused after that. Later calls only replace its title
// and text. It is not modal, so the receipt window stays usable beside it.
void ReceiptWindow::showExplanation(int line) {
    Parts& p = *parts_;
    const QString text = explanationOf(receipt_, line);
    // An empty explanation, such as for kNoLine, opens nothing.
    if (text.isEmpty()) return;
    if (!p.explanationBox) {
        p.explanationBox = new QDialog(this, Qt::Window);
        p.explanationBox->setObjectName(QStringLiteral("explicacion"));
        p.explanationBox->setModal(false);
        auto* layout = new QVBoxLayout(p.explanationBox);
        p.explanationText = new QPlainTextEdit(p.explanationBox);
        p.explanationText->setObjectName(QStringLiteral("textoExplicacion"));
        p.explanationText->setReadOnly(true);
        p.explanationText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        p.explanationText->setAccessibleName(QString::fromUtf8("Cómo se calculó"));
        layout->addWidget(p.explanationText);
        auto* buttons = new QDialogButtonBox(p.explanationBox);
        // "Volver", as in the receipt window; Esc does the same.
        QPushButton* close = buttons->addButton(QStringLiteral("Volver"), QDialogButtonBox::RejectRole);
        close->setObjectName(QStringLiteral("Volver"));
        // Rejecting hides the box instead of destroying it, so the next call reuses it.
        connect(buttons, &QDialogButtonBox::rejected, p.explanationBox, &QDialog::hide);
        layout->addWidget(buttons);
        p.explanationBox->resize(twips(kExplanationWidth), twips(kExplanationHeight));
    }
    p.explanationBox->setWindowTitle(QString::fromUtf8("¿Cómo se calculó? ") + subjectOf(receipt_, line));
    p.explanationText->setPlainText(subjectOf(receipt_, line) + QStringLiteral(": ") + text);
    p.explanationBox->show();
    p.explanationBox->raise();
    p.explanationBox->activateWindow();
    // Focus goes to the text, so it can be selected from the keyboard at once.
    p.explanationText->setFocus(Qt::OtherFocusReason);
}

QDialog* ReceiptWindow::explanationBox() const { return parts_->explanationBox; }

// framePos is in the coordinates of sosten and is mapped to global coordinates for the popup.
// WA_DeleteOnClose frees the menu that contextMenuAt built.
void ReceiptWindow::popUpMenu(const QPoint& framePos, bool fromKeyboard) {
    QMenu* menu = contextMenuAt(framePos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(parts_->sosten->mapToGlobal(framePos));
    // Opened from the keyboard, the menu starts on its first entry, so that
    // Enter does it at once.
    if (fromKeyboard) {
        for (QAction* action : menu->actions()) {
            // Disabled entries are skipped. When no line is under the point, the first entry is
            // disabled, so the active entry becomes "Copiar el recibo" or the next enabled one.
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
}

}  // namespace sueldara::ui
