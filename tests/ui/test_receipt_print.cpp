// "Imprimir" through a real print system: a private CUPS scheduler whose
// default queue keeps the job's PDF; the page that comes out is rendered with
// pdftoppm and looked at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "cups_server.h"
#include "ui/receipt_printer.h"
#include "receipt_requests.h"
#include "ui/receipt_window.h"
#include "calc/seniority.h"
#include "ui/services.h"

using namespace sueldara;
using namespace sueldara::ui;  // the window and its sheet

using sueldara::ui::ReceiptWindow;
using sueldara::ui::twips;

namespace {

// One scheduler for the whole process, started before any test asks for a
// printer (CUPS clients read the server's address once).
test::CupsServer* printSystem = nullptr;

// Registered as a global gtest environment, so its SetUp runs once before the first test and its
// TearDown once after the last; the fixture reaches the scheduler only through printSystem.
class PrintSystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<test::CupsServer>();
        // The pointer is published even if start fails; RealPrintTest::SetUp then reports
        // running() and error() as a per-test failure.
        server_->start();
        printSystem = server_.get();
    }
    void TearDown() override {
        // The pointer is cleared before the server is destroyed, so nothing can reach a stopped
        // scheduler through it.
        printSystem = nullptr;
        server_.reset();  // stops cupsd
    }

private:
    std::unique_ptr<test::CupsServer> server_;
};

// The variable exists only so that the registration happens during static initialization, before
// main runs the tests; gtest owns the environment object from then on.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintSystemEnvironment);

// Runs a poppler tool; its standard output, or empty on failure.
QByteArray run(const QString& program, const QStringList& args, QString* error) {
    // Any of three outcomes counts as failure: no finish within 60000 ms, a crash, or a nonzero
    // exit code. Each writes the command line, Qt's error string and the tool's standard error
    // into *error and returns an empty array. On success *error is left as it was, so callers pass
    // an empty string.
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                 process.errorString() + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

// Where a point of the window lands on the rendered page: the window's image
// fills the printable area's width (or height), keeping its proportions, from
// the printable area's top left corner.
struct PageMapping {
    // leftInch and topInch are the printable area's corner on the paper; inchPerPixel is the paper
    // length of one window pixel; dpi is the resolution of the rendered image.
    double leftInch = 0, topInch = 0, inchPerPixel = 0;  // per window pixel
    int dpi = 0;
    // Twips become window pixels through twips(), then inches, then image pixels, truncated by
    // int(). For example, with leftInch 0.25, inchPerPixel 0.01, dpi 50 and twips(x) equal to 100,
    // x lands at (0.25 + 1.0) * 50 = 62.
    QPoint at(int xTwips, int yTwips) const {
        return QPoint(int((leftInch + twips(xTwips) * inchPerPixel) * dpi),
                      int((topInch + twips(yTwips) * inchPerPixel) * dpi));
    }
    // Each corner is mapped on its own. QRect(topLeft, bottomRight) keeps both corners inclusive,
    // so callers can loop up to bottom() and right().
    QRect rect(const QRect& windowPixels) const {
        auto map = [&](QPoint p) {
            return QPoint(int((leftInch + p.x() * inchPerPixel) * dpi), int((topInch + p.y() * inchPerPixel) * dpi));
        };
        return QRect(map(windowPixels.topLeft()), map(windowPixels.bottomRight()));
    }
};

// The printer is opened on the private queue, the same default queue the window prints to. Its
// printable rect in inches is the target area.
PageMapping mappingFor(const QSize& windowSize, int dpi) {
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromLatin1(test::CupsServer::kQueue)),
                     QPrinter::HighResolution);
    const QRectF page = printer.pageRect(QPrinter::Inch);
    // The window size is scaled into the printable area with its aspect ratio kept. For example,
    // an 800x600 window on an 8x10 inch area fits to 8x6 inches, so inchPerPixel is 8/800 = 0.01
    // both across and down.
    const QSizeF fitted = QSizeF(windowSize).scaled(page.size(), Qt::KeepAspectRatio);
    return {page.left(), page.top(), fitted.width() / windowSize.width(), dpi};
}

// The thresholds are set so that the frame colour #C0FFC0 is greenish: 0xFF exceeds 0xC0 + 40 =
// 0xE8.
bool greenish(QRgb c) { return qGreen(c) > std::max(qRed(c), qBlue(c)) + 40; }
// The window colour #00C0C0 passes: red 0x00 is below 0x40, and green and blue 0xC0 are both above
// 0x60.
bool tealish(QRgb c) { return qRed(c) < 0x40 && qGreen(c) > 0x60 && qBlue(c) > 0x60; }
// All channels must be above 0xF0, which tolerates faint antialiasing while still rejecting any
// colour fill.
bool nearWhite(QRgb c) { return qRed(c) > 0xF0 && qGreen(c) > 0xF0 && qBlue(c) > 0xF0; }

class RealPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // There are three preconditions: the environment ran, cupsd is up, and Qt's default
        // printer is the private queue. Without the last one the job would leave for some other
        // printer.
        ASSERT_NE(printSystem, nullptr);
        ASSERT_TRUE(printSystem->running()) << "the private CUPS scheduler could not run: "
                                            << printSystem->error().toStdString();
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), QString::fromLatin1(test::CupsServer::kQueue))
            << "this process does not see the private scheduler's default queue";
        test::calculate(test::typicalRequest(), sheet, values);
        window = std::make_unique<ReceiptWindow>(sheet, values);
        // The first two callbacks both append their message to failures, so every print problem
        // the window reports can be checked by count and text. The first also returns an empty
        // string; the other two members stay empty.
        window->setPrintFeedback({[this](const QString& message) {
                                      failures.push_back(message);
                                      return QString();
                                  },
                                  [this](const QString& message) { failures.push_back(message); },
                                  {},
                                  {}});
        window->presentReceipt();
        // The test waits for the window to be exposed, so that later clicks and grab() act on a
        // window that is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A click on "Imprimir" and the print system's answer awaited: the job
    // queued, or the failure told.
    void clickAndWait(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The print runs asynchronously. printPending() is polled for up to 30 s, so the test
        // resumes only once the job is queued or its failure has been reported.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->printPending(); }, 30000)) << "the print never ended";
    }
    void imprimir() { clickAndWait(window->findChild<QPushButton*>(QStringLiteral("Imprimir"))); }

    QImage render(int dpi, QString* error) {
        // Each resolution writes its own file, page-50 or page-200, in the scheduler's directory.
        const QString prefix = printSystem->dir() + QStringLiteral("/page-%1").arg(dpi);
        // pdftoppm writes the image to a file, so its standard output can be empty on success;
        // only a non-empty error marks a failure. With -singlefile the file is named prefix.png,
        // with no page number added.
        if (run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                 printSystem->outputPdf(), prefix},
                error)
                .isNull() && !error->isEmpty())
            return {};
        // The image is converted to RGB32 so that pixel() returns plain opaque QRgb values for the
        // colour tests.
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    ReceiptSheet sheet;
    Receipt values;
    std::unique_ptr<ReceiptWindow> window;
    // This list collects every message passed to the print feedback callbacks; the tests expect it
    // empty on success and holding exactly one message on a refusal.
    std::vector<QString> failures;
};

TEST_F(RealPrintTest, ImprimirPrintsOneWhitePageWithMarksAndNoButtons) {
    imprimir();
    // gtest evaluates the streamed message only when the expectation fails, so front() is called
    // only on a non-empty list.
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();

    // The window as step 7 leaves it, while the job is on its way.
    for (const char* name : {"Volver", "Imprimir", "Salir", "Text1", "Text12", "Text11"})
        EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
    // The marks Text2 to Text9 stay hidden on screen; further down they are found printed on the
    // page.
    for (int i = 2; i <= 9; ++i) EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("Text%1").arg(i))->isHidden());
    EXPECT_EQ(window->palette().color(QPalette::Window), ui::rgb("#00C0C0"));
    EXPECT_EQ(window->sosten()->palette().color(QPalette::Window), ui::rgb("#C0FFC0"));
    // The grab shows the window's own colours at the same twip spots that must come out white on
    // paper. This proves the page is not a copy of the screen.
    const QImage screen = window->grab().toImage();
    EXPECT_EQ(screen.pixelColor(twips(400), twips(8000)), ui::rgb("#00C0C0"));
    EXPECT_EQ(screen.pixelColor(twips(3840), twips(7600)), ui::rgb("#C0FFC0"));

    // This waits until the queue has written the job's PDF; the rest of the test reads that file.
    ASSERT_TRUE(printSystem->waitForOutput()) << printSystem->error().toStdString();

    QString error;
    const QByteArray info = run(QStringLiteral("pdfinfo"), {printSystem->outputPdf()}, &error);
    ASSERT_FALSE(info.isEmpty()) << error.toStdString();
    // The newline after the 1 stops a count such as 12 from matching.
    EXPECT_TRUE(QString::fromLatin1(info).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();

    // The whole page at 50 dpi.
    const QImage page = render(50, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    QDir().mkpath(QStringLiteral("screenshots"));
    // The path is relative to the test's working directory.
    page.save(QStringLiteral("screenshots/haberes-impreso.png"));  // to look at
    const PageMapping at50 = mappingFor(window->size(), 50);
    int green = 0, teal = 0;
    // Every pixel is classified. A single greenish pixel means a button or the frame's colour was
    // printed; a single tealish pixel means the window's colour was printed.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            green += greenish(c);  // buttons, or the frame's colour
            teal += tealish(c);    // the window's colour
        }
    EXPECT_EQ(green, 0);
    EXPECT_EQ(teal, 0);
    struct Spot { const char* where; int x, y; };
    for (const Spot& s : {Spot{"left margin", 400, 8000}, Spot{"frame, under the totals", 3840, 7600},
                          Spot{"panel", 7700, 7000}, Spot{"where Volver was", 10500, 5160},
                          Spot{"where Salir was", 10500, 6600}}) {
        const QPoint p = at50.at(s.x, s.y);
        EXPECT_TRUE(nearWhite(page.pixel(p))) << s.where << " " << std::hex << page.pixel(p);
    }
    // The comment box: its border is drawn, its inside is white.
    const QRect comment = at50.rect(ui::twipsRect(9720, 1920, 1695, 2895));
    // A row of the box counts as bordered when any of the three pixels around its left edge is not
    // white. The spread of one pixel absorbs the truncation in PageMapping.
    int border = 0;
    // Two rows are skipped at each end, so corners that rounding places just off the border are
    // not counted.
    for (int y = comment.top() + 2; y < comment.bottom() - 2; ++y) {
        bool edge = false;
        for (int dx = -1; dx <= 1; ++dx) edge = edge || !nearWhite(page.pixel(comment.left() + dx, y));
        border += edge;
    }
    // At least three quarters of the rows must show the border. For a box 40 pixels high, 35 rows
    // are checked and more than 27 must be bordered.
    EXPECT_GT(border, (comment.height() - 4) * 3 / 4);
    EXPECT_TRUE(nearWhite(page.pixel(comment.center())));

    // The marks at 200 dpi: each "ZELAN" in its grey, the box's border excluded.
    const QImage fine = render(200, &error);
    ASSERT_FALSE(fine.isNull()) << error.toStdString();
    const PageMapping at200 = mappingFor(window->size(), 200);
    struct Mark { const char* name; int top; int grey; };
    // The tops step by 480 twips, and the four greys E0, C0, 80 and 40 appear twice, once in each
    // group of four names.
    for (const Mark& m : {Mark{"Text3", 360, 0xE0}, Mark{"Text2", 840, 0xC0}, Mark{"Text5", 1320, 0x80},
                          Mark{"Text4", 1800, 0x40}, Mark{"Text7", 2280, 0xE0}, Mark{"Text9", 2760, 0xC0},
                          Mark{"Text6", 3240, 0x80}, Mark{"Text8", 3720, 0x40}}) {
        SCOPED_TRACE(m.name);
        const QRect box = at200.rect(ui::twipsRect(120, m.top, 615, 255));
        // An eighth of the width is trimmed from each side and a quarter of the height from top
        // and bottom, which keeps the box's border out of the count. For a 40x17 pixel box this
        // trims 5 and 4 pixels.
        const QRect inside = box.adjusted(box.width() / 8, box.height() / 4, -box.width() / 8, -box.height() / 4);
        int inkGrey = 0;       // pixels of the mark's own grey
        int darkest = 0xFF;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb c = fine.pixel(x, y);
                darkest = std::min(darkest, qGray(c));
                // A pixel counts as the mark's ink only if all three channels are within 12 of the
                // expected grey, so a coloured or black pixel never counts.
                if (std::abs(qRed(c) - m.grey) <= 12 && std::abs(qGreen(c) - m.grey) <= 12 &&
                    std::abs(qBlue(c) - m.grey) <= 12)
                    ++inkGrey;
            }
        EXPECT_GT(inkGrey, 10);
        // If the darkest pixel is within 16 of the grey, no black text was printed over the mark.
        EXPECT_NEAR(darkest, m.grey, 16);  // nothing darker than its grey: the text is that grey
    }
}

// A queue that cannot take the job is told by name, with the offer of a PDF
// file, and nothing reaches the queue; once back in service it prints.
TEST_F(RealPrintTest, AQueueThatCannotTakeTheJobIsToldAndThePdfOffered) {
    const QString queue = QString::fromLatin1(test::CupsServer::kQueue);
    // Each case pairs a CUPS command that takes the queue out of service with the command that
    // undoes it, and gives the words the failure message must contain.
    const struct {
        const char* what;
        const char* stop;
        const char* restart;
        const char* says;
    } cases[] = {
        {"rejecting jobs", "cupsreject", "cupsaccept", "no acepta trabajos"},
        {"stopped", "cupsdisable", "cupsenable", "está detenida"},
    };
    auto* imprimir = window->findChild<QPushButton*>(QStringLiteral("Imprimir"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        failures.clear();
        // The previous output is removed, so the existence check later sees only what this case
        // produced.
        QFile::remove(printSystem->outputPdf());
        // client() runs a CUPS command against the private scheduler; a null result is treated as
        // the command failing.
        ASSERT_FALSE(printSystem->client(QString::fromLatin1(c.stop), {queue}).isNull())
            << printSystem->error().toStdString();
        clickAndWait(imprimir);
        ASSERT_EQ(failures.size(), 1u) << "the failure passed in silence";
        const QString message = failures.front();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(queue)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("PDF"))) << message.toStdString();
        // lpstat -o lists pending jobs; empty output means the refused print left nothing behind.
        EXPECT_TRUE(printSystem->client(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
            << "a job was left in the queue";
        EXPECT_FALSE(QFileInfo::exists(printSystem->outputPdf()));
        for (const char* name : {"Volver", "Imprimir", "Salir", "Text1", "Text12"})
            EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
        // The queue is put back in service before the next case, so each case finds it ready apart
        // from its own stop.
        ASSERT_FALSE(printSystem->client(QString::fromLatin1(c.restart), {queue}).isNull())
            << printSystem->error().toStdString();
    }

    failures.clear();
    // With both queues restored, one more print must succeed. This proves the earlier refusals
    // left the window able to print.
    clickAndWait(imprimir);
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    ASSERT_TRUE(printSystem->waitForOutput()) << printSystem->error().toStdString();
}

// A queue that looks ready to print yet gives the job no id: its quota is
// used up by the first receipt, and the second is refused.
TEST_F(RealPrintTest, AJobTheQueueRefusesIsToldAndThePdfOffered) {
    const QString quota = QString::fromLatin1(test::CupsServer::kQuotaQueue);
    // The quota queue is made the default with lpadmin -d. The ASSERT then checks that Qt sees the
    // change, or the receipts would go to the ordinary queue.
    ASSERT_TRUE(printSystem->addQuotaQueue()) << printSystem->error().toStdString();
    ASSERT_FALSE(printSystem->client(QStringLiteral("lpadmin"), {QStringLiteral("-d"), quota}).isNull())
        << printSystem->error().toStdString();
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), quota);
    auto* imprimir = window->findChild<QPushButton*>(QStringLiteral("Imprimir"));
    clickAndWait(imprimir);
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    // The first job comes out of the quota queue.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return QFileInfo(printSystem->dir() + QStringLiteral("/quota.pdf")).size() > 0 &&
                   printSystem->client(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
        },
        30000));

    failures.clear();
    clickAndWait(imprimir);
    // The default is restored before any ASSERT can end the test early. The scheduler is shared by
    // the whole process, and later tests require the ordinary queue as default.
    const bool restored =
        !printSystem->client(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(test::CupsServer::kQueue)})
             .isNull();
    ASSERT_EQ(failures.size(), 1u) << "the refused job passed in silence";
    // The message must name the queue in «» quotes, in the exact phrasing the window uses for a
    // refused job.
    EXPECT_TRUE(failures.front().contains(QString::fromUtf8("«quota» no aceptó el trabajo")))
        << failures.front().toStdString();
    EXPECT_TRUE(failures.front().contains(QStringLiteral("PDF"))) << failures.front().toStdString();
    EXPECT_TRUE(printSystem->client(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty());
    EXPECT_TRUE(restored) << printSystem->error().toStdString();
}


// The printed page of a long receipt reaches down to its totals, still one
// page; the totals' captions and amounts are inked where they belong.
TEST_F(RealPrintTest, LongReceiptPrintsDownToItsTotals) {
    // The fixture's sheet and values are recomputed for the long request, and the window built
    // from them in SetUp is presented again.
    test::calculate(test::longRequest(), sheet, values);
    window->presentReceipt();
    EXPECT_GE(sheet.rowCount, 20);
    auto* line17 = window->sosten()->findChild<QWidget*>(QStringLiteral("Line17"));
    ASSERT_NE(line17, nullptr);
    // The bottom edge of Line17 is taken in window coordinates. If it fell inside the window's
    // height, the totals would be in view and the test would not cover a long receipt.
    const int line17Bottom = line17->mapTo(window.get(), QPoint(0, line17->height())).y();
    ASSERT_GT(line17Bottom, window->height()) << "the totals are in view: not a long receipt here";

    imprimir();
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    // The page is as wide as the window. Its height reaches Line17's bottom but goes at most 120
    // twips further, so the page ends at the totals.
    const QSize pageSize = window->lastPage().deviceIndependentSize().toSize();
    EXPECT_EQ(pageSize.width(), window->width());
    EXPECT_GE(pageSize.height(), line17Bottom);
    EXPECT_LE(pageSize.height(), line17Bottom + twips(120)) << "the page runs on below the totals";
    ASSERT_TRUE(printSystem->waitForOutput()) << printSystem->error().toStdString();

    QString error;
    const QByteArray info = run(QStringLiteral("pdfinfo"), {printSystem->outputPdf()}, &error);
    EXPECT_TRUE(QString::fromLatin1(info).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // The page's own text, as a reader of the PDF finds it.
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printSystem->outputPdf(), QStringLiteral("-")}, &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* words : {"Total Haberes", "Total descuentos", "Liquido a pagar", "Ana María Gómez"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(sheet.liquido))) << sheet.liquido;

    const QImage page = render(100, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    page.save(QStringLiteral("screenshots/haberes-largo-impreso.png"));  // to look at
    // The mapping uses the page size, not the window size, because the printed page is taller than
    // the window and is scaled into the printable area as a whole.
    const PageMapping at100 = mappingFor(pageSize, 100);
    for (const char* name : {"Label15", "Label16", "Label17", "thaberes", "tdescuentos", "liquido", "Line17"}) {
        SCOPED_TRACE(name);
        auto* part = window->sosten()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr);
        const QRect inWindow(part->mapTo(window.get(), QPoint(0, 0)), part->size());
        // Each part's window rectangle is mapped onto the page and grown by one pixel on every
        // side, to absorb truncation in the mapping.
        const QRect onPage = at100.rect(inWindow).adjusted(-1, -1, 1, 1);
        int ink = 0;
        for (int y = onPage.top(); y <= onPage.bottom(); ++y)
            for (int x = onPage.left(); x <= onPage.right(); ++x) ink += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(ink, 3) << "nothing printed where it lies";
    }
}

}  // namespace
