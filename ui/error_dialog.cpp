/*
 * Builds a fixed-size, non-modal orange window that shows the no-category message in large green
 * text, with one default "Aceptar" button whose click hides the window.
 */
#include "ui/error_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "calc/calculation.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "texts/messages.h"

namespace sueldara::ui {

ErrorDialog::ErrorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("error"));
    setWindowTitle(QString::fromUtf8("Error de selección"));
    setModal(false);
    setFixedSize(twips(5115), twips(1515));
    setFont(arialFont(8.25));
    // The size and every position are given in twips and converted by twips() and placeTwips().
    setBackground(this, rgb("#FF8000"));

    QLabel* label = makeLabel(this, "Label1", qs(texts::kNoCategoryMessage), Qt::AlignHCenter | Qt::AlignTop);
    placeTwips(label, 0, 120, 5115, 450);
    setForeground(label, rgb("#008000"));
    label->setFont(arialFont(14.25, true));

    QPushButton* aceptar = makeGraphicalButton(this, "Aceptar", QStringLiteral("Aceptar"), false);
    placeTwips(aceptar, 1680, 720, 1800, 540);
    setBackground(aceptar, rgb("#00FF00"));
    aceptar->setFont(arialFont(14.25, true));
    aceptar->setAutoDefault(true);
    aceptar->setDefault(true);
    connect(aceptar, &QAbstractButton::clicked, this, &QWidget::hide);
}

// Escape and any other rejection click "Aceptar", so every way of closing the dialog goes through
// the one connection that hides it.
void ErrorDialog::reject() { findChild<QPushButton*>(QStringLiteral("Aceptar"))->click(); }

}  // namespace sueldara::ui
