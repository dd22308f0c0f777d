// How each line was computed, in the receipt window: the tooltip and the
// accessible description of every cell of a line, the receipt frame's menu with
// its explanation box, the receipt copied for a spreadsheet and the printed
// page saved as a PDF file.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "gui_fixture.h"
#include "ui/receipt_window.h"
#include "texts/amount_text.h"
#include "texts/explanation_text.h"
#include "texts/totals.h"

namespace sueldara::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class ReceiptExplanationsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        enterTypicalRequest();
        window = app().existingReceiptWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
    }

    QWidget* cell(const char* name) const { return control(window, name); }
    // The point of the frame at the middle of a cell.
    QPoint framePointOf(const char* name) const {
        QWidget* w = cell(name);
        return w->mapTo(window->sosten(), w->rect().center());
    }
    QString explanationOf(int line) const {
        return QString::fromStdString(
            texts::explanationText(app_receipt().lineSlots[static_cast<std::size_t>(line)].explanation, ','));
    }
    const Receipt& app_receipt() const { return const_cast<ReceiptExplanationsTest*>(this)->app().receipt(); }

    // The menu the frame opens for a right click on a cell, as the user gets it.
    QMenu* rightClick(const char* name) {
        QWidget* w = cell(name);
        const QPoint at = w->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) return menu;
        }
        return nullptr;
    }
    static QAction* action(QMenu* menu, const char* name) {
        QAction* a = menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    ui::ReceiptWindow* window = nullptr;
};

TEST_F(ReceiptExplanationsTest, EveryCellOfALineTellsHowItWasComputed) {
    // The typical receipt: 001, 002, 052, 010, 006, 014, 084, 113, 188, 505, 502.
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r);
        const QString expected = explanationOf(r);
        ASSERT_FALSE(expected.isEmpty());
        const bool deduction = r >= 9;
        const QString amountCell = QStringLiteral("Label1_%1").arg(deduction ? r + kSheetRows : r);
        for (const QString& name : {QStringLiteral("cod_%1").arg(r), QStringLiteral("Label10_%1").arg(r),
                                    QStringLiteral("Label19_%1").arg(r), amountCell}) {
            QWidget* w = control(window, name.toLatin1().constData());
            EXPECT_EQ(w->toolTip(), expected) << name.toStdString();
            EXPECT_EQ(w->accessibleDescription(), expected) << name.toStdString();
        }
    }
    EXPECT_TRUE(cell("cod_3")->toolTip().contains(u8("1331,4092: 1331,4092 × 30 ÷ 100 = 399,42276")));
    // Rows past the receipt say nothing; the totals explain their sums.
    EXPECT_EQ(cell("cod_11")->toolTip(), QString());
    EXPECT_TRUE(cell("thaberes")->toolTip().startsWith(u8("Suma de la columna: 001 680,8652 + 002 119,204")));
    EXPECT_EQ(cell("Label17")->toolTip(), u8("Total Haberes 2678,5902 − Total descuentos 429,1321 = 2249,4581."));
}

TEST_F(ReceiptExplanationsTest, TheFramesMenuExplainsTheLineUnderThePointer) {
    QMenu* menu = rightClick("Label19_3");
    ASSERT_NE(menu, nullptr) << "a right click on the receipt opened no menu";
    QAction* how = action(menu, "comoSeCalculo");
    ASSERT_NE(how, nullptr);
    EXPECT_EQ(how->text(), u8("¿Cómo se calculó esta línea?"));
    EXPECT_TRUE(how->isEnabled());
    EXPECT_EQ(action(menu, "copiarRecibo")->text(), QStringLiteral("Copiar el recibo"));
    EXPECT_EQ(action(menu, "guardarPdf")->text(), u8("Guardar como PDF…"));
    how->trigger();
    menu->close();

    QDialog* box = window->explanationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("textoExplicacion"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(text->toPlainText(), u8("010 Antigüedad: ") + explanationOf(3));
    // The receipt window stays usable beside the box.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "Volver")->isEnabled());

    // The total's row explains the total; a blank part of the frame has no line.
    window->showExplanation(window->lineAt(framePointOf("liquido")));
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("Liquido a pagar: Total Haberes 2678,5902")));
    const QPoint blank = framePointOf("Label18");
    EXPECT_EQ(window->lineAt(blank), ui::ReceiptWindow::kNoLine);
    std::unique_ptr<QMenu> blankMenu(window->contextMenuAt(blank));
    EXPECT_FALSE(action(blankMenu.get(), "comoSeCalculo")->isEnabled());
    EXPECT_TRUE(action(blankMenu.get(), "copiarRecibo")->isEnabled());
}

// From the keyboard: Shift+F10 or the Menu key on a line opens the menu on
// its first entry, so Enter explains the line; the box goes back with
// "Volver" or Esc.
TEST_F(ReceiptExplanationsTest, KeyboardMenuStartsOnItsFirstEntryAndTheBoxGoesBack) {
    auto* line = control(window, "linea_3");
    ASSERT_NE(line, nullptr);
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.how);
        line->setFocus(Qt::TabFocusReason);
        QTest::keyClick(line, k.key, k.modifiers);
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr) << "no menu";
        ASSERT_NE(menu->activeAction(), nullptr) << "no entry is active: Enter would do nothing";
        EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("comoSeCalculo"));
        QTest::keyClick(menu, Qt::Key_Return);
        QDialog* box = window->explanationBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible()) << "Enter did not explain the line";
        auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("textoExplicacion"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), u8("010 Antigüedad: ") + explanationOf(3));
        QTest::keyClick(text, Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible()) << "Esc left the box open";
    }
    window->showExplanation(3);
    QDialog* box = window->explanationBox();
    ASSERT_NE(box, nullptr);
    auto* volver = box->findChild<QPushButton*>(QStringLiteral("Volver"));
    ASSERT_NE(volver, nullptr);
    EXPECT_EQ(volver->text(), QStringLiteral("Volver"));
    QTest::mouseClick(volver, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
}

// However small the user makes it, the receipt window keeps its buttons.
TEST_F(ReceiptExplanationsTest, ButtonsStayWithinTheSmallestWindow) {
    for (const QSize& size : {QSize(100, 100), QSize(300, 200), QSize(792, 300), QSize(200, 566)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window->resize(size);
        QApplication::processEvents();
        for (const char* name : {"Volver", "Imprimir", "Salir"}) {
            QWidget* button = cell(name);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(window->rect().contains(button->geometry())) << name << " is out of the window";
        }
    }
}

TEST_F(ReceiptExplanationsTest, CopiedReceiptPastesAsColumnsWithPlainAmounts) {
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(window->contextMenuAt(framePointOf("cod_0")));
    action(menu.get(), "copiarRecibo")->trigger();
    const QStringList rows = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 18);
    EXPECT_TRUE(rows[0].startsWith(u8("Recibo de sueldos de:\t"))) << rows[0].toStdString();
    EXPECT_EQ(rows[1], u8("Código del cargo\t813"));
    EXPECT_TRUE(rows.contains(u8("Código\tCantidad\tConcepto\tHaberes\tDescuentos")));
    EXPECT_TRUE(rows.contains(u8("001\t1\tAsign. de la categoría\t680,8652\t")));
    EXPECT_TRUE(rows.contains(u8("010\t30 %\tAntigüedad\t399,4228\t")));
    EXPECT_TRUE(rows.contains(u8("502\t16 %\tAporte Jub.\t\t361,3744")));
    EXPECT_TRUE(rows.contains(u8("\t\tTotal Haberes\t2678,5902\t")));
    EXPECT_TRUE(rows.contains(u8("\t\tLiquido a pagar\t\t2249,4581")));
    for (const QString& row : rows) EXPECT_FALSE(row.contains(QLatin1Char('$'))) << row.toStdString();
}

// The window's totals and the copied receipt's total rows take their captions
// and their columns from the one totals table: the amount of a total shown
// under the deductions sits right of the haberes column's rule (Line1), and its
// copied row leaves the haberes cell empty.
TEST_F(ReceiptExplanationsTest, TotalsOfTheWindowAndTheCopyFollowTheTotalsTable) {
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(window->contextMenuAt(framePointOf("cod_0")));
    action(menu.get(), "copiarRecibo")->trigger();
    const QStringList rows = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QWidget* haberesRule = cell("Line1");
    ASSERT_NE(haberesRule, nullptr);
    const char* captions[] = {"Label15", "Label16", "Label17"};
    for (std::size_t i = 0; i < texts::kTotals.size(); ++i) {
        const texts::TotalText& t = texts::kTotals[i];
        const QString caption = QString::fromUtf8(t.caption.data(), static_cast<qsizetype>(t.caption.size()));
        SCOPED_TRACE(caption.toStdString());
        const bool earnings = t.column(texts::Presentation::sheet) == AmountColumn::haberes;

        auto* label = qobject_cast<QLabel*>(cell(captions[i]));
        auto* amount = qobject_cast<QLabel*>(cell(std::string(t.key).c_str()));
        ASSERT_TRUE(label && amount);
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(amount->accessibleName(), caption);
        EXPECT_EQ(amount->text(), QString::fromStdString(texts::totalAmountText(app_receipt().*t.amount, ',')));
        EXPECT_EQ(amount->x() > haberesRule->x(), !earnings) << amount->x() << " against " << haberesRule->x();

        const QString plain = QString::fromStdString(texts::moneyText(app_receipt().*t.amount, ','));
        const QString row = u8("\t\t") + caption + (earnings ? u8("\t") + plain + u8("\t") : u8("\t\t") + plain);
        EXPECT_TRUE(rows.contains(row)) << row.toStdString();
    }
}

// The copy also carries an HTML table, whose code cells are text, so that a
// spreadsheet keeps 001's zeros; a name that would start a formula is made
// inert in both flavours, amounts are numbers as they are.
TEST_F(ReceiptExplanationsTest, CopiedReceiptKeepsCodesAsTextAndFormulasInert) {
    typeInto(entry(), "docente", QStringLiteral("=HYPERLINK(\"http://x\")"));
    click(entry(), "Command1");
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(window->contextMenuAt(framePointOf("cod_0")));
    action(menu.get(), "copiarRecibo")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasText());
    ASSERT_TRUE(data->hasHtml()) << "no HTML flavour on the clipboard";
    const QStringList rows = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0], u8("Recibo de sueldos de:\t'=HYPERLINK(\"http://x\")"));
    EXPECT_TRUE(rows.contains(u8("001\t1\tAsign. de la categoría\t680,8652\t")));

    const QString html = data->html();
    EXPECT_TRUE(html.contains(QStringLiteral("<table"))) << html.toStdString();
    // The code cell is typed as text; the amount beside it is not.
    const QRegularExpression codeCell(QStringLiteral("<td ([^>]*)>001</td>"));
    const QRegularExpressionMatch code = codeCell.match(html);
    ASSERT_TRUE(code.hasMatch()) << html.toStdString();
    EXPECT_TRUE(code.captured(1).contains(QStringLiteral("mso-number-format:'\\@'"))) << code.captured(1).toStdString();
    EXPECT_TRUE(code.captured(1).contains(QStringLiteral("sdnum=\"1033;0;@\""))) << code.captured(1).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<td>680,8652</td>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">'=HYPERLINK(&quot;http://x&quot;)</td>"))) << html.toStdString();
}

TEST_F(ReceiptExplanationsTest, SavedPdfIsThePrintedPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("recibo.pdf"));
    window->setPrintFeedback({{}, {}, [&] { return path; }, {}});
    std::unique_ptr<QMenu> menu(window->contextMenuAt(framePointOf("cod_0")));
    action(menu.get(), "guardarPdf")->trigger();
    ASSERT_TRUE(QFile::exists(path));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(10000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* words : {"Liquido a pagar", "$ 2249,4581", "ZELAN", "Maestro De Grado Jornada Completa"})
        EXPECT_TRUE(text.contains(u8(words))) << words << "\n" << text.toStdString();
    // No buttons on the page, and the window is as it was afterwards.
    for (const char* button : {"Volver", "Imprimir", "Salir"}) {
        EXPECT_FALSE(text.contains(QString::fromLatin1(button))) << button;
        EXPECT_TRUE(cell(button)->isVisible()) << button;
    }
}

}  // namespace
}  // namespace sueldara::test
