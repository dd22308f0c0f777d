// The receipt window's exports: "Copiar el recibo" to the clipboard, the page
// prepared for paper (white, marks shown, no buttons or notes, down to the
// totals), "Imprimir" on the default printer with its failures told and the
// PDF file offered, "Guardar como PDF…" and the name it proposes.

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ui/receipt_copy.h"
#include "ui/receipt_printer.h"
#include "ui/receipt_window_parts.h"

namespace sueldara::ui {

using namespace receipt_layout;

namespace {

// How long the print system may stay silent before the user is told.
constexpr int kPrinterPatienceMs = 5000;

const QString kOutdatedPrintQuestion = QString::fromUtf8(
    "Los datos cambiaron después de calcular este recibo: no corresponde a los datos ingresados.\n\n"
    "¿Imprimirlo de todos modos?");
const QString kOutdatedSaveQuestion = QString::fromUtf8(
    "Los datos cambiaron después de calcular este recibo: no corresponde a los datos ingresados.\n\n"
    "¿Guardarlo de todos modos?");

}  // namespace

void ReceiptWindow::copyReceipt() {
    if (receipt_.lineCount == 0) return;
    // Tab-separated text and an HTML table: the table keeps the codes as text.
    QGuiApplication::clipboard()->setMimeData(receiptMimeData(receipt_));
}

bool ReceiptWindow::confirmOutdated(const QString& question) {
    Parts& p = *parts_;
    return !p.outdated || p.feedback.confirm(question);
}

struct ReceiptWindow::PreparedPage {
    PageDrawing drawing;
};

ReceiptWindow::PreparedPage ReceiptWindow::preparePage() {
    Parts& p = *parts_;
    const std::array<QWidget*, 5> notes{p.volver, p.imprimir, p.salir, p.text1, p.text12};
    // The notice is the screen's, not the paper's.
    const bool noticeShown = !p.notice->isHidden();
    p.notice->hide();

    // Hiding the focused button would hand the focus to a text box, whose
    // selected text would then show on the page.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) focused->clearFocus();
    else focused = nullptr;

    for (QWidget* w : notes) w->hide();
    fillColour(p.sosten, rgb(kPaper));
    fillColour(this, rgb(kPaper));
    for (QLineEdit* mark : p.marks) mark->show();

    // A long receipt's totals block can lie below the client area; the page
    // then reaches down to just under its last rule, so that no receipt is
    // printed without its net pay.
    const int totalsBottom = p.sosten->y() + p.line17->geometry().bottom() + 1 + twips(kTotalsMargin);
    const int pageBottom = totalsBottom > height() ? totalsBottom : 0;
    // The page is drawn once: the printer and the PDF file play the drawing,
    // and the page image is the same drawing played onto pixels.
    PreparedPage page{recordPage(this, p.sosten, pageBottom)};
    p.lastDrawing = page.drawing;
    p.lastPage = pageImage(page.drawing);

    for (QLineEdit* mark : p.marks) mark->hide();
    fillColour(p.sosten, rgb(kFrameColour));
    fillColour(this, rgb(kPrintedWindowColour));
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) (*it)->show();
    p.notice->setVisible(noticeShown);
    if (focused) focused->setFocus(Qt::OtherFocusReason);
    return page;
}

void ReceiptWindow::imprimir() {
    Parts& p = *parts_;
    if (p.printPending || !confirmOutdated(kOutdatedPrintQuestion)) return;
    const PreparedPage page = preparePage();
    // The print system is asked on a thread of its own: one that does not
    // answer holds nothing here, and after a few seconds the user is told.
    // A click while it is being asked waits for the same answer. (Disabling
    // the button would hand the keyboard to "Salir".)
    p.printPending = true;
    printInBackground(this, page.drawing, kPrinterPatienceMs, [this, drawing = page.drawing](const PrintOutcome& outcome) {
        Parts& parts = *parts_;
        parts.printPending = false;
        if (outcome.status == PrintStatus::printed) return;
        const QString path = parts.feedback.askPdfPath(printFailureMessage(outcome));
        if (!path.isEmpty()) writePdf(drawing, path);
    });
}

bool ReceiptWindow::printPending() const { return parts_->printPending; }

void ReceiptWindow::saveAsPdf() {
    Parts& p = *parts_;
    if (!confirmOutdated(kOutdatedSaveQuestion)) return;
    const QString path = p.feedback.choosePdfPath();
    if (path.isEmpty()) return;
    writePdf(preparePage().drawing, path);
}

void ReceiptWindow::writePdf(const PageDrawing& drawing, QString path) {
    // A name without the extension gets it.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    const QString why = savePagePdf(drawing, path);
    if (!why.isEmpty())
        parts_->feedback.tell(
            QStringLiteral("No se pudo guardar el archivo PDF «%1»: %2").arg(QDir::toNativeSeparators(path), why));
}

QString ReceiptWindow::choosePdfFile(const QString& title) {
    Parts& p = *parts_;
    // Qt's own dialog, which speaks the program's Spanish on every desktop.
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("guardarPdfDialogo"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Archivos PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(p.pdfFolder.isEmpty() ? QDir::homePath() : p.pdfFolder);
    dialog.selectFile(proposedPdfName(qs(receipt_.docente), QDate::currentDate()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    p.pdfFolder = QFileInfo(path).absolutePath();  // offered next time
    return path;
}

QString proposedPdfName(const QString& docente, const QDate& date) {
    // Characters no file system takes, or that split a path, become blanks.
    QString name;
    for (const QChar c : docente) {
        const bool bad = c.unicode() < 0x20 || c == QChar(0x7F) ||
                         QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? QLatin1Char(' ') : c;
    }
    // No hidden file, nor a name of dots alone.
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' '))) name.remove(0, 1);
    name = name.left(100).trimmed();
    const QString day = date.toString(Qt::ISODate);
    return name.isEmpty() ? QStringLiteral("Recibo %1.pdf").arg(day) : QStringLiteral("Recibo %1 %2.pdf").arg(name, day);
}

}  // namespace sueldara::ui
