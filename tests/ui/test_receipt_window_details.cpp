// Details of the receipt window that a glance at it misses: buttons out of
// sight that assistive technology could still press, what a screen reader
// hears of each line and total, the rules and gaps between the last line and
// the totals as drawn, the receipt copied for a spreadsheet when a text holds
// a tab, and where the bar stops when the keyboard jumps to the net pay.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/accessibility.h"
#include "ui/receipt_printer.h"
#include "no_print_system.h"
#include "receipt_requests.h"
#include "ui/receipt_window.h"
#include "ui/services.h"
#include "texts/explanation_text.h"

using namespace sueldara;
using sueldara::ui::ReceiptWindow;
using sueldara::ui::twips;

namespace {


QString u8(const char* s) { return QString::fromUtf8(s); }


class ReceiptWindowDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::installAccessibility();
        calculate(test::typicalRequest());
    }

    void calculate(const PayInput& input) {
        window.reset();
        test::calculate(input, sheet, values);
        window = std::make_unique<ReceiptWindow>(sheet, values);
    }

    void show() {
        window->presentReceipt();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <class T = QWidget>
    T* control(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QAccessibleInterface* iface(QWidget* w) {
        QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        EXPECT_NE(i, nullptr);
        return i;
    }
    // The clipboard's rows, each split into its cells, in both flavours.
    static std::vector<QStringList> textRows(const QMimeData* data) {
        std::vector<QStringList> rows;
        for (const QString& row : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.push_back(row.split(QLatin1Char('\t')));
        return rows;
    }
    static std::vector<QStringList> htmlRows(const QMimeData* data) {
        std::vector<QStringList> rows;
        static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        for (auto r = row.globalMatch(data->html()); r.hasNext();) {
            QStringList cells;
            for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) cells << c.next().captured(1);
            rows.push_back(cells);
        }
        return rows;
    }
    const QMimeData* copy() {
        QApplication::clipboard()->clear();
        window->copyReceipt();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        EXPECT_NE(data, nullptr);
        return data;
    }

    ui::ReceiptSheet sheet;
    Receipt values;
    std::unique_ptr<ReceiptWindow> window;
};

// ---- Buttons out of sight ----------------------------------------------------

// A button hidden (as while the page is being prepared for the printer) does
// nothing when assistive technology presses or toggles it: the window stays,
// the program goes on, nothing is printed.
TEST_F(ReceiptWindowDetailsTest, AHiddenButtonDoesNothingOnPressOrToggle) {
    struct Case {
        const char* button;
        const char* action;
    };
    const std::vector<Case> cases{
        {"Volver", "Press"},   {"Volver", "Toggle"},   {"Imprimir", "Press"},
        {"Imprimir", "Toggle"}, {"Salir", "Press"},     {"Salir", "Toggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.action);
        show();
        QSignalSpy volver(window.get(), &ReceiptWindow::volverRequested);
        QSignalSpy salir(window.get(), &ReceiptWindow::salirRequested);
        auto* button = control<QPushButton>(c.button);
        ASSERT_NE(button, nullptr);
        button->hide();
        QAccessibleActionInterface* actions = iface(button)->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString action = QString::fromLatin1(c.action) == QStringLiteral("Press")
                                   ? QAccessibleActionInterface::pressAction()
                                   : QAccessibleActionInterface::toggleAction();
        actions->doAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(volver.count(), 0);
        EXPECT_EQ(salir.count(), 0);
        EXPECT_FALSE(window->printPending());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        button->show();
    }
    // Shown again, Press works: the cases above were no dead button.
    QSignalSpy volver(window.get(), &ReceiptWindow::volverRequested);
    QAccessibleActionInterface* volverActions = iface(control("Volver"))->actionInterface();
    volverActions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(volver.count(), 1);
}

// ---- What a screen reader hears ---------------------------------------------

// The totals and the teacher's name are values the user reads, never edits.
TEST_F(ReceiptWindowDetailsTest, ValueLabelsAreReadOnlyToAScreenReader) {
    show();
    for (const char* name : {"thaberes", "tdescuentos", "liquido", "docente"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* i = iface(control(name));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::StaticText);
        EXPECT_TRUE(i->state().readOnly);
        EXPECT_FALSE(i->state().editable);
    }
}

// A line reads its cells in order; a quantity cell left empty is not read
// (no ", ," between the code and the concept).
TEST_F(ReceiptWindowDetailsTest, EachLineReadsItsCellsAndSkipsAnEmptyQuantity) {
    struct Case {
        const char* what;
        const char* reader;
        const char* reading;
    };
    const std::vector<Case> cases{
        {"quantity shown", "linea_0", "001, 1, Asign. de la categoría, haberes $680,8652"},
        {"empty quantity", "linea_1", "002, Comp. de Básico, haberes $ 119,204"},
        {"empty quantity again", "linea_2", "052, Jornada completa, haberes $ 531,34"},
        {"percentage", "linea_3", "010, 30 %, Antigüedad, haberes $ 399,4228"},
        {"deduction", "linea_10", "502, 16 %, Aporte Jub., descuentos $ 361,3744"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* i = iface(control(c.reader));
        ASSERT_NE(i, nullptr);
        const QString heard = i->text(QAccessible::Name);
        EXPECT_EQ(heard, u8(c.reading));
        EXPECT_FALSE(heard.contains(QStringLiteral(", ,")));
    }
}

// Each total reads its caption and amount, tells how it was computed, and
// lies over its own band of the totals block, between its rules.
TEST_F(ReceiptWindowDetailsTest, EveryTotalReadsItsCaptionAmountAndExplanation) {
    show();
    const char sep = values.decimalSeparator;
    struct Case {
        const char* reader;
        const char* reading;
        std::string explanation;
        const char* ruleAbove;
        const char* ruleBelow;
    };
    const std::vector<Case> cases{
        {"lineaTotalHaberes", "Total Haberes $ 2678,5902", texts::explanationText(values.haberesExplanation, sep), "Line6",
         "Line15"},
        {"lineaTotalDescuentos", "Total descuentos $ 429,1321", texts::explanationText(values.descuentosExplanation, sep),
         "Line15", "Line16"},
        {"lineaLiquido", "Liquido a pagar $ 2249,4581", texts::explanationText(values.liquidoExplanation, sep), "Line16",
         "Line17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        QWidget* reader = control(c.reader);
        ASSERT_NE(reader, nullptr);
        EXPECT_FALSE(reader->isHidden());
        QAccessibleInterface* i = iface(reader);
        EXPECT_EQ(i->text(QAccessible::Name), u8(c.reading));
        ASSERT_FALSE(c.explanation.empty());
        EXPECT_EQ(i->text(QAccessible::Description), QString::fromStdString(c.explanation));
        EXPECT_EQ(reader->y(), control(c.ruleAbove)->y());
        EXPECT_EQ(reader->y() + reader->height(), control(c.ruleBelow)->y());
        EXPECT_EQ(reader->x(), twips(300));
        EXPECT_EQ(reader->width(), twips(6570) - twips(300));
    }
}

// ---- The block under the last line, as drawn --------------------------------

// Down the code column, from the last line's separator to under the net pay's
// rule: the black rows are exactly the rules, each of its width, and every
// row between them is the frame's green.
TEST_F(ReceiptWindowDetailsTest, RulesAndGapsUnderTheLastLineAreDrawnRowByRow) {
    show();
    const int n = sheet.rowCount;
    ASSERT_EQ(n, 11);
    struct Rule {
        const char* what;
        int y;          // twips
        int thickness;  // pixels
    };
    const std::vector<Rule> rules{
        {"separator under the last line", ui::separatorY(n - 1), 1},
        {"thick rule under the table", 1050 + 315 * n, 2},
        {"rule under Total Haberes", 1550 + 315 * n, 1},
        {"rule under Total descuentos", 1950 + 315 * n, 1},
        {"rule under Liquido a pagar", 2350 + 315 * n, 1},
    };
    const QImage image = window->sosten()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const qreal ratio = image.devicePixelRatio();
    ASSERT_EQ(ratio, 1.0);
    // Left of the codes, right of the table's left rule: only rules cross here.
    const int x = twips(400);
    const QColor black(Qt::black);
    const QColor green = ui::rgb("#C0FFC0");
    const int first = twips(rules.front().y) - 10;
    const int last = twips(rules.back().y) + 10;
    for (int y = first; y <= last; ++y) {
        const Rule* on = nullptr;
        for (const Rule& r : rules)
            if (y >= twips(r.y) && y < twips(r.y) + r.thickness) on = &r;
        SCOPED_TRACE(on ? QStringLiteral("%1, row %2").arg(QString::fromUtf8(on->what)).arg(y).toStdString()
                        : QStringLiteral("gap, row %1").arg(y).toStdString());
        EXPECT_EQ(image.pixelColor(x, y), on ? black : green);
    }
}

// ---- The receipt copied for a spreadsheet ------------------------------------

// A tab, or a line break, inside a text would cut its row into more cells or
// rows: in the copy it becomes a blank, in both flavours.
TEST_F(ReceiptWindowDetailsTest, ATabOrLineBreakInsideATextKeepsItsCell) {
    struct Case {
        const char* what;
        const char* name;
        const char* copied;
    };
    const std::vector<Case> cases{
        {"tab", "Ana\tMaría", "Ana María"},
        {"line break", "Ana\nMaría", "Ana María"},
        {"carriage return and line break", "Ana\r\nMaría", "Ana  María"},
    };
    const std::size_t rowCount = textRows(copy()).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values.docente = c.name;
        const QMimeData* data = copy();
        ASSERT_NE(data, nullptr);
        const auto text = textRows(data);
        ASSERT_EQ(text.size(), rowCount);
        EXPECT_EQ(text[0], (QStringList{u8("Recibo de sueldos de:"), u8(c.copied)}));
        const auto html = htmlRows(data);
        ASSERT_EQ(html.size(), rowCount);
        EXPECT_EQ(html[0], (QStringList{u8("Recibo de sueldos de:"), u8(c.copied)}));
    }
}

// Total Haberes lands in the earnings column, the other two in the
// deductions column, beside their captions in the concept column; the other
// amount cell stays empty.
TEST_F(ReceiptWindowDetailsTest, EachCopiedTotalLandsInItsColumn) {
    struct Case {
        const char* caption;
        int column;  // 3 earnings, 4 deductions
        const char* amount;
    };
    const std::vector<Case> cases{
        {"Total Haberes", 3, "2678,5902"},
        {"Total descuentos", 4, "429,1321"},
        {"Liquido a pagar", 4, "2249,4581"},
    };
    const QMimeData* data = copy();
    ASSERT_NE(data, nullptr);
    const std::vector<std::pair<const char*, std::vector<QStringList>>> flavours{
        {"text", textRows(data)}, {"html", htmlRows(data)}};
    for (const auto& [flavour, rows] : flavours) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(flavour) + ": " + c.caption);
            const QStringList* found = nullptr;
            for (const QStringList& row : rows)
                if (row.size() > 2 && row[2] == u8(c.caption)) found = &row;
            ASSERT_NE(found, nullptr);
            ASSERT_EQ(found->size(), 5);
            EXPECT_EQ((*found)[0], QString());
            EXPECT_EQ((*found)[1], QString());
            EXPECT_EQ((*found)[c.column], u8(c.amount));
            EXPECT_EQ((*found)[c.column == 3 ? 4 : 3], QString());
        }
    }
}

// ---- Scrolling to a reading --------------------------------------------------

// On a receipt longer than the window, End on the first line jumps to the net
// pay and the bar moves just so far that its band ends one pixel above the
// window's foot (its rule on the last row but one); Home brings the first
// line back to the window's top. The bar has been moved once and brought back
// to the top, so that the frame follows its value alone.
TEST_F(ReceiptWindowDetailsTest, EndAndHomeScrollTheReadingJustIntoView) {
    calculate(test::longRequest());
    show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* first = control("linea_0");
    QWidget* net = control("lineaLiquido");
    ASSERT_EQ(window->focusWidget(), first);
    ASSERT_EQ(window->frameTopTwips(), 0);
    ASSERT_GT(net->mapTo(window.get(), QPoint(0, net->height())).y(), window->height())
        << "the net pay is in view: not a long receipt here";

    struct Case {
        const char* what;
        Qt::Key key;
        QWidget* lands;
        bool bottom;  // its lower edge is checked, else its top
        int expected;
    };
    const std::vector<Case> cases{
        {"End: the net pay just above the foot", Qt::Key_End, net, true, window->height() - 1},
        {"Home: the first line at the top", Qt::Key_Home, first, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClick(window->focusWidget(), c.key);
        ASSERT_EQ(window->focusWidget(), c.lands);
        const QPoint at = c.lands->mapTo(window.get(), QPoint(0, c.bottom ? c.lands->height() : 0));
        EXPECT_EQ(at.y(), c.expected);
        EXPECT_EQ(window->frameTopTwips(), 100 - window->movedor()->value());
    }
}

// ---- One drawing of the page -------------------------------------------------

// The page is drawn once: its image is that drawing played onto pixels, and
// the PDF file, whether asked for or offered when no printer takes the page,
// is that drawing written out. (The pages are rasterized at a low resolution
// and compared whole.)
TEST_F(ReceiptWindowDetailsTest, ThePageImageAndThePdfFileAreOneDrawing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto raster = [&dir](const QString& pdf) {
        QProcess pdftoppm;
        const QString out = dir.filePath(QFileInfo(pdf).completeBaseName());
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
                        QStringLiteral("-singlefile"), pdf, out});
        EXPECT_TRUE(pdftoppm.waitForFinished(20000));
        EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        QFile file(out + QStringLiteral(".pgm"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << out.toStdString();
        return file.readAll();
    };
    struct Case {
        const char* what;
        std::function<PayInput()> request;
        bool printFirst;  // "Imprimir", then the PDF file offered
    };
    const std::vector<Case> cases{
        {"Guardar como PDF…", test::typicalRequest, false},
        {"Imprimir with no printer, the PDF offered", test::typicalRequest, true},
        {"a long receipt, down to its totals", test::longRequest, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calculate(c.request());
        show();
        const QString saved = dir.filePath(QStringLiteral("saved%1.pdf").arg(++n));
        window->setPrintFeedback({[&](const QString&) { return saved; }, [](const QString& message) {
                                      ADD_FAILURE() << message.toStdString();
                                  },
                                  [&] { return saved; }, {}});
        if (c.printFirst) {
            QTest::mouseClick(control("Imprimir"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([this] { return !window->printPending(); }, 20000));
        } else {
            window->saveAsPdf();
        }
        ASSERT_TRUE(QFile::exists(saved));
        const QImage& image = window->lastPage();
        const ui::PageDrawing& drawing = window->lastDrawing();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), drawing.size * ui::kPageImageScale);
        EXPECT_TRUE(image == ui::pageImage(drawing)) << "the page image is not its drawing";
        const QString again = dir.filePath(QStringLiteral("again%1.pdf").arg(n));
        ASSERT_EQ(ui::savePagePdf(drawing, again), QString());
        const QByteArray savedPage = raster(saved);
        ASSERT_FALSE(savedPage.isEmpty());
        EXPECT_TRUE(savedPage == raster(again)) << "the PDF file is not the page's drawing";
    }
}

}  // namespace
