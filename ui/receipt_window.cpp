// The receipt window "Haberes" put together: its parts built by the layout
// (receipt_window_layout.cpp), drawn from the sheet (receipt_drawing.cpp),
// explained (receipt_explanations.cpp), read aloud (receipt_readings.cpp),
// scrolled (receipt_scrolling.cpp) and exported (receipt_export.cpp); here the
// window's start, its buttons and menus wired to those jobs, the outdated
// notice and going back.

#include "ui/receipt_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "ui/receipt_window_parts.h"
#include "ui/services.h"

namespace sueldara::ui {

using namespace receipt_layout;

namespace {

const QString kOutdatedNotice = QString::fromUtf8(
    "Los datos cambiaron: este recibo no corresponde a los datos ingresados. Presione Calcular.");

}  // namespace

ReceiptWindow::ReceiptWindow(const ReceiptSheet& sheet, const Receipt& receipt, QWidget* parent)
    : QWidget(parent, Qt::Window), parts_(std::make_unique<Parts>()), sheet_(sheet), receipt_(receipt) {
    setObjectName(QStringLiteral("Haberes"));
    setWindowTitle(QStringLiteral("Haberes"));
    setFont(sansSerifFont(8.25));
    fillColour(this, rgb(kWindowColour));
    resize(twips(kClientWidth), twips(kClientHeight));
    // Never so small that "Volver", "Imprimir" and "Salir" (and the notice
    // under them) fall out of the window.
    setMinimumSize(twips(kClientWidth), twips(kMinimumClientHeight));

    buildLineTable();
    buildTotalsAndHeading();
    buildLineReaders();
    buildPanelFields();
    buildPanelButtonsAndNotes();
    buildPrintMarks();
    buildNotice();
    connectOperations();

    // At start the frame lies at the window's top; once the bar has moved,
    // its value alone decides (100 - v).
    Parts& p = *parts_;
    p.frameTop = 0;
    p.frameHeight = kFrameHeight;
    placeTwips(p.sosten, kFrameLeft, p.frameTop, kFrameWidth, p.frameHeight);
    refreshFromSheet();
}

void ReceiptWindow::refreshFromSheet() {
    drawSheet();
    explainCells();
    readLinesAloud();
}

void ReceiptWindow::presentReceipt() {
    refreshFromSheet();
    setEnabled(true);
    showWindow(this);
    // The keyboard starts on the first line, from which the receipt reads
    // line by line down to the net pay. Its first reading begins with whose
    // receipt it is and for which post or hours.
    if (receipt_.lineCount > 0) {
        LineReader* first = parts_->lineReaders[0];
        first->readHeadingOnce(heading());
        first->setFocus(Qt::OtherFocusReason);
    }
}

void ReceiptWindow::buildNotice() {
    // A band along the window's foot, over the frame's lower part (empty but
    // on the longest receipts, which scroll), shown only while the receipt
    // is outdated; it moves nothing.
    Parts& p = *parts_;
    p.notice = new QLabel(kOutdatedNotice, this);
    p.notice->setObjectName(QStringLiteral("avisoDesactualizado"));
    p.notice->setFont(sansSerifFont(9.75, true));
    p.notice->setWordWrap(true);
    p.notice->setAlignment(Qt::AlignCenter);
    p.notice->setMargin(2);
    p.notice->setAccessibleName(kOutdatedNotice);
    p.notice->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFF80; color: #800000;"
                                           " border: 2px solid #C00000; }"));
    p.notice->hide();
}

void ReceiptWindow::placeNotice() {
    Parts& p = *parts_;
    // Under the receipt frame, clear of the panel.
    const int width = twips(kFrameLeft + kFrameWidth);
    const int height = std::max(p.notice->heightForWidth(width), p.notice->sizeHint().height());
    p.notice->setGeometry(0, this->height() - height, width, height);
    p.notice->raise();
}

void ReceiptWindow::setOutdated(bool outdated) {
    Parts& p = *parts_;
    if (p.outdated == outdated) return;
    p.outdated = outdated;
    if (outdated) {
        placeNotice();
        p.notice->show();
        QAccessibleEvent alert(p.notice, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else {
        p.notice->hide();
    }
}

bool ReceiptWindow::isOutdated() const { return parts_->outdated; }

void ReceiptWindow::setValuesFromPaidReceipt(const QHash<QString, QString>& notes) {
    Parts& p = *parts_;
    for (QLineEdit* box : {p.punbasicos, p.compbas, p.proljor, p.jorcom, p.tardif}) {
        const QString note = notes.value(box->objectName());
        box->setToolTip(note);
        box->setAccessibleDescription(note);
    }
}

void ReceiptWindow::connectOperations() {
    Parts& p = *parts_;
    connect(p.movedor, &QScrollBar::valueChanged, this, &ReceiptWindow::scrollTo);
    connect(p.volver, &QPushButton::clicked, this, &ReceiptWindow::volver);
    connect(p.imprimir, &QPushButton::clicked, this, &ReceiptWindow::imprimir);
    connect(p.salir, &QPushButton::clicked, this, &ReceiptWindow::salirRequested);

    p.feedback.askPdfPath = [this](const QString& message) -> QString {
        const auto answer = QMessageBox::question(this, QStringLiteral("Haberes"), message,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) return {};
        return choosePdfFile(QStringLiteral("Guardar el recibo como PDF"));
    };
    p.feedback.confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Haberes"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    p.feedback.tell = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Haberes"), message);
    };
    p.feedback.choosePdfPath = [this]() -> QString { return choosePdfFile(QStringLiteral("Guardar el recibo como PDF")); };

    // The receipt frame's own menu: how a line was computed, the receipt for a
    // spreadsheet, the printed page as a PDF file. The mouse opens it on the
    // point clicked; the keyboard on a focused line.
    p.sosten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p.sosten, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popUpMenu(at); });
    auto readers = [&p] {
        std::vector<LineReader*> all(p.lineReaders.begin(), p.lineReaders.end());
        all.insert(all.end(), p.totalReaders.begin(), p.totalReaders.end());
        return all;
    };
    for (LineReader* line : readers()) {
        connect(line, &LineReader::menuRequested, this,
                [this](LineReader* l) { popUpMenu(l->geometry().center(), true); });
        connect(line, &LineReader::focusedByKeyboard, this, &ReceiptWindow::bringIntoView);
    }
}

ReceiptWindow::~ReceiptWindow() = default;

QScrollBar* ReceiptWindow::movedor() const { return parts_->movedor; }
QWidget* ReceiptWindow::sosten() const { return parts_->sosten; }
int ReceiptWindow::frameTopTwips() const { return parts_->frameTop; }
int ReceiptWindow::frameHeightTwips() const { return parts_->frameHeight; }
const QImage& ReceiptWindow::lastPage() const { return parts_->lastPage; }
const PageDrawing& ReceiptWindow::lastDrawing() const { return parts_->lastDrawing; }

void ReceiptWindow::setPrintFeedback(PrintFeedback feedback) {
    if (feedback.askPdfPath) parts_->feedback.askPdfPath = std::move(feedback.askPdfPath);
    if (feedback.tell) parts_->feedback.tell = std::move(feedback.tell);
    if (feedback.choosePdfPath) parts_->feedback.choosePdfPath = std::move(feedback.choosePdfPath);
    if (feedback.confirm) parts_->feedback.confirm = std::move(feedback.confirm);
}

void ReceiptWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitScrollBar();
    placeNotice();
}

void ReceiptWindow::closeEvent(QCloseEvent* event) {
    // Closing through the frame is "Volver": the window is only hidden.
    event->ignore();
    volver();
}

void ReceiptWindow::volver() {
    setEnabled(false);
    hide();
    emit volverRequested();
}

}  // namespace sueldara::ui
