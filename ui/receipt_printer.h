#pragma once
// Printing a window's client area as one page: the page as drawing commands,
// its image, the default printer with no dialog, and the page as a
// PDF file.

#include <QImage>
#include <QObject>
#include <QPicture>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace sueldara::ui {

// How many device pixels the page image has per screen pixel.
constexpr int kPageImageScale = 3;

// The client area of the window exactly as it now looks, as drawing commands,
// so that the printer and the PDF file get its text as text and its rules as
// lines, sharp at any resolution. With a bottom below the client area (window
// pixels) the page reaches down to it, and that extra band shows what of the
// child `below` lies there, on white.
struct PageDrawing {
    QPicture picture;
    QSize size;  // window pixels
};
PageDrawing recordPage(QWidget* window, QWidget* below = nullptr, int bottom = 0);

// The page as an image: the drawing played onto pixels, at three times the
// screen resolution. The page is drawn once; its image, its print and its PDF
// file are that one drawing.
QImage pageImage(const PageDrawing& page);

enum class PrintStatus {
    printed,           // the queue took the job
    noDefaultPrinter,
    printerRejecting,  // the queue refuses new jobs
    printerStopped,    // the queue holds its jobs and prints nothing
    jobRefused,        // the queue gave the job no id
    printerError,      // the page could not be made or the queue not asked
    printerNotAnswering,  // the print system took the connection and said nothing
};

struct PrintOutcome {
    PrintStatus status = PrintStatus::printed;
    QString printerName;  // the default printer, when there is one
    int jobId = 0;        // the queue's id of the job, when printed
};

// Paints the page on a page of the device (a PDF writer), scaled to its
// printable area keeping its proportions, at the top left. False when the
// painter cannot begin or the page cannot be finished.
bool paintPage(QPagedPaintDevice& device, const PageDrawing& page);

// One page on the default printer, no dialog. The print system itself is
// asked, over a connection of this call's own, for the default queue, whether
// it accepts jobs and is not stopped, and for its paper; the page goes to it
// as a PDF laid out for that paper, and the job's id says it was queued.
// A wait for the print system ends once it has been silent for waitMs, or as
// soon as `abandoned` reads true (checked about twice a second): the outcome
// is then printerNotAnswering. `progress` is called, on this thread, each
// time the print system has answered. Blocks: run it on a thread of its own.
PrintOutcome printOnDefaultPrinter(const PageDrawing& page, int waitMs, const std::atomic<bool>* abandoned = nullptr,
                                   const std::function<void()>& progress = {});

// Prints the page as printOnDefaultPrinter does, on a thread of its own, and
// hands the outcome to `done` on the context's thread. When the print system
// has been silent for patienceMs, `done` gets printerNotAnswering then and the
// late answer is dropped. The job ends with the context.
void printInBackground(QObject* context, const PageDrawing& page, int patienceMs,
                       std::function<void(const PrintOutcome&)> done);

// The same page as a PDF file, A4; empty when written, otherwise the
// system's reason ("Permission denied").
QString savePagePdf(const PageDrawing& page, const QString& path);

// What the user reads when a page was not printed; it ends by offering the
// PDF file.
QString printFailureMessage(const PrintOutcome& outcome);

}  // namespace sueldara::ui
