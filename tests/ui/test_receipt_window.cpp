// The receipt window "Haberes" drawing real receipts, scrolling, going back,
// and "Imprimir" when no printer can take the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/receipt_printer.h"
#include "no_print_system.h"
#include "receipt_requests.h"
#include "ui/receipt_window.h"
#include "calc/seniority.h"
#include "ui/services.h"

using namespace sueldara;
using namespace sueldara::ui;  // the window and its sheet
using sueldara::ui::ReceiptWindow;
using sueldara::ui::twips;

namespace {


// Checks the receipt window against the sheet and Receipt that test::calculate fills: panel
// controls and table cells at their twips positions, the rules and totals where the sheet's
// TotalsLayout puts them, the frame scrolling with the vertical bar, and the Volver, close and
// Salir signals. Each fixture builds the sheet first and then a new ReceiptWindow from it. After
// changing the sheet, a test must call refreshFromSheet or presentReceipt before it reads the
// widgets. ReceiptPrintFailureTest installs print feedback callbacks that record messages and the
// window's state, so Imprimir can be checked when no printer takes the page, including saving to
// PDF. WideAmountTest measures the widest amounts against their column rules on screen and again
// in a saved PDF rendered by pdftoppm, and the last test writes screenshots.
QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Fixture for the tests here: each test gets a fresh sheet calculated from the typical request and
// a window built from it, still hidden.
class ReceiptWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet is filled before the window is constructed, because the window is built from
        // these values.
        test::calculate(test::typicalRequest(), sheet, values);
        window = std::make_unique<ReceiptWindow>(sheet, values);
    }

    template <class T = QWidget>
    T* control(const QString& name) const {
        T* w = window->findChild<T*>(name);
        // An absent widget records a failure here but still returns null, so callers that
        // dereference the result ASSERT on it first.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLabel* label(const QString& name) const { return control<QLabel>(name); }
    // Searches only inside the frame, where the rules and totals live; it returns null without
    // recording a failure when the name is absent.
    QWidget* inFrame(const QString& name) const { return window->sosten()->findChild<QWidget*>(name); }

    void show() {
        window->presentReceipt();
        // Waits until the window is really on screen, so grabs and mouse clicks land on painted
        // widgets; a failed ASSERT here leaves only this helper, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ReceiptSheet sheet;
    Receipt values;
    std::unique_ptr<ReceiptWindow> window;
};

// ---- The start state and the panel's layout ---------------------------------

TEST_F(ReceiptWindowTest, StartsHiddenWithItsCaptionSizeAndColours) {
    // Construction alone does not show the window; the tests show it through presentReceipt.
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Haberes"));
    EXPECT_EQ(window->size(), QSize(twips(11880), twips(8490)));
    EXPECT_EQ(window->palette().color(QPalette::Window), ui::rgb("#008080"));
    QWidget* frame = window->sosten();
    EXPECT_EQ(frame->objectName(), QStringLiteral("sosten"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Recibo de haberes"));
    EXPECT_EQ(frame->palette().color(QPalette::Window), ui::rgb("#C0FFC0"));
    // The frame starts flush with the window's top, 840 twips from the left, and the two accessors
    // report the same top and height in twips.
    EXPECT_EQ(frame->geometry(), ui::twipsRect(840, 0, 6840, 12000));
    EXPECT_EQ(window->frameTopTwips(), 0);
    EXPECT_EQ(window->frameHeightTwips(), 12000);
}

// One expected panel control: its place and size in twips, its fixed text and its tooltip.
struct PanelControl {
    const char* name;
    int left, top, width, height;
    const char* text;      // nullptr: set by the sheet
    const char* tooltip;   // nullptr: none
};

TEST_F(ReceiptWindowTest, PanelControlsAtTheirPlacesWithTheirTextsAndTooltips) {
    const std::vector<PanelControl> table{
        {"Label3", 7680, 0, 3375, 375, "Haberes desde Octubre 08", nullptr},
        {"Label11", 7665, 840, 1890, 300, nullptr, nullptr},
        {"numcargo", 7920, 1200, 1275, 360, nullptr, nullptr},
        {"Label12", 7680, 1680, 1905, 330, "Puntaje", nullptr},
        {"punbasicos", 7920, 2040, 1275, 360, nullptr, nullptr},
        {"Label2", 7680, 2520, 1905, 330, "Ptos. Comp Básico", nullptr},
        {"compbas", 7920, 2880, 1275, 360, nullptr, nullptr},
        {"Label14", 7665, 3465, 1905, 330, "Prol jorn", nullptr},
        {"proljor", 7980, 3885, 1275, 360, nullptr, nullptr},
        {"Label20", 7665, 4515, 1905, 330, "Jorn Comp", nullptr},
        {"jorcom", 7980, 4935, 1275, 360, nullptr, nullptr},
        {"Label21", 7665, 5565, 1905, 330, "Tarea dif", nullptr},
        {"tardif", 7980, 5985, 1275, 360, nullptr, nullptr},
        {"Text12", 9720, 1560, 1695, 285, "Poné tu comentario", nullptr},
        {"Text11", 9720, 1920, 1695, 2895, "", nullptr},
        {"Volver", 9840, 4920, 1335, 495, "Volver", "Permite cambiar los datos ingresados"},
        {"Imprimir", 9840, 5640, 1335, 495, "Imprimir", "Se imprime con fondo blanco."},
        {"Salir", 9840, 6360, 1335, 495, "Salir", nullptr},
        {"Text1", 8880, 7200, 2415, 285, "Se imprime en blanco y negro", nullptr},
        {"Text10", 8880, 7680, 2415, 375, nullptr, nullptr},
        {"movedor", 11520, 0, 345, 8565, nullptr, nullptr},
    };
    // SCOPED_TRACE tags every failure in this pass with the control's name.
    for (const PanelControl& c : table) {
        SCOPED_TRACE(c.name);
        QWidget* w = control(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), window.get());
        // The scroll bar's height is tied to the window (see the resize test), so only its
        // position is compared.
        if (QString::fromLatin1(c.name) != QStringLiteral("movedor"))  // its height follows the window
            EXPECT_EQ(w->geometry(), ui::twipsRect(c.left, c.top, c.width, c.height));
        else
            EXPECT_EQ(w->pos(), QPoint(twips(c.left), twips(c.top)));
        // Texts set by the sheet change with the receipt and are checked in the header test
        // instead.
        if (c.text) {
            QString text;
            // The text is read from whichever widget kind the control turns out to be; any other
            // kind leaves it empty, and the comparison fails.
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
            else if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
            else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) text = p->toPlainText();
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        }
        // Controls without a tooltip must have an empty one.
        EXPECT_EQ(w->toolTip(), c.tooltip ? QString::fromUtf8(c.tooltip) : QString());
    }
}

TEST_F(ReceiptWindowTest, PanelFieldsAreReadOnlyAndTheCommentIsReachedByMouseOnly) {
    // Every value box of the panel, the note lines included, must refuse typing.
    for (const char* name : {"numcargo", "punbasicos", "compbas", "proljor", "jorcom", "tardif", "Text12", "Text1",
                             "Text10"}) {
        SCOPED_TRACE(name);
        auto* box = control<QLineEdit>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isReadOnly());
    }
    auto* comment = control<QPlainTextEdit>(QStringLiteral("Text11"));
    ASSERT_NE(comment, nullptr);
    EXPECT_FALSE(comment->isReadOnly());
    // The comment takes typing, but only a click gives it focus, so Tab passes it by.
    EXPECT_EQ(comment->focusPolicy(), Qt::ClickFocus);
    // The note line Text1 is not on the Tab path either.
    EXPECT_FALSE(control(QStringLiteral("Text1"))->focusPolicy() & Qt::TabFocus);
}

TEST_F(ReceiptWindowTest, ButtonsAreBoldInTheirGreens) {
    struct Button { const char* name; const char* colour; };
    for (const Button& b : {Button{"Volver", "#00FF00"}, Button{"Imprimir", "#00C000"}, Button{"Salir", "#008000"}}) {
        SCOPED_TRACE(b.name);
        auto* button = control<QPushButton>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->font().bold());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
        // The button is grabbed as an image and sampled at its horizontal middle, 4 pixels below
        // the top, away from the centred caption.
        const QImage face = button->grab().toImage();
        EXPECT_EQ(pixel(face, face.width() / 2, 4), ui::rgb(b.colour));
    }
}

TEST_F(ReceiptWindowTest, PrintMarksAreHiddenInTheirColumnWithTheirGreys) {
    struct Mark { const char* name; int top; const char* colour; };
    // Eight marks 480 twips apart from 360, cycling twice through four greys; the print page test
    // looks for these greys in the left margin.
    const std::vector<Mark> marks{{"Text3", 360, "#E0E0E0"}, {"Text2", 840, "#C0C0C0"}, {"Text5", 1320, "#808080"},
                                  {"Text4", 1800, "#404040"}, {"Text7", 2280, "#E0E0E0"}, {"Text9", 2760, "#C0C0C0"},
                                  {"Text6", 3240, "#808080"}, {"Text8", 3720, "#404040"}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.name);
        auto* box = control<QLineEdit>(QString::fromLatin1(m.name));
        ASSERT_NE(box, nullptr);
        // Hidden on screen; the page test finds their greys on the printed page.
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(box->text(), QStringLiteral("ZELAN"));
        EXPECT_EQ(box->geometry(), ui::twipsRect(120, m.top, 615, 255));
        EXPECT_EQ(box->palette().color(QPalette::Text), ui::rgb(m.colour));
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    }
}

// ---- Drawing the sheet -------------------------------------------------------

// Every cell of the table shows exactly what the sheet holds.
void expectTableMatchesSheet(const ReceiptSheet& sheet,
                             const std::function<QLabel*(const QString&)>& find) {
    // Visibility must equal the sheet's shown flag; the text of a cell is compared only when it is
    // shown.
    auto check = [&](const QString& name, const Cell& cell) {
        SCOPED_TRACE(name.toStdString());
        QLabel* l = find(name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(!l->isHidden(), cell.shown);
        if (cell.shown) {
            EXPECT_EQ(l->text(), QString::fromStdString(cell.text));
        }
    };
    // Three labels per row in every one of the kSheetRows rows, then the kAmountCells amount
    // cells, which cover both money columns.
    for (int r = 0; r < kSheetRows; ++r) {
        check(QStringLiteral("cod_%1").arg(r), sheet.rows[r].cod);
        check(QStringLiteral("Label10_%1").arg(r), sheet.rows[r].Label10);
        check(QStringLiteral("Label19_%1").arg(r), sheet.rows[r].Label19);
    }
    for (int i = 0; i < kAmountCells; ++i) check(QStringLiteral("Label1_%1").arg(i), sheet.Label1[i]);
}

TEST_F(ReceiptWindowTest, DrawsTheTypicalReceiptCellByCell) {
    // The typical request yields 11 lines; later tests rely on the rows beyond these being unused.
    ASSERT_EQ(sheet.rowCount, 11);
    expectTableMatchesSheet(sheet, [&](const QString& n) { return label(n); });
    EXPECT_EQ(label(QStringLiteral("cod_0"))->text(), QStringLiteral("001"));
    EXPECT_EQ(label(QStringLiteral("Label19_0"))->text(), QStringLiteral("Asign. de la categoría"));
    EXPECT_TRUE(label(QStringLiteral("Label1_27"))->isHidden());
    for (int r = 0; r < kSheetRows; ++r) {
        SCOPED_TRACE(r);
        // The separator under each row lives in the frame and is shown when the sheet's Line8 flag
        // says so, at separatorY for that row.
        QWidget* rule = inFrame(QStringLiteral("Line8_%1").arg(r));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(!rule->isHidden(), sheet.rows[r].Line8);
        EXPECT_EQ(rule->y(), twips(separatorY(r)));
        EXPECT_EQ(rule->x(), twips(300));
        EXPECT_EQ(rule->geometry().right(), twips(6570));
    }
}

TEST_F(ReceiptWindowTest, TableCellsSitInTheirColumnsAndRows) {
    for (int r = 0; r < kSheetRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(label(QStringLiteral("cod_%1").arg(r))->geometry(), ui::twipsRect(510, rowTop(r), 495, 300));
        // Row 23 is the one row whose Label10 sits 15 twips further right.
        EXPECT_EQ(label(QStringLiteral("Label10_%1").arg(r))->geometry(),
                  ui::twipsRect(r == 23 ? 1155 : 1140, rowTop(r), 495, 300));
        EXPECT_EQ(label(QStringLiteral("Label19_%1").arg(r))->geometry(), ui::twipsRect(1770, rowTop(r), 2355, 300));
        EXPECT_TRUE(label(QStringLiteral("cod_%1").arg(r))->alignment() & Qt::AlignRight);
        EXPECT_TRUE(label(QStringLiteral("Label10_%1").arg(r))->alignment() & Qt::AlignRight);
        EXPECT_TRUE(label(QStringLiteral("Label19_%1").arg(r))->alignment() & Qt::AlignLeft);
    }
}

TEST_F(ReceiptWindowTest, AmountCellsEndAtTheirColumnEdgeAndGrowLeft) {
    // These indices keep a fixed width of 1005 twips; every other amount cell is sized to its
    // text.
    const std::vector<int> fixed{21, 22, 23, 25, 26, 52, 53};
    for (int i = 0; i < kAmountCells; ++i) {
        SCOPED_TRACE(i);
        QLabel* cell = label(QStringLiteral("Label1_%1").arg(i));
        // Label1 holds the earnings column first, at indices below kSheetRows, then the deductions
        // column; r is the row within either column.
        const bool deductions = i >= kSheetRows;
        const int r = deductions ? i - kSheetRows : i;
        int top = rowTop(r);
        // There are two exceptions to rowTop: the first earnings cell sits at 720, and deduction
        // rows up to 11 use a 315-twip pitch from 840, e.g. r 2 at 840 + 630 = 1470.
        if (i == 0) top = 720;
        if (deductions && r <= 11) top = 840 + 315 * r;
        EXPECT_EQ(cell->y(), twips(top));
        // The right edge is fixed for each column, so the x position alone shows how far left a
        // cell has grown.
        EXPECT_EQ(cell->x() + cell->width(), twips(deductions ? 6450 : 5250));
        EXPECT_TRUE(cell->alignment() & Qt::AlignRight);
        EXPECT_DOUBLE_EQ(cell->font().pointSizeF(), 9.75);
        if (std::find(fixed.begin(), fixed.end(), i) != fixed.end()) {
            EXPECT_EQ(cell->width(), twips(1005));
        } else if (!cell->isHidden()) {
            const int textWidth = cell->fontMetrics().horizontalAdvance(cell->text());
            EXPECT_GE(cell->width(), textWidth);
            // The width must match the text's advance, with up to four pixels of slack.
            EXPECT_LE(cell->width(), textWidth + 4);
        }
    }
    // A wider amount reaches further left from the same edge.
    QLabel* widest = nullptr;
    QLabel* narrowest = nullptr;
    // Only earnings cells are compared, so all of them share the 5250 edge.
    for (int i = 0; i < kSheetRows; ++i) {
        QLabel* cell = label(QStringLiteral("Label1_%1").arg(i));
        if (cell->isHidden()) continue;
        if (!widest || cell->width() > widest->width()) widest = cell;
        if (!narrowest || cell->width() < narrowest->width()) narrowest = cell;
    }
    ASSERT_TRUE(widest && narrowest);
    // Guards that the receipt has amounts of different widths; without that, the next check would
    // prove nothing.
    ASSERT_GT(widest->fontMetrics().horizontalAdvance(widest->text()),
              narrowest->fontMetrics().horizontalAdvance(narrowest->text()));
    EXPECT_LT(widest->x(), narrowest->x());
}

// The rules and the totals block where the sheet's layout puts them.
void expectTotalsAtLayout(ReceiptWindow& window, const ReceiptSheet& sheet) {
    // Rules and totals are children of the frame, so only the frame is searched.
    QWidget* frame = window.sosten();
    auto find = [&](const char* n) {
        QWidget* w = frame->findChild<QWidget*>(QString::fromLatin1(n));
        EXPECT_NE(w, nullptr) << n;
        return w;
    };
    const TotalsLayout& t = sheet.totals;
    // Layout values are floats in twips; they are truncated to whole twips before conversion, e.g.
    // 3600.7 is compared as twips(3600).
    auto px = [](float v) { return twips(static_cast<int>(v)); };
    struct Vertical { const char* name; int x; };
    // Six vertical rules, from the left border at 300 to the right border at 6570, all starting at
    // the header rule's 735 and ending at the layout's verticalRulesY2.
    for (const Vertical& v : {Vertical{"Line3_1", 300}, Vertical{"Line7", 1035}, Vertical{"Line5", 1665},
                              Vertical{"Line2", 4185}, Vertical{"Line1", 5340}, Vertical{"Line3_0", 6570}}) {
        SCOPED_TRACE(v.name);
        QWidget* rule = find(v.name);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->x(), twips(v.x));
        EXPECT_EQ(rule->y(), twips(735));
        EXPECT_EQ(rule->geometry().bottom(), px(t.verticalRulesY2));
        EXPECT_FALSE(rule->isHidden());
    }
    struct Horizontal { const char* name; float y; };
    // Line4 is the fixed rule under the column heads; the other four horizontal rules take their y
    // from the layout.
    for (const Horizontal& h : {Horizontal{"Line4", 735}, Horizontal{"Line6", t.line6Y}, Horizontal{"Line15", t.line15Y},
                                Horizontal{"Line16", t.line16Y}, Horizontal{"Line17", t.line17Y}}) {
        SCOPED_TRACE(h.name);
        QWidget* rule = find(h.name);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->y(), px(h.y));
        EXPECT_EQ(rule->x(), twips(300));
        EXPECT_EQ(rule->geometry().right(), twips(6570));
    }
    struct Total { const char* caption; const char* captionText; const char* amount; const std::string& text;
                   float top; int right; };
    // Total Haberes ends in the earnings column; the other two end in the deductions column.
    for (const Total& x : {Total{"Label15", "Total Haberes", "thaberes", sheet.thaberes, t.thaberesTop, 5355},
                           Total{"Label16", "Total descuentos", "tdescuentos", sheet.tdescuentos, t.tdescuentosTop, 6475},
                           Total{"Label17", "Liquido a pagar", "liquido", sheet.liquido, t.liquidoTop, 6475}}) {
        SCOPED_TRACE(x.amount);
        auto* caption = qobject_cast<QLabel*>(find(x.caption));
        auto* amount = qobject_cast<QLabel*>(find(x.amount));
        ASSERT_TRUE(caption && amount);
        EXPECT_EQ(caption->text(), QString::fromUtf8(x.captionText));
        EXPECT_EQ(caption->pos(), QPoint(twips(1770), px(x.top)));
        EXPECT_EQ(amount->text(), QString::fromStdString(x.text));
        EXPECT_EQ(amount->y(), px(x.top));
        // At its edge, or a margin short of the column's rule where the edge
        // lies on it (Total Haberes' 5355 is past the rule at 5340).
        EXPECT_EQ(amount->x() + amount->width(), std::min(twips(x.right), twips(x.right < 6000 ? 5340 : 6570) - 2));
        // All three totals are bold.
        EXPECT_TRUE(amount->font().bold());
    }
}

TEST_F(ReceiptWindowTest, TotalsBlockAndRulesFollowTheSheetsLayout) {
    expectTotalsAtLayout(*window, sheet);
    // The employee name comes from the typical request; the header caption and the name have fixed
    // places.
    EXPECT_EQ(label(QStringLiteral("docente"))->text(), QStringLiteral("Ana María Gómez"));
    EXPECT_EQ(label(QStringLiteral("Label18"))->text(), QStringLiteral("Recibo de sueldos de:"));
    EXPECT_EQ(label(QStringLiteral("Label18"))->geometry(), ui::twipsRect(360, 240, 2295, 375));
    EXPECT_EQ(label(QStringLiteral("docente"))->geometry(), ui::twipsRect(3030, 210, 3135, 375));
}

TEST_F(ReceiptWindowTest, TheLayoutIsTheSheetsNotARecomputation) {
    // Layout values nobody's rules would produce: the window draws them as given.
    sheet.totals = {4000, 3000, 3200, 3500, 3600, 3900, 4100, 4400};
    // Only refreshFromSheet is called, so the rules and totals must land at the arbitrary values
    // set above, not at values recomputed from the receipt.
    window->refreshFromSheet();
    expectTotalsAtLayout(*window, sheet);
}

TEST_F(ReceiptWindowTest, HeaderFieldsOfAPostAndOfHours) {
    struct Case { const char* what; std::function<PayInput()> request; bool points; };
    // A post receipt shows the points fields and an hours receipt hides them, as the sheet's
    // positionPointsShown says.
    for (const Case& c : {Case{"post", test::typicalRequest, true}, Case{"hours", test::hoursRequest, false}}) {
        SCOPED_TRACE(c.what);
        // Each case recalculates into the fixture's sheet and redraws the same window.
        test::calculate(c.request(), sheet, values);
        window->refreshFromSheet();
        EXPECT_EQ(label(QStringLiteral("Label11"))->text(), QString::fromStdString(sheet.Label11));
        EXPECT_EQ(label(QStringLiteral("carsel"))->text(), QString::fromStdString(sheet.carsel));
        struct Field { const char* name; const std::string& text; };
        for (const Field& f : {Field{"numcargo", sheet.numcargo}, Field{"punbasicos", sheet.punbasicos},
                               Field{"proljor", sheet.proljor}, Field{"jorcom", sheet.jorcom},
                               Field{"tardif", sheet.tardif}, Field{"compbas", sheet.compbas},
                               Field{"Text10", sheet.Text10}})
            EXPECT_EQ(control<QLineEdit>(QString::fromLatin1(f.name))->text(), QString::fromStdString(f.text))
                << f.name;
        // The sheet's own flag must agree with the case before the widgets are compared against
        // it.
        EXPECT_EQ(sheet.positionPointsShown, c.points);
        for (const char* name : {"Label14", "proljor", "Label20", "jorcom", "Label21", "tardif", "Label2", "compbas"})
            EXPECT_EQ(!control(QString::fromLatin1(name))->isHidden(), c.points) << name;
        // numcargo stays shown in both cases.
        EXPECT_FALSE(control(QStringLiteral("numcargo"))->isHidden());
    }
    // After the loop the sheet holds the hours receipt, so these values come from the hours
    // request and the test's date-time constant.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("numcargo"))->text(), QStringLiteral("12"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text10"))->text(), QString::fromLatin1(test::kDateTime));
}

TEST_F(ReceiptWindowTest, ASecondReceiptWithFewerLinesLeavesNoTraceOfTheFirst) {
    // The typical receipt's row count, taken before the sheet is overwritten.
    const int firstCount = sheet.rowCount;
    test::calculate(test::shortHoursRequest(), sheet, values);
    ASSERT_LT(sheet.rowCount, firstCount);
    window->refreshFromSheet();
    expectTableMatchesSheet(sheet, [&](const QString& n) { return label(n); });
    // Every row from the new count upward must be blank in all columns, both amount cells and the
    // separator included, or parts of the first receipt would still show.
    for (int r = sheet.rowCount; r < kSheetRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(label(QStringLiteral("cod_%1").arg(r))->isHidden());
        EXPECT_TRUE(label(QStringLiteral("Label19_%1").arg(r))->isHidden());
        EXPECT_TRUE(label(QStringLiteral("Label10_%1").arg(r))->isHidden());
        EXPECT_TRUE(label(QStringLiteral("Label1_%1").arg(r))->isHidden());
        // The deduction cell of row r is kSheetRows further along in Label1.
        EXPECT_TRUE(label(QStringLiteral("Label1_%1").arg(r + kSheetRows))->isHidden());
        EXPECT_TRUE(inFrame(QStringLiteral("Line8_%1").arg(r))->isHidden());
    }
    expectTotalsAtLayout(*window, sheet);
    // The employee name is replaced too.
    EXPECT_EQ(label(QStringLiteral("docente"))->text(), QStringLiteral("Luis Pérez"));
}

TEST_F(ReceiptWindowTest, HiddenCellsShowNothingOnScreen) {
    show();
    // The last table row is never used: its band between the column rules is
    // the frame's colour only (apart from the rules themselves).
    const QImage shot = window->sosten()->grab().toImage();
    // The middle of row 26's band, in pixels within the frame.
    const int y = twips(rowTop(26) + 150);
    int foreign = 0;
    // Scans between the outer rules, 20 twips in from each, counting every pixel that is neither
    // the frame colour nor black.
    for (int x = twips(320); x < twips(6550); ++x) {
        const QColor c = pixel(shot, x, y);
        if (c != ui::rgb("#C0FFC0") && c != QColor(Qt::black)) ++foreign;
    }
    // Row 26 lies below the totals of an 11-line receipt, so even the rules
    // and separators there are hidden or absent.
    EXPECT_EQ(foreign, 0);
    // A point in the description column must be the frame colour, so the band is not, for
    // instance, black throughout.
    EXPECT_EQ(pixel(shot, twips(2000), y), ui::rgb("#C0FFC0"));
}

// ---- Scrolling ---------------------------------------------------------------

TEST_F(ReceiptWindowTest, ScrollBarRangeAndSteps) {
    QScrollBar* bar = window->movedor();
    EXPECT_EQ(bar->objectName(), QStringLiteral("movedor"));
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 0);
    // The range is the full positive 16-bit span, moving 100 per arrow and 500 per track click.
    EXPECT_EQ(bar->maximum(), 32767);
    EXPECT_EQ(bar->singleStep(), 100);
    EXPECT_EQ(bar->pageStep(), 500);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ReceiptWindowTest, FrameTopAndHeightFollowTheScrollValue) {
    struct Step { int value; int top; int height; };
    // Start: top 0; any value moves it to 100 - v; back at 0 it is 100.
    const std::vector<Step> steps{{500, -400, 12500}, {0, 100, 12000}, {100, 0, 12100}, {32767, -32667, 44767},
                                  {0, 100, 12000}};
    show();
    QScrollBar* bar = window->movedor();
    bar->setValue(0);  // no change from the start: the frame stays at the top
    EXPECT_EQ(window->frameTopTwips(), 0);
    // Example: value 500 gives top 100 - 500 = -400 and height 12100 - (-400) = 12500; the frame's
    // bottom stays at 12100 twips in every step.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        bar->setValue(s.value);
        EXPECT_EQ(window->frameTopTwips(), s.top);
        EXPECT_EQ(window->frameHeightTwips(), s.height);
        EXPECT_EQ(window->frameTopTwips() + window->frameHeightTwips(), 12100);
        const QRect g = window->sosten()->geometry();
        EXPECT_EQ(g.y(), twips(s.top));
        EXPECT_EQ(g.height(), twips(s.height));
        // Converting top and height separately can round differently from converting their sum, so
        // one pixel is allowed.
        EXPECT_NEAR(g.y() + g.height(), twips(12100), 1);
        // Scrolling moves the frame only vertically; x and width never change.
        EXPECT_EQ(g.x(), twips(840));
        EXPECT_EQ(g.width(), twips(6840));
    }
}

TEST_F(ReceiptWindowTest, ArrowAndTrackClicksMoveByTheirSteps) {
    show();
    QScrollBar* bar = window->movedor();
    // The value 100 gives a top of 100 - 100 = 0, the same as at the start.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(window->frameTopTwips(), 0);
    // The value 600 gives a top of 100 - 600 = -500.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 600);
    EXPECT_EQ(window->frameTopTwips(), -500);
    // A real click near the lower end of the track.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    // A click on the track below the handle adds one page step of 500, and the height becomes
    // 12100 - (100 - 1100) = 13100.
    EXPECT_EQ(bar->value(), 1100);
    EXPECT_EQ(window->frameHeightTwips(), 13100);
}

TEST_F(ReceiptWindowTest, ScrollBarHeightFollowsTheWindowsOnResize) {
    show();
    QScrollBar* bar = window->movedor();
    // Very small heights are tried as well as the default one.
    for (int height : {twips(8490), 300, 700, 120}) {
        SCOPED_TRACE(height);
        window->resize(window->width(), height);
        QApplication::processEvents();
        // The bar follows the outer frame geometry, title bar included, less 400 twips, at each
        // height tried.
        EXPECT_EQ(bar->height(), window->frameGeometry().height() - twips(400));
        EXPECT_EQ(bar->pos(), QPoint(twips(11520), 0));
        EXPECT_EQ(bar->width(), twips(345));
    }
}

// ---- Volver, closing, Salir, calculating again ------------------------------

TEST_F(ReceiptWindowTest, VolverHidesDisablesAndAsksForTheEntryWindow) {
    show();
    QSignalSpy back(window.get(), &ReceiptWindow::volverRequested);
    QSignalSpy quit(window.get(), &ReceiptWindow::salirRequested);
    bool hiddenWhenAsked = false;
    // Runs when the signal is emitted, so it records whether the window was already hidden and
    // disabled at that moment.
    QObject::connect(window.get(), &ReceiptWindow::volverRequested, [&] {
        hiddenWhenAsked = window->isHidden() && !window->isEnabled();
    });
    QTest::mouseClick(control(QStringLiteral("Volver")), Qt::LeftButton);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(quit.count(), 0);
    EXPECT_TRUE(hiddenWhenAsked);
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isEnabled());
}

TEST_F(ReceiptWindowTest, ClosingThroughTheFrameActsAsVolver) {
    show();
    QSignalSpy back(window.get(), &ReceiptWindow::volverRequested);
    // close() returns false because the close is refused; the window only hides and emits
    // volverRequested.
    EXPECT_FALSE(window->close());  // not closed for good: only hidden
    EXPECT_EQ(back.count(), 1);
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isEnabled());
    // presentReceipt shows the window again and enables it.
    window->presentReceipt();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ReceiptWindowTest, SalirAsksTheProgramToEnd) {
    show();
    QSignalSpy quit(window.get(), &ReceiptWindow::salirRequested);
    QSignalSpy back(window.get(), &ReceiptWindow::volverRequested);
    QTest::mouseClick(control(QStringLiteral("Salir")), Qt::LeftButton);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(back.count(), 0);
}

TEST_F(ReceiptWindowTest, CommentAndScrollSurviveVolverAndANewCalculation) {
    show();
    auto* comment = control<QPlainTextEdit>(QStringLiteral("Text11"));
    // The click gives the comment focus, which Tab would not.
    QTest::mouseClick(comment->viewport(), Qt::LeftButton);
    QTest::keyClicks(comment, QStringLiteral("Pagado el 3 de noviembre"));
    // 700 moves the frame top to 100 - 700 = -600.
    window->movedor()->setValue(700);
    QTest::mouseClick(control(QStringLiteral("Volver")), Qt::LeftButton);

    // The sheet changes between Volver and presentReceipt, so presenting must redraw the table and
    // totals from the new sheet.
    test::calculate(test::hoursRequest(), sheet, values);
    window->presentReceipt();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Pagado el 3 de noviembre"));
    // Scroll value and comment text are kept across Volver and the new calculation.
    EXPECT_EQ(window->movedor()->value(), 700);
    EXPECT_EQ(window->frameTopTwips(), -600);
    EXPECT_EQ(window->sosten()->y(), twips(-600));
    expectTableMatchesSheet(sheet, [&](const QString& n) { return label(n); });
    expectTotalsAtLayout(*window, sheet);
}

// ---- Imprimir with no printer ------------------------------------------------

class ReceiptPrintFailureTest : public ReceiptWindowTest {
protected:
    // The window is shown before the feedback callbacks are installed.
    void SetUp() override {
        ReceiptWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        show();
        // The feedback members, in order: the failure prompt, which records the message and the
        // window state at that moment and returns answer as the user's reply; a sink collecting
        // error notices; a callback that also returns answer; and an empty fourth member.
        window->setPrintFeedback({[this](const QString& message) {
                                      messages.push_back(message);
                                      stateWhenAsked = currentState();
                                      return answer;
                                  },
                                  [this](const QString& message) { told.push_back(message); },
                                  [this] { return answer; },
                                  {}});
    }

    // A snapshot of what printing changes: panel buttons and notes, the hidden print marks, and
    // the two background colours.
    struct WindowState {
        bool buttonsAndNotesShown = false;
        bool marksHidden = false;
        QColor window, frame;
    };
    WindowState currentState() const {
        WindowState s;
        s.buttonsAndNotesShown = true;
        for (const char* n : {"Volver", "Imprimir", "Salir", "Text1", "Text12"})
            s.buttonsAndNotesShown = s.buttonsAndNotesShown && !window->findChild<QWidget*>(n)->isHidden();
        s.marksHidden = true;
        // Text2 to Text9 are the eight print marks.
        for (int i = 2; i <= 9; ++i)
            s.marksHidden = s.marksHidden && window->findChild<QWidget*>(QStringLiteral("Text%1").arg(i))->isHidden();
        s.window = window->palette().color(QPalette::Window);
        s.frame = window->sosten()->palette().color(QPalette::Window);
        return s;
    }
    // The state printing ends in: the panel is back, the marks are hidden again, and the frame
    // colour is as on screen, but the window colour differs from the #008080 it started with.
    void expectStepSeven(const WindowState& s) const {
        EXPECT_TRUE(s.buttonsAndNotesShown);
        EXPECT_TRUE(s.marksHidden);
        EXPECT_EQ(s.window, ui::rgb("#00C0C0"));
        EXPECT_EQ(s.frame, ui::rgb("#C0FFC0"));
    }
    // "Imprimir", and the print system's answer (no printer here) awaited.
    void imprimir() {
        QTest::mouseClick(control(QStringLiteral("Imprimir")), Qt::LeftButton);
        // qWaitFor processes events while it polls printPending, for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->printPending(); }, 20000)) << "the print never ended";
    }

    // Folder for the PDF tests; in the case where the user declines, it must stay empty.
    QTemporaryDir dir;
    // The reply each callback returns: a default-constructed QString unless a test sets a PDF
    // path.
    QString answer;
    std::vector<QString> messages, told;
    WindowState stateWhenAsked;
};

TEST_F(ReceiptPrintFailureTest, TellsTheUserAndLeavesTheWindowAsAfterPrinting) {
    imprimir();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("No se pudo imprimir el recibo"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("impresora predeterminada")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("PDF")));
    expectStepSeven(stateWhenAsked);  // the message comes after step 7
    expectStepSeven(currentState());
    EXPECT_TRUE(told.empty());
    // With answer never set, no file appears in the folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The colours stay as printing left them; a second print is the same.
    imprimir();
    EXPECT_EQ(messages.size(), 2u);
    expectStepSeven(currentState());
}

TEST_F(ReceiptPrintFailureTest, ThePageIsTheWindowInWhiteWithMarksAndNoButtons) {
    // The value 300 puts the frame top at 100 - 300 = -200, which the frame sample below accounts
    // for.
    window->movedor()->setValue(300);
    imprimir();
    const QImage page = window->lastPage();
    ASSERT_FALSE(page.isNull());
    // The page image is the window scaled by kPageImageScale in each dimension.
    EXPECT_EQ(page.size(), window->size() * ui::kPageImageScale);
    const int s = ui::kPageImageScale;
    // Maps window twips to page pixels: converts twips to pixels, then multiplies by the scale.
    auto at = [&](int xTwips, int yTwips) { return page.pixelColor(twips(xTwips) * s, twips(yTwips) * s); };
    // White where the window and the frame were coloured.
    EXPECT_EQ(at(60, 8000), QColor(Qt::white));            // window, left margin
    EXPECT_EQ(at(7700, 7000), QColor(Qt::white));           // window, panel
    EXPECT_EQ(at(840 + 3000, 100 - 300 + 7500), QColor(Qt::white));  // frame, below the totals
    // No button greens anywhere; the marks' four greys at the left.
    int buttons = 0;
    std::map<QRgb, int> greys;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The alpha byte is masked off so the colours can be compared as plain RGB.
            const QRgb c = page.pixel(x, y) & 0xFFFFFF;
            if (c == 0x00FF00 || c == 0x00C000 || c == 0x008000) ++buttons;
            // Greys are counted only to the left of the frame, where the marks sit.
            if (x < twips(840) * s && (c == 0xE0E0E0 || c == 0xC0C0C0 || c == 0x808080 || c == 0x404040)) ++greys[c];
        }
    EXPECT_EQ(buttons, 0);
    // All four greys must appear on the page.
    EXPECT_EQ(greys.size(), 4u);
    // The comment box is on the page: its frame differs from the white around it.
    const QRect comment = ui::twipsRect(9720, 1920, 1695, 2895);
    int edge = 0;
    // Walks the left edge column of the comment box; more than half of its pixels must be
    // something other than white.
    for (int y = comment.top(); y <= comment.bottom(); ++y)
        if (page.pixelColor(comment.left() * s, y * s) != QColor(Qt::white)) ++edge;
    EXPECT_GT(edge, comment.height() / 2);
    // The scroll position is printed as it was.
    EXPECT_EQ(window->movedor()->value(), 300);
}

TEST_F(ReceiptPrintFailureTest, SavesTheSamePageAsPdfWhenTheUserAccepts) {
    // A path in the temporary folder as the user's reply: the page must be written there as a PDF.
    answer = dir.filePath(QStringLiteral("recibo.pdf"));
    imprimir();
    ASSERT_EQ(messages.size(), 1u);
    QFile pdf(answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with this marker, and the size check rules out an almost empty document.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 10000);
    EXPECT_TRUE(told.empty());
    expectStepSeven(currentState());
}

TEST_F(ReceiptPrintFailureTest, SaysSoWhenThePdfCannotBeWritten) {
    // The folder does not exist, so the write fails and the notice sink must get exactly one
    // message.
    answer = dir.filePath(QStringLiteral("no-such-folder/recibo.pdf"));
    imprimir();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains(QStringLiteral("No se pudo guardar el archivo PDF")));
    expectStepSeven(currentState());
}

// ---- Wide amounts stay inside their columns ---------------------------------

// Receipts with the widest amounts: post 999 "Analista Princ Tec Doc" with the
// top seniority bracket and zone ("$ 2647,1702" in the earnings column), and
// the typical receipt with its bold "$ 2678,5902".
struct WideReceipt {
    // Name for SCOPED_TRACE, the pay input, and the post passed to test::calculate.
    const char* name;
    PayInput input;
    SelectedPosition post;
};
std::vector<WideReceipt> wideReceipts() {
    PayInput top = test::typicalRequest();
    applySeniorityBracket(top, 12);
    top.zona = 4;
    top.Osplad = true;
    // The typical input raised by applySeniorityBracket and a zona of 4, calculated with post 999.
    return {{"post 999, top bracket and zone", top,
             {"999", "3146", "Analista Princ Tec Doc", "3146", "0", "0", "0", "0"}},
            {"typical", test::typicalRequest(), test::post813()}};
}

// Adds a folder for the PDF and a list of every visible amount with the two rules bounding its
// column.
class WideAmountTest : public ReceiptWindowTest {
protected:
    QTemporaryDir dir;
    // Each amount shown with its column's rules: left, right.
    struct Placed {
        QLabel* amount;
        QWidget* left;
        QWidget* right;
    };
    // Earnings cells lie between Line2 and Line1, deduction cells between Line1 and the right
    // border Line3_0, and the three totals follow the same columns.
    std::vector<Placed> amounts() {
        std::vector<Placed> all;
        QWidget* line2 = inFrame(QStringLiteral("Line2"));
        QWidget* line1 = inFrame(QStringLiteral("Line1"));
        QWidget* border = inFrame(QStringLiteral("Line3_0"));
        EXPECT_TRUE(line2 && line1 && border);
        // Returns an empty list when a rule is absent; the caller's size check then fails.
        if (!line2 || !line1 || !border) return all;
        for (int i = 0; i < kAmountCells; ++i) {
            QLabel* cell = label(QStringLiteral("Label1_%1").arg(i));
            // Hidden or empty cells have no ink to measure.
            if (cell && !cell->isHidden() && !cell->text().isEmpty())
                all.push_back({cell, i < kSheetRows ? line2 : line1, i < kSheetRows ? line1 : border});
        }
        all.push_back({label(QStringLiteral("thaberes")), line2, line1});
        all.push_back({label(QStringLiteral("tdescuentos")), line1, border});
        all.push_back({label(QStringLiteral("liquido")), line1, border});
        return all;
    }
};

TEST_F(WideAmountTest, AmountsKeepAMarginFromTheColumnRulesOnScreenAndOnPaper) {
    for (const WideReceipt& r : wideReceipts()) {
        SCOPED_TRACE(r.name);
        // Each wide case recalculates the sheet with its own post; show then presents and redraws
        // it.
        test::calculate(r.input, sheet, values, r.post);
        show();
        int widest = 0;
        const std::vector<Placed> placed = amounts();
        // Apart from the three totals, at least one table amount must be present.
        ASSERT_GT(placed.size(), 3u);
        for (const Placed& a : placed) {
            SCOPED_TRACE(a.amount->objectName().toStdString() + " " + a.amount->text().toStdString());
            widest = std::max(widest, static_cast<int>(a.amount->text().size()));
            // The text, right-aligned in its cell, as it is drawn.
            const QFontMetrics fm(a.amount->font());
            // The right end of the text in frame coordinates: the label's x plus its contents
            // rectangle's right edge, where right-aligned text ends.
            const int textRight = a.amount->x() + a.amount->contentsRect().right();
            // boundingRect gives the ink relative to the pen start; shifting it by the right end
            // minus the advance places the ink where it is drawn.
            const QRect ink = fm.boundingRect(a.amount->text()).translated(textRight - fm.horizontalAdvance(a.amount->text()), 0);
            // The ink must keep at least 2 pixels from each rule, and the cell itself at least 1
            // pixel.
            EXPECT_GE(ink.left(), a.left->geometry().right() + 2) << "touches the rule on its left";
            EXPECT_LE(ink.right(), a.right->x() - 2) << "touches the rule on its right";
            EXPECT_GE(a.amount->x(), a.left->geometry().right() + 1) << "the cell reaches over the rule";
            EXPECT_LE(a.amount->geometry().right(), a.right->x() - 1) << "the cell reaches over the rule";
        }
        // "$ 2647,1702" has 11 characters; a shorter widest amount means these inputs no longer
        // produce wide amounts.
        EXPECT_GE(widest, 11) << "no amount as wide as \"$ 2647,1702\": not a wide receipt";

        // The same page on paper: the saved PDF, rendered.
        const QString path = dir.filePath(QStringLiteral("ancho.pdf"));
        // No prompt is set, any notice fails the test, and the path callback names the target
        // file.
        window->setPrintFeedback({{}, [](const QString& m) { ADD_FAILURE() << m.toStdString(); }, [&] { return path; }, {}});
        // Writes the PDF directly, without trying a printer first.
        window->saveAsPdf();
        QProcess render;
        const int dpi = 300;
        // pdftoppm renders the first page at 300 dpi in grey as a single PNG named from the
        // prefix, giving ancho.png.
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                                                  dir.filePath(QStringLiteral("ancho"))});
        ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0) << render.readAllStandardError().toStdString();
        const QImage page(dir.filePath(QStringLiteral("ancho.png")));
        ASSERT_FALSE(page.isNull());
        // The page is A4 with a quarter-inch margin, the window fitted to its width.
        const double margin = 0.25, inchPerPixel = (8.2677 - 2 * margin) / window->width();
        auto pageX = [&](double x) { return int(std::lround((margin + x * inchPerPixel) * dpi)); };
        auto pageY = [&](double y) { return int(std::lround((margin + y * inchPerPixel) * dpi)); };
        // A page pixel counts as ink when its grey level is below the midpoint.
        auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        for (const Placed& a : placed) {
            SCOPED_TRACE(a.amount->objectName().toStdString() + " on paper");
            // The band of the digits, clear of the row's horizontal rules.
            const QRect cell = a.amount->geometry().translated(window->sosten()->pos());
            const QFontMetrics fm(a.amount->font());
            // The band spans the cap height above the baseline, one pixel in from each end, where
            // the digits are and the row rules are not.
            const int top = pageY(cell.top() + fm.ascent() - fm.capHeight() + 1);
            const int bottom = pageY(cell.top() + fm.ascent() - 1);
            // Each rule: the columns dark from the band's top to its bottom.
            auto ruleColumns = [&](QWidget* rule) {
                // Takes the rule's centre, half a pixel in, on the page and scans 6 page pixels to
                // either side.
                const int at = pageX(rule->x() + window->sosten()->x() + 0.5);
                int first = -1, last = -1;
                for (int x = at - 6; x <= at + 6; ++x) {
                    bool solid = true;
                    // A column counts only when it is dark through the whole band, so digits next
                    // to the rule are not taken for it.
                    for (int y = top; y <= bottom && solid; ++y) solid = dark(x, y);
                    if (solid && first < 0) first = x;
                    if (solid) last = x;
                }
                // Both stay -1 when no column is solid, which the asserts below report.
                return std::pair{first, last};
            };
            const auto [leftFirst, leftLast] = ruleColumns(a.left);
            const auto [rightFirst, rightLast] = ruleColumns(a.right);
            ASSERT_GE(leftFirst, 0) << "no left rule on the page";
            ASSERT_GE(rightFirst, 0) << "no right rule on the page";
            // Ink of the amount between them, with white beside each rule.
            int inkLeft = -1, inkRight = -1;
            // Scans strictly between the left rule's last column and the right rule's first
            // column.
            for (int x = leftLast + 1; x < rightFirst; ++x)
                for (int y = top; y <= bottom; ++y)
                    if (dark(x, y)) {
                        if (inkLeft < 0) inkLeft = x;
                        inkRight = x;
                    }
            ASSERT_GE(inkLeft, 0) << "the amount is not on the page";
            // At least 3 page pixels of white, about a quarter millimetre at 300 dpi, beside each
            // rule.
            EXPECT_GE(inkLeft - leftLast, 3) << "touches the rule on its left";
            EXPECT_GE(rightFirst - inkRight, 3) << "touches the rule on its right";
        }
    }
}

// ---- Screenshots -------------------------------------------------------------

TEST_F(ReceiptWindowTest, SavesScreenshotsOfAPostAndAnHoursReceipt) {
    // The folder is made in the working directory, and the images are left there after the test.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("screenshots")));
    struct Shot { const char* file; std::function<PayInput()> request; };
    for (const Shot& s : {Shot{"screenshots/haberes.png", test::typicalRequest},
                          Shot{"screenshots/haberes-horas.png", test::hoursRequest}}) {
        SCOPED_TRACE(s.file);
        test::calculate(s.request(), sheet, values);
        show();
        const QImage shot = window->grab().toImage();
        ASSERT_TRUE(shot.save(QString::fromLatin1(s.file)));
        EXPECT_EQ(QImage(QString::fromLatin1(s.file)).size(), window->size());
        // Spot checks that the saved shot shows the window colour and the frame colour.
        EXPECT_EQ(pixel(shot, twips(400), twips(8000)), ui::rgb("#008080"));
        EXPECT_EQ(pixel(shot, twips(840 + 3000), twips(100 + 7500)), ui::rgb("#C0FFC0"));
    }
}

}  // namespace
