#include "ui/receipt_printer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "ui/cups_library.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace sueldara::ui {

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

QImage pageImage(const PageDrawing& page) {
    QImage image(page.size * kPageImageScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kPageImageScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A picture plays back at the device's resolution against its own: the
    // scale undoes that, as on the printer's page.
    const double dpiRatio = double(page.picture.logicalDpiX()) / image.logicalDpiX();
    painter.scale(dpiRatio, dpiRatio);
    painter.drawPicture(0, 0, page.picture);
    return image;
}

bool paintPage(QPagedPaintDevice& device, const PageDrawing& page) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The painter starts at the printable area's corner.
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF target = QSizeF(page.size).scaled(area.size(), Qt::KeepAspectRatio);
    // A picture plays back at the device's resolution against its own; the
    // rest of the scale fits the page to the printable area.
    const double dpiRatio = double(page.picture.logicalDpiX()) / device.logicalDpiX();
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

// A4 with a margin of a quarter inch: the paper when the printer names none,
// and the saved PDF file's.
QPageLayout defaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

// Writes the page as a PDF, laid out on `layout`, to an open device.
bool writePdf(QIODevice& out, const PageDrawing& page, const QPageLayout& layout) {
    QPdfWriter pdf(&out);
    pdf.setResolution(1200);
    pdf.setTitle(QString::fromLatin1(kJobTitle));
    pdf.setPageLayout(layout);
    return paintPage(pdf, page);
}

// The print system is asked over this connection only, and no wait on it
// lasts longer than the caller allows.
struct Patience {
    QElapsedTimer started;
    int waitMs = 0;
    const std::atomic<bool>* abandoned = nullptr;
    bool ranOut = false;
};

int keepWaiting(http_t*, void* data) {
    auto* patience = static_cast<Patience*>(data);
    const bool go = !(patience->abandoned && patience->abandoned->load()) && patience->started.elapsed() < patience->waitMs;
    if (!go) patience->ranOut = true;
    return go ? 1 : 0;
}

// The queue's paper and printable area, as the print system states them.
QPageLayout queueLayout(const CupsLibrary& cups, http_t* http, cups_dest_t* dest) {
    cups_dinfo_t* info = cups.cupsCopyDestInfo(http, dest);
    if (!info) return defaultLayout();
    cups_size_t size{};
    const bool known = cups.cupsGetDestMediaDefault(http, dest, info, 0, &size) != 0;
    cups.cupsFreeDestInfo(info);
    if (!known || size.width <= 0 || size.length <= 0) return defaultLayout();
    // Hundredths of a millimetre.
    return QPageLayout(QPageSize(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter),
                       QPageLayout::Portrait,
                       QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0),
                       QPageLayout::Millimeter);
}

// Accepting jobs and not stopped, by the queue's own attributes.
PrintStatus queueState(const CupsLibrary& cups, const cups_dest_t* dest) {
    const char* accepting = cups.cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cups.cupsGetOption("printer-state", dest->num_options, dest->options);
    if (accepting && std::strcmp(accepting, "true") != 0 && std::strcmp(accepting, "1") != 0)
        return PrintStatus::printerRejecting;
    if (state && std::atoi(state) == IPP_PSTATE_STOPPED) return PrintStatus::printerStopped;
    return PrintStatus::printed;
}

}  // namespace

PrintOutcome printOnDefaultPrinter(const PageDrawing& page, int waitMs, const std::atomic<bool>* abandoned,
                                   const std::function<void()>& progress) {
    PrintOutcome outcome;
    Patience patience;
    patience.started.start();
    patience.waitMs = waitMs;
    patience.abandoned = abandoned;

    // No print system to connect to is no printer; one that takes the
    // connection and never answers is a printer that does not answer.
    const CupsLibrary* library = cupsLibrary();
    if (!library) {
        outcome.status = PrintStatus::noDefaultPrinter;
        return outcome;
    }
    const CupsLibrary& cups = *library;
    http_t* http =
        cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1, waitMs, nullptr);
    if (!http) {
        outcome.status = errno == ETIMEDOUT ? PrintStatus::printerNotAnswering : PrintStatus::noDefaultPrinter;
        return outcome;
    }
    cups.httpSetTimeout(http, 0.5, keepWaiting, &patience);
    const auto silent = [&] { return patience.ranOut || (abandoned && abandoned->load()); };

    // Each answer of the print system gives it the whole wait again.
    const auto answered = [&] {
        patience.started.restart();
        if (progress) progress();
    };

    cups_dest_t* dest = cups.cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest) {
        outcome.status = silent() ? PrintStatus::printerNotAnswering : PrintStatus::noDefaultPrinter;
        cups.httpClose(http);
        return outcome;
    }
    answered();
    // A queue's name, "/" and an instance name for a saved set of options.
    outcome.printerName = QString::fromLocal8Bit(dest->name);
    if (dest->instance) outcome.printerName += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
    outcome.status = queueState(cups, dest);
    if (outcome.status == PrintStatus::printed) {
        // The page as a PDF with the printer's paper and printable area,
        // handed to the scheduler, which answers with the job's id.
        const QPageLayout layout = queueLayout(cups, http, dest);
        QTemporaryDir spool;
        QFile file(spool.filePath(QStringLiteral("recibo.pdf")));
        if (silent()) {
            outcome.status = PrintStatus::printerNotAnswering;
        } else if (!spool.isValid() || !file.open(QIODevice::WriteOnly) || !writePdf(file, page, layout)) {
            outcome.status = PrintStatus::printerError;
        } else {
            file.close();
            answered();  // the page took its time, not the print system
            outcome.jobId = cups.cupsPrintFile2(http, dest->name, QFile::encodeName(file.fileName()).constData(), kJobTitle,
                                           0, nullptr);
            outcome.status = outcome.jobId > 0 ? PrintStatus::printed
                             : silent()        ? PrintStatus::printerNotAnswering
                                               : PrintStatus::jobRefused;
        }
    }
    cups.cupsFreeDests(1, dest);
    cups.httpClose(http);
    return outcome;
}

namespace {

// One print on its worker thread; reports once, to its context's thread.
class PrintJob : public QObject {
public:
    PrintJob(QObject* context, const PageDrawing& page, int patienceMs, std::function<void(const PrintOutcome&)> done)
        : QObject(context), done_(std::move(done)) {
        // The worker plays its own copy of the drawing.
        PageDrawing own;
        own.picture.setData(page.picture.data(), page.picture.size());
        own.picture.setBoundingRect(page.picture.boundingRect());
        own.size = page.size;
        // The worker gives up a little after the window has told the user.
        const int waitMs = patienceMs + 1000;
        thread_.reset(QThread::create([this, own = std::move(own), waitMs, patienceMs] {
            // While the print system answers, the window's patience starts over.
            const auto progress = [this, patienceMs] {
                QMetaObject::invokeMethod(
                    this, [this, patienceMs] { if (!reported_) timer_.start(patienceMs); }, Qt::QueuedConnection);
            };
            const PrintOutcome outcome = printOnDefaultPrinter(own, waitMs, &abandoned_, progress);
            QMetaObject::invokeMethod(this, [this, outcome] { report(outcome); }, Qt::QueuedConnection);
        }));
        connect(thread_.get(), &QThread::finished, this, [this] {
            if (reported_) deleteLater();
        });
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            PrintOutcome outcome;
            outcome.status = PrintStatus::printerNotAnswering;
            report(outcome);
        });
        timer_.start(patienceMs);
        thread_->start();
    }
    ~PrintJob() override {
        abandoned_ = true;
        thread_->wait();
    }

private:
    void report(const PrintOutcome& outcome) {
        if (reported_) return;
        reported_ = true;
        timer_.stop();
        abandoned_ = true;  // a late answer is of no use
        // The caller's handler may open a dialog; it runs apart from this
        // job, which goes once its thread has ended.
        QMetaObject::invokeMethod(parent(), [done = std::move(done_), outcome] { done(outcome); }, Qt::QueuedConnection);
        if (thread_->isFinished()) deleteLater();
    }

    std::function<void(const PrintOutcome&)> done_;
    std::unique_ptr<QThread> thread_;
    QTimer timer_;
    std::atomic<bool> abandoned_{false};
    bool reported_ = false;
};

}  // namespace

void printInBackground(QObject* context, const PageDrawing& page, int patienceMs,
                       std::function<void(const PrintOutcome&)> done) {
    new PrintJob(context, page, patienceMs, std::move(done));
}

QString savePagePdf(const PageDrawing& page, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (!writePdf(file, page, defaultLayout())) {
        file.cancelWriting();
        return file.errorString().isEmpty() ? QStringLiteral("no se pudo dibujar la página") : file.errorString();
    }
    if (!file.commit()) return file.errorString();
    return {};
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
    case PrintStatus::printerNotAnswering:
        why = QStringLiteral("La impresora no responde: el recibo no se imprimió.");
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
