#pragma once
// Printing a window's client area as one page: the page image, the same page
// as drawing commands, the default printer with no dialog, and the page as a
// PDF file.

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

class QPrinter;
class QWidget;

namespace sueldara::ui {

// How many device pixels the page image has per screen pixel.
constexpr int kPageImageScale = 3;

// The client area of the window exactly as it now looks, at three times the
// screen resolution. With a bottom below the client area (window pixels) the
// image reaches down to it, and that extra band shows what of the child
// `below` lies there, on white.
QImage capturePage(QWidget* window, QWidget* below = nullptr, int bottom = 0);

// The same page as drawing commands, so that the printer and the PDF file
// get its text as text and its rules as lines, sharp at any resolution.
struct PageDrawing {
    QPicture picture;
    QSize size;  // window pixels
};
PageDrawing recordPage(QWidget* window, QWidget* below = nullptr, int bottom = 0);

enum class PrintStatus {
    printed,           // the queue took the job
    noDefaultPrinter,
    printerRejecting,  // the queue refuses new jobs
    printerStopped,    // the queue holds its jobs and prints nothing
    jobRefused,        // the queue gave the job no id
    printerError,      // the page could not be made or the queue not asked
};

struct PrintOutcome {
    PrintStatus status = PrintStatus::printed;
    QString printerName;  // the default printer, when there is one
    int jobId = 0;        // the queue's id of the job, when printed
};

// Paints the page on an open printer's page, scaled to the printable area
// keeping its proportions, at the top left. False when the painter cannot
// begin or the job cannot be finished.
bool paintPage(QPrinter& printer, const PageDrawing& page);

// One page on the default printer, no dialog. The print system itself is
// asked whether the queue accepts jobs and is not stopped, and whether the
// job got an id; the page goes to it as a PDF laid out for that printer.
// Returns once the job is queued.
PrintOutcome printOnDefaultPrinter(const PageDrawing& page);

// The same page as a PDF file; false when the file cannot be written.
bool savePagePdf(const PageDrawing& page, const QString& path);

// What the user reads when a page was not printed; it ends by offering the
// PDF file.
QString printFailureMessage(const PrintOutcome& outcome);

}  // namespace sueldara::ui
