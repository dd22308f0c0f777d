#include "receipt_printer.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

namespace sueldara::ui {

QImage capturePage(QWidget* window, QWidget* below, int bottom) {
    const int clientHeight = window->height();
    const bool extended = below && bottom > clientHeight;
    const QSize size(window->width(), extended ? bottom : clientHeight);
    QImage image(size * kPageImageScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kPageImageScale);
    image.fill(Qt::white);
    const QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
    window->render(&image, QPoint(), QRegion(), flags);
    if (extended) {
        // The child's band under the client area, drawn just below it.
        const QPoint origin = below->mapTo(window, QPoint(0, 0));
        const QRect band(0, clientHeight - origin.y(), below->width(), bottom - clientHeight);
        below->render(&image, QPoint(origin.x(), clientHeight), QRegion(band), flags);
    }
    return image;
}

PageDrawing recordPage(QWidget* window, QWidget* below, int bottom) {
    const int clientHeight = window->height();
    const bool extended = below && bottom > clientHeight;
    PageDrawing page;
    page.size = QSize(window->width(), extended ? bottom : clientHeight);
    QPainter painter(&page.picture);
    painter.fillRect(QRect(QPoint(0, 0), page.size), Qt::white);
    const QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
    window->render(&painter, QPoint(), QRegion(), flags);
    if (extended) {
        const QPoint origin = below->mapTo(window, QPoint(0, 0));
        const QRect band(0, clientHeight - origin.y(), below->width(), bottom - clientHeight);
        below->render(&painter, QPoint(origin.x(), clientHeight), QRegion(band), flags);
    }
    painter.end();
    page.picture.setBoundingRect(QRect(QPoint(0, 0), page.size));
    return page;
}

bool paintPage(QPrinter& printer, const PageDrawing& page) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF target = QSizeF(page.size).scaled(area.size(), Qt::KeepAspectRatio);
    // pageRect is measured from the paper's corner, the painter from the
    // printable area's.
    // A picture plays back at the device's resolution against its own; the
    // rest of the scale fits the page to the printable area.
    const double dpiRatio = double(page.picture.logicalDpiX()) / printer.logicalDpiX();
    const double scale = target.width() / page.size.width() * dpiRatio;
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, page.picture);
    // Children reaching past the page (the tall receipt frame) end at its
    // lower edge: below it the paper stays white.
    painter.setClipping(false);
    const double pageBottom = page.size.height() / dpiRatio;
    painter.fillRect(QRectF(-pageBottom, pageBottom, 4 * pageBottom, 4 * pageBottom), Qt::white);
    return painter.end();
}

namespace {

const char* const kJobTitle = "Recibo de haberes";

// What the scheduler says of a queue that is there: accepting jobs or not,
// stopped or not. printerError when it cannot be asked.
PrintStatus queueState(const QByteArray& queue, const QByteArray& instance) {
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return PrintStatus::printerError;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    PrintStatus status = PrintStatus::printed;
    if (accepting && std::strcmp(accepting, "true") != 0 && std::strcmp(accepting, "1") != 0)
        status = PrintStatus::printerRejecting;
    else if (state && std::atoi(state) == IPP_PSTATE_STOPPED)
        status = PrintStatus::printerStopped;
    cupsFreeDests(1, dest);
    return status;
}

}  // namespace

PrintOutcome printOnDefaultPrinter(const PageDrawing& page) {
    PrintOutcome outcome;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) {
        outcome.status = PrintStatus::noDefaultPrinter;
        return outcome;
    }
    outcome.printerName = info.printerName();
    // A queue's name, "/" and an instance name for a saved set of options.
    const QByteArray fullName = outcome.printerName.toLocal8Bit();
    const qsizetype slash = fullName.indexOf('/');
    const QByteArray queue = slash < 0 ? fullName : fullName.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : fullName.mid(slash + 1);

    outcome.status = queueState(queue, instance);
    if (outcome.status != PrintStatus::printed) return outcome;

    // The page as a PDF with the printer's paper and printable area, handed
    // to the scheduler, which answers with the job's id.
    const QPrinter printer(info, QPrinter::HighResolution);
    QTemporaryDir spool;
    if (!spool.isValid()) {
        outcome.status = PrintStatus::printerError;
        return outcome;
    }
    const QString file = spool.filePath(QStringLiteral("recibo.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setDocName(QString::fromLatin1(kJobTitle));
    if (!paintPage(pdf, page)) {
        outcome.status = PrintStatus::printerError;
        return outcome;
    }
    outcome.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(file).constData(),
                                   kJobTitle, 0, nullptr);
    outcome.status = outcome.jobId > 0 ? PrintStatus::printed : PrintStatus::jobRefused;
    return outcome;
}

bool savePagePdf(const PageDrawing& page, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(QStringLiteral("Recibo de haberes"));
    return paintPage(printer, page);
}

QString printFailureMessage(const PrintOutcome& outcome) {
    QString why;
    switch (outcome.status) {
    case PrintStatus::noDefaultPrinter:
        why = QStringLiteral("No se pudo imprimir el recibo: no hay ninguna impresora predeterminada.");
        break;
    case PrintStatus::printerRejecting:
        why = QStringLiteral("No se pudo imprimir el recibo: la impresora «%1» no acepta trabajos.")
                  .arg(outcome.printerName);
        break;
    case PrintStatus::printerStopped:
        why = QStringLiteral("No se pudo imprimir el recibo: la impresora «%1» está detenida.").arg(outcome.printerName);
        break;
    case PrintStatus::jobRefused:
        why = QStringLiteral("No se pudo imprimir el recibo: la impresora «%1» no aceptó el trabajo.")
                  .arg(outcome.printerName);
        break;
    default:
        why = QStringLiteral("No se pudo imprimir el recibo en la impresora «%1».").arg(outcome.printerName);
        break;
    }
    return why + QStringLiteral("\n\n¿Querés guardarlo como archivo PDF?");
}

}  // namespace sueldara::ui
