// "Comparación con lo cobrado": the computed receipt against the paper one,
// typed into the table or read from its PDF, and against the previous
// calculation; its report, its copy and what a screen reader gets from it.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "calc/calculation.h"
#include "gui_fixture.h"
#include "receipt_requests.h"
#include "reading/read_receipt.h"
#include "tests/reading/receipt_pdf.h"
#include "ui/comparison_window.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

using ui::ComparisonColumn;
using ui::ComparisonWindow;

// Accented literals in these tests are UTF-8 source text, so they go through fromUtf8 to compare
// equal to what the window shows.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The calculation runs with ',' as the decimal separator and a fixed date and time, so the receipt
// does not depend on the clock or the locale. A status other than done is recorded as a failure,
// but the receipt is still returned and the test goes on.
Receipt computed(const PayInput& input, const SelectedPosition& position = post813()) {
    Calculation c = runCalculation(input, position, ',', "12/12/2026 10:00");
    EXPECT_EQ(c.result.status, RunStatus::done);
    return c.receipt;
}

// The paper of a receipt as a payroll prints it: each amount to the cent,
// its totals the sums of its printed lines.
reading::test::PrintedReceipt printedFrom(const Receipt& r) {
    reading::test::PrintedReceipt p;
    // Rounds half away from zero to a multiple of 100 raw units, one cent. For example, 680,8652
    // is raw 6808652; adding 50 gives 6808702, dividing by 100 gives 68087, and multiplying back
    // gives 6808700, or 680,87. Division truncates toward zero, so negatives subtract 50 to mirror
    // that.
    const auto cents = [](Money m) { return Money::fromRaw((m.raw + (m.raw >= 0 ? 50 : -50)) / 100 * 100); };
    // printedAmountText starts with "$ ", and the paper's cells hold the bare number.
    const auto text = [](Money m) { return reading::printedAmountText(m).substr(2); };  // without "$ "
    // The totals are summed from the rounded amounts, so the printed totals close against the
    // printed lines, not against the exact four-decimal ones.
    std::int64_t haberes = 0, descuentos = 0;
    for (const PayLine& l : r.lines()) {
        const Money m = cents(l.amount);
        (l.column == AmountColumn::haberes ? haberes : descuentos) += m.raw;
        // A line with no quantity prints an empty quantity cell.
        p.lines.push_back({std::string(l.code), l.quantity.value_or(""), std::string(l.conceptText), text(m), l.column});
    }
    p.totalHaberes = text(Money::fromRaw(haberes));
    p.totalDescuentos = text(Money::fromRaw(descuentos));
    // The net is haberes minus descuentos of the rounded sums, as the paper would show it.
    p.liquido = text(Money::fromRaw(haberes - descuentos));
    return p;
}

// The window is built alone, without the application fixture. Its feedback hooks replace every
// dialog: no paid file or PDF path is ever chosen, the report path is whatever the test set in
// reportPath, and each message told to the user is collected in told.
class ComparisonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ComparisonWindow>();
        ComparisonWindow::Feedback feedback;
        feedback.choosePaidFile = [] { return QString(); };
        feedback.chooseReportPath = [this] { return reportPath; };
        feedback.tell = [this](const QString& m) { told << m; };
        feedback.askPdfPath = [](const QString&) { return QString(); };
        window->setFeedback(feedback);
        // No previous receipt and no list of changed data, so the comparison against the previous
        // calculation starts disabled.
        window->setReceipts(typical, std::nullopt, {});
        window->show();
    }

    QTableWidget* table() const { return window->table(); }
    // Reads the text of an existing item; the row and column must be inside the table.
    QString at(int row, ComparisonColumn c) const { return table()->item(row, static_cast<int>(c))->text(); }
    // A linear search on the code column. A missing code is a non-fatal failure returning -1, so
    // the test keeps running and reports the later checks too.
    int rowOf(const char* code) const {
        for (int r = 0; r < table()->rowCount(); ++r)
            if (at(r, ComparisonColumn::codigo) == QString::fromLatin1(code)) return r;
        ADD_FAILURE() << "no row " << code;
        return -1;
    }
    // Total rows are the ones with an empty code, told apart by the caption in the concept column.
    int rowOfTotal(const char* caption) const {
        for (int r = 0; r < table()->rowCount(); ++r)
            if (at(r, ComparisonColumn::codigo).isEmpty() && at(r, ComparisonColumn::concepto) == u8(caption)) return r;
        ADD_FAILURE() << "no total " << caption;
        return -1;
    }
    // Typed as the user types: the edit ends, the table is filled anew.
    void type(int row, const QString& text) {
        window->typePaid(row, text);
        // Lets the queued refill of the table run before the test reads any cell.
        QApplication::processEvents();
    }
    void read(const std::vector<std::uint8_t>& bytes, const char* name = "recibo.pdf") {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();
        // The spy exists before openPaidFile, so a reading that finishes inside that call is
        // counted; otherwise the wait allows up to 60 s for the finish signal.
        QSignalSpy done(window.get(), &ComparisonWindow::readingFinished);
        window->openPaidFile(path);
        ASSERT_TRUE(done.count() > 0 || done.wait(60000)) << "the reading did not end";
    }

    // Computed once per test. It is declared before window, so it is ready when SetUp uses it.
    const Receipt typical = computed(typicalRequest());
    QTemporaryDir dir;
    QString reportPath;
    QStringList told;
    // Declared last, the window is destroyed first, before told and reportPath, which its feedback
    // lambdas reach through this.
    std::unique_ptr<ComparisonWindow> window;
};

TEST_F(ComparisonWindowTest, ShowsEveryComputedLineAndTotalBeforeAnythingIsPaid) {
    // One row per computed line plus three total rows.
    ASSERT_EQ(table()->rowCount(), typical.lineCount + 3);
    EXPECT_EQ(table()->horizontalHeaderItem(3)->text(), u8("Cobrado"));
    EXPECT_EQ(at(0, ComparisonColumn::codigo), u8("001"));
    EXPECT_EQ(at(0, ComparisonColumn::calculado), u8("$ 680,8652"));
    EXPECT_EQ(at(rowOfTotal("Liquido a pagar"), ComparisonColumn::calculado), u8("$ 2249,4581"));
    // Nothing paid yet is not "no pagado" on every line: the states wait.
    for (int r = 0; r < table()->rowCount(); ++r) EXPECT_TRUE(at(r, ComparisonColumn::estado).isEmpty()) << r;
    EXPECT_TRUE(window->summary().contains(u8("Escribí en la columna Cobrado")));
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("compararAnterior"))->isEnabled());
}

TEST_F(ComparisonWindowTest, TypedAmountsAreComparedToTheCentAndTheDifferingLineExplained) {
    for (int r = 0; r < typical.lineCount; ++r) {
        const PayLine& l = typical.lineSlots[static_cast<std::size_t>(r)];
        // To the cent, as paper prints it; 010 was paid ten pesos short.
        Money paid = Money::fromRaw((l.amount.raw + 50) / 100 * 100);
        if (l.code == "010") paid = Money::fromRaw(paid.raw - 100000);
        type(r, QString::fromStdString(reading::printedAmountText(paid)));
    }
    // 2239,46 against the computed 2249,4581 is 9,9981 short, the figure the summary names.
    type(rowOfTotal("Liquido a pagar"), u8("$ 2.239,46"));
    const int antiguedad = rowOf("010");
    EXPECT_EQ(at(antiguedad, ComparisonColumn::cobrado), u8("$ 389,42"));
    EXPECT_EQ(at(antiguedad, ComparisonColumn::diferencia), u8("−$ 10,0028"));
    EXPECT_EQ(at(antiguedad, ComparisonColumn::estado), u8("difiere"));
    EXPECT_FALSE(at(antiguedad, ComparisonColumn::explicacion).isEmpty());
    // The code cell's tooltip repeats the explanation, so it can be read without the explanation
    // column.
    EXPECT_EQ(table()->item(antiguedad, 0)->toolTip(), at(antiguedad, ComparisonColumn::explicacion));
    // A differing state is painted light red and a coinciding one light green.
    EXPECT_EQ(table()->item(antiguedad, static_cast<int>(ComparisonColumn::estado))->background().color(),
              QColor(0xFF, 0xC0, 0xC0));
    const int basic = rowOf("001");
    EXPECT_EQ(at(basic, ComparisonColumn::estado), u8("coincide"));
    EXPECT_TRUE(at(basic, ComparisonColumn::explicacion).isEmpty());
    EXPECT_EQ(table()->item(basic, static_cast<int>(ComparisonColumn::estado))->background().color(),
              QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(at(rowOfTotal("Liquido a pagar"), ComparisonColumn::estado), u8("difiere"));
    EXPECT_EQ(window->summary(), u8("1 línea no coincide con el cálculo. Cobraste $ 9,9981 menos que lo calculado."))
        << window->summary().toStdString();
}

TEST_F(ComparisonWindowTest, AnAmountThatDoesNotReadKeepsItsTextAndSaysWhichLine) {
    // One typed line means something counts as paid, so a cleared line later shows "no pagado"
    // instead of staying empty.
    type(rowOf("001"), u8("680,87"));
    const int row = rowOf("052");
    type(row, u8("quinientos"));
    EXPECT_EQ(at(row, ComparisonColumn::cobrado), u8("quinientos"));
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("no es un importe"));
    EXPECT_TRUE(window->status().contains(u8("052"))) << window->status().toStdString();
    // Corrected, it reads; cleared, the line is unpaid again.
    type(row, u8("531,34"));
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("coincide"));
    EXPECT_TRUE(window->status().isEmpty());
    type(row, QString());
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("no pagado"));
    EXPECT_TRUE(at(row, ComparisonColumn::cobrado).isEmpty());
}

// 440 is a code the program knows but did not compute for these data: the
// paper's line has a row of its own, after the computed ones, with its concept.
TEST_F(ComparisonWindowTest, APaidCodeThatWasNotComputedHasARowOfItsOwnWithItsConcept) {
    reading::test::PrintedReceipt paper = printedFrom(typical);
    // The extra descuento line is added, and the lambda below re-adds printed amounts through
    // Money so that the paper's descuentos total and net still close with it. The net drops by 12.
    paper.lines.push_back({"440", "1", "Inasistencias", "12,00", AmountColumn::descuentos});
    const auto plus = [](const std::string& a, const char* b) {
        const Money m = *reading::readPrintedAmount(a), n = *reading::readPrintedAmount(b);
        return reading::printedAmountText(Money::fromRaw(m.raw + n.raw)).substr(2);
    };
    paper.totalDescuentos = plus(paper.totalDescuentos, "12,00");
    paper.liquido = plus(paper.liquido, "-12,00");
    read(reading::test::writePdf({reading::test::receiptPage(paper)}));
    // The unknown paid line adds one row to the three total rows.
    ASSERT_EQ(table()->rowCount(), typical.lineCount + 4);
    const int row = rowOf("440");
    // The row sits right after the computed lines and before the totals.
    EXPECT_EQ(row, typical.lineCount);
    EXPECT_EQ(at(row, ComparisonColumn::concepto).toStdString(), std::string(knownCode("440")->conceptText));
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("no calculado"));
    EXPECT_TRUE(at(row, ComparisonColumn::calculado).isEmpty());
    // The test expects 12,00 shown without its zero decimals.
    EXPECT_EQ(at(row, ComparisonColumn::cobrado), u8("$ 12"));
    EXPECT_TRUE(window->summary().startsWith(u8("1 línea no coincide"))) << window->summary().toStdString();
}

TEST_F(ComparisonWindowTest, ANewCalculationUpdatesTheComputedColumnAndKeepsThePaper) {
    // The paper's values are typed before the new receipts arrive, to check that setReceipts keeps
    // them.
    type(rowOf("010"), u8("399,42"));
    type(rowOfTotal("Total Haberes"), u8("2678,59"));
    PayInput more = typicalRequest();
    applySeniorityBracket(more, 5);
    const Receipt after = computed(more);
    window->setReceipts(after, typical, {u8("Antigüedad: Entre 5 y 7 años → Entre 7 y 10 años")});
    const int row = rowOf("010");
    EXPECT_EQ(at(row, ComparisonColumn::cobrado), u8("$ 399,42"));
    // The seniority change moves 010 away from its old value, so the kept 399,42 now differs.
    EXPECT_NE(at(row, ComparisonColumn::calculado), u8("$ 399,4228"));
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("difiere"));
    EXPECT_EQ(at(rowOfTotal("Total Haberes"), ComparisonColumn::cobrado), u8("$ 2678,59"));
}

TEST_F(ComparisonWindowTest, WhatIfAgainstThePreviousCalculationNamesWhatChanged) {
    PayInput more = typicalRequest();
    applySeniorityBracket(more, 5);
    const Receipt after = computed(more);
    type(rowOf("001"), u8("680,87"));
    // Passing the typical receipt as the previous one, with its list of changed data, is what
    // enables the comparison against the previous calculation.
    window->setReceipts(after, typical, {u8("Antigüedad: Entre 5 y 7 años → Entre 7 y 10 años")});
    auto* anterior = window->findChild<QPushButton*>(QStringLiteral("compararAnterior"));
    ASSERT_TRUE(anterior->isEnabled());
    // The first click switches column 3 to the previous receipt's amounts, which are read-only.
    // The second click, further down, switches back.
    QTest::mouseClick(anterior, Qt::LeftButton);
    EXPECT_EQ(window->side(), ui::ComparisonSide::previous);
    EXPECT_EQ(table()->horizontalHeaderItem(3)->text(), u8("Anterior"));
    EXPECT_EQ(at(rowOf("001"), ComparisonColumn::estado), u8("igual"));
    EXPECT_EQ(at(rowOf("001"), ComparisonColumn::cobrado), u8("$ 680,8652"));  // the previous receipt's, not the paper's
    const int row = rowOf("010");
    EXPECT_EQ(at(row, ComparisonColumn::estado), u8("cambia"));
    EXPECT_TRUE(at(row, ComparisonColumn::diferencia).startsWith(u8("+$ "))) << at(row, ComparisonColumn::diferencia).toStdString();
    // In previous mode the amount column cannot be edited.
    EXPECT_FALSE(table()->item(row, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(window->summary().contains(u8("Datos que cambiaron: Antigüedad: Entre 5 y 7 años → Entre 7 y 10 años.")))
        << window->summary().toStdString();
    // Back to the paper, which is still there.
    QTest::mouseClick(anterior, Qt::LeftButton);
    EXPECT_EQ(at(rowOf("001"), ComparisonColumn::cobrado), u8("$ 680,87"));
}

TEST_F(ComparisonWindowTest, ReadsThePaperFromItsPdfAndShowsWhereEachValueWasRead) {
    // The paper is typical's own printout, so every line should coincide once read.
    read(reading::test::writePdf({reading::test::receiptPage(printedFrom(typical))}));
    ASSERT_FALSE(window->readingPending());
    EXPECT_TRUE(window->status().contains(u8("Las sumas del recibo leído cierran"))) << window->status().toStdString();
    for (int r = 0; r < typical.lineCount; ++r)
        EXPECT_EQ(at(r, ComparisonColumn::estado), u8("coincide")) << at(r, ComparisonColumn::codigo).toStdString();
    EXPECT_EQ(at(rowOf("001"), ComparisonColumn::cobrado), u8("$ 680,87"));
    const QImage crop = window->cropOf(rowOf("001"));
    ASSERT_FALSE(crop.isNull());
    // cropOf gives the image region each value was read from. A height under 400 px is how the
    // test tells a single line from the whole page.
    EXPECT_LT(crop.height(), 400);  // a line of the page, not the page
    EXPECT_GT(crop.width(), 100);
    EXPECT_TRUE(window->cropOf(rowOfTotal("Liquido a pagar")).width() > 0);
}

// The picture of the window after reading a paper that paid 010 short, saved
// in the build folder's screenshots/; the state shows its colour on screen.
TEST_F(ComparisonWindowTest, ADifferingLineShowsItsStateInColourOnScreen) {
    reading::test::PrintedReceipt paper = printedFrom(typical);
    // 010 is paid ten pesos short. Haberes and the net are lowered by the same 100000 raw, so the
    // sums still close and the line reads as differing rather than to confirm.
    for (auto& l : paper.lines)
        if (l.code == "010") l.amount = "389,42";
    paper.totalHaberes = reading::printedAmountText(
        Money::fromRaw(reading::readPrintedAmount(paper.totalHaberes)->raw - 100000)).substr(2);
    paper.liquido = reading::printedAmountText(
        Money::fromRaw(reading::readPrintedAmount(paper.liquido)->raw - 100000)).substr(2);
    // The size is set before reading so the saved screenshot has a fixed size.
    window->resize(1100, 560);
    read(reading::test::writePdf({reading::test::receiptPage(paper)}));
    const int row = rowOf("010");
    ASSERT_EQ(at(row, ComparisonColumn::estado), u8("difiere"));
    // The current cell is put in the cobrado column of the row while the pixel is sampled in
    // estado.
    table()->setCurrentCell(row, static_cast<int>(ComparisonColumn::cobrado));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    // A relative path, so the folder is created under the working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(shot.save(QStringLiteral("screenshots/comparacion.png")));
    const QRect cell = table()->visualRect(table()->model()->index(row, static_cast<int>(ComparisonColumn::estado)));
    // Moves a point 3 px inside the cell's top-left corner from viewport coordinates to window
    // coordinates, then scales it by the image's device pixel ratio, since grab works in device
    // pixels.
    const QPoint inside = table()->viewport()->mapTo(window.get(), cell.topLeft() + QPoint(3, 3));
    const qreal ratio = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(qRound(inside.x() * ratio), qRound(inside.y() * ratio)).name(), QStringLiteral("#ffc0c0"));
}

TEST_F(ComparisonWindowTest, AReadingWhoseSumsFailMarksItsValuesToConfirm) {
    reading::test::PrintedReceipt paper = printedFrom(typical);
    // Only 002 changes, so the earnings no longer add up to the printed total.
    paper.lines[1].amount = "129,20";  // 002 misread: the earnings no longer add up
    read(reading::test::writePdf({reading::test::receiptPage(paper)}));
    EXPECT_FALSE(window->status().contains(u8("cierran"))) << window->status().toStdString();
    EXPECT_TRUE(window->status().contains(u8("a confirmar")));
    int marked = 0;
    // Each bool comparison adds 0 or 1 to the count.
    for (int r = 0; r < table()->rowCount(); ++r) marked += at(r, ComparisonColumn::estado) == u8("a confirmar");
    ASSERT_GT(marked, 0);
    EXPECT_TRUE(window->summary().contains(u8("para confirmar"))) << window->summary().toStdString();
    // The user checks each against the paper and confirms it.
    for (int r = 0; r < table()->rowCount(); ++r)
        if (at(r, ComparisonColumn::estado) == u8("a confirmar")) window->confirmRow(r);
    for (int r = 0; r < table()->rowCount(); ++r) EXPECT_NE(at(r, ComparisonColumn::estado), u8("a confirmar"));
    // Once confirmed, 002 keeps its misread amount and so differs from the calculation.
    EXPECT_EQ(at(rowOf("002"), ComparisonColumn::estado), u8("difiere"));
}

TEST_F(ComparisonWindowTest, AFileThatIsNoReceiptIsToldAndChangesNothing) {
    type(rowOf("001"), u8("680,87"));
    const std::string text = "esto no es un recibo";
    // Plain text under a .pdf name. The reading must still finish, report a status and leave the
    // typed 001 in place.
    read(std::vector<std::uint8_t>(text.begin(), text.end()), "nota.pdf");
    EXPECT_FALSE(window->status().isEmpty());
    EXPECT_EQ(at(rowOf("001"), ComparisonColumn::cobrado), u8("$ 680,87"));
}

TEST_F(ComparisonWindowTest, TheClaimPageNamesTheTeacherAndExplainsEachDifferingLine) {
    type(rowOf("010"), u8("389,42"));
    type(rowOf("001"), u8("680,87"));
    QTextDocument doc;
    // The claim page is HTML built from the window's view; converting it to plain text lets the
    // checks ignore markup.
    doc.setHtml(ui::claimPageHtml(window->view()));
    const QString page = doc.toPlainText();
    EXPECT_TRUE(page.contains(u8("Ana María Gómez")));
    EXPECT_TRUE(page.contains(u8("813")));
    EXPECT_TRUE(page.contains(u8("Antigüedad")));
    EXPECT_TRUE(page.contains(u8("$ 389,42")));
    // Only the first line of 010's explanation is looked for in the page.
    EXPECT_TRUE(page.contains(at(rowOf("010"), ComparisonColumn::explicacion).split(QLatin1Char('\n')).first()));
    EXPECT_FALSE(page.contains(u8("Asign. de la categoría"))) << "a line that coincides is not claimed";
    EXPECT_TRUE(page.contains(u8("Liquido a pagar")));

    // Given without an extension, the report is expected as informe.pdf.
    reportPath = dir.filePath(QStringLiteral("informe"));
    window->saveReport();
    QFile pdf(reportPath + QStringLiteral(".pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF-".
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(told.isEmpty());
    // The folders do not exist, so saving fails, and the failure is expected to reach the user
    // exactly once, through tell.
    reportPath = dir.filePath(QStringLiteral("no/existe/informe.pdf"));
    window->saveReport();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(u8("No se pudo guardar el archivo PDF")));
}

TEST_F(ComparisonWindowTest, CopiedTablePastesAsColumnsWithCodesAsText) {
    type(rowOf("010"), u8("389,42"));
    QApplication::clipboard()->clear();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("copiar")), Qt::LeftButton);
    const QStringList rows = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header row plus each computed line plus three totals.
    ASSERT_EQ(rows.size(), typical.lineCount + 4);
    EXPECT_EQ(rows[0], u8("Código\tConcepto\tCalculado\tCobrado\tDiferencia\tEstado\tCómo se calcula"));
    // Amounts are pasted without "$ " and with an ASCII minus, so a spreadsheet reads them as
    // numbers.
    EXPECT_TRUE(rows.filter(QRegularExpression(u8("^010\tAntigüedad\t399,4228\t389,42\t-10,0028\tdifiere\t.+"))).size() == 1);
    // The HTML flavour marks the code cell as a string, so "001" keeps its leading zeros when
    // pasted.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains(u8("x:str>001</td>")));
}

// Orca asks a table for its cells with nothing selected and after every
// change: each cell answers with its text and its column, none is asked for
// outside the table.
TEST_F(ComparisonWindowTest, TheAccessibleTableAnswersWithNothingSelectedAndAfterAReading) {
    // An ASSERT inside this lambda only returns from the lambda, so the second call still runs
    // after a first failure.
    const auto check = [this] {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table());
        ASSERT_NE(face, nullptr);
        QAccessibleTableInterface* t = face->tableInterface();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rowCount(), table()->rowCount());
        EXPECT_EQ(t->columnCount(), ui::kComparisonColumns);
        EXPECT_EQ(t->selectedCellCount(), 0);
        // Cells outside the table, at negative indices or one row past the end, must answer null.
        EXPECT_EQ(t->cellAt(-1, 0), nullptr);
        EXPECT_EQ(t->cellAt(0, -1), nullptr);
        EXPECT_EQ(t->cellAt(t->rowCount(), 0), nullptr);
        for (int i = 0; i < face->childCount(); ++i) EXPECT_NE(face->child(i), nullptr);
        QAccessibleInterface* cell = t->cellAt(0, static_cast<int>(ComparisonColumn::calculado));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), u8("$ 680,8652"));
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers[0]->text(QAccessible::Name), u8("Calculado"));
        // Qt makes the header cell for the asker, which owns it (a screen
        // reader's bridge registers what it is given).
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(headers[0]));
    };
    // Nothing is selected before each check, because selectedCellCount is expected to be 0.
    table()->clearSelection();
    check();
    // The reading refills the table, and the check repeats on the new rows.
    read(reading::test::writePdf({reading::test::receiptPage(printedFrom(typical))}));
    table()->clearSelection();
    check();
}

// A paid 001 that is a whole number of points at the point value tells the
// post's basic points; only a difference with the catalogue is said.
TEST_F(ComparisonWindowTest, ThePostsPointsThePaperImpliesAreSaidWhenTheyDiffer) {
    auto* use = window->findChild<QPushButton*>(QStringLiteral("calcularConPuntosDelRecibo"));
    ASSERT_NE(use, nullptr);
    type(rowOf("001"), u8("680,87"));  // 971 points: the catalogue's
    EXPECT_TRUE(window->pointsDifferences().isEmpty());
    // With the paper's 001 matching the catalogue's points, the button to recalculate with them
    // stays hidden.
    EXPECT_TRUE(use->isHidden());
    // 1042 × 0,7012 = 730,6504, which rounds to the typed 730,65.
    type(rowOf("001"), u8("730,65"));  // 1042 × 0,7012 = 730,6504
    // No whole number of points gives 546,27 for 052, so no message is produced for it; the only
    // difference is 001's.
    type(rowOf("052"), u8("546,27"));  // 637 × 0,857 = 545,909: no whole number gives 546,27
    EXPECT_EQ(window->pointsDifferences(),
              QStringList{u8("Tu recibo corresponde a 1042 puntos básicos; el catálogo tiene 971 para este cargo.")});
    EXPECT_FALSE(use->isHidden());
    // The signal carries the implied points, with 1042 as the basic points.
    QSignalSpy asked(window.get(), &ComparisonWindow::recalculateWithPaidPoints);
    QTest::mouseClick(use, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].value<ImpliedPoints>().basicPoints, std::optional<int>(1042));
    // An hours receipt has no post to correct.
    window->setReceipts(computed(hoursRequest()), std::nullopt, {});
    EXPECT_TRUE(window->pointsDifferences().isEmpty());
}

// From the receipt window, through its menu, as the user goes.
class ComparisonFlowTest : public GuiFixture {};

TEST_F(ComparisonFlowTest, TheReceiptMenuOpensItAndANewCalculationOffersTheWhatIf) {
    enterTypicalRequest();
    ui::ReceiptWindow* receipt = app().existingReceiptWindow();
    ASSERT_NE(receipt, nullptr);
    // The caller owns the returned menu; unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(receipt->contextMenuAt(QPoint(10, 10)));
    QAction* compare = menu->findChild<QAction*>(QStringLiteral("compararRecibo"));
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->text(), u8("Comparar con mi recibo…"));
    ASSERT_TRUE(compare->isEnabled());
    compare->trigger();
    ComparisonWindow* window = app().existingComparisonWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u8("Comparación con lo cobrado"));
    EXPECT_EQ(window->table()->rowCount(), app().receipt().lineCount + 3);
    auto* anterior = window->findChild<QPushButton*>(QStringLiteral("compararAnterior"));
    // With a single calculation there is nothing previous to compare against.
    EXPECT_FALSE(anterior->isEnabled());

    // Back to the data (Volver asks for the category again): the post,
    // another seniority, "Calcular".
    click(receipt, "Volver");
    // Volver clears the category, so the post must be chosen again before "Calcular".
    choosePost(QStringLiteral("813"));
    click(entry(), "Option5");
    click(entry(), "Command1");
    // Slot 3 holds 010, the seniority line that Option5 changes.
    ASSERT_EQ(app().receipt().lineSlots[3].code, "010");
    ASSERT_TRUE(anterior->isEnabled()) << window->summary().toStdString();
    // Switches the window to the previous receipt directly, without its button.
    window->compareWithPrevious(true);
    EXPECT_TRUE(window->summary().contains(u8("Antigüedad: Entre 5 y 7 años → "))) << window->summary().toStdString();
}

// The paper's points typed over the post's and the receipt computed again:
// its 001 now coincides, and the receipt and the comparison say which values
// came from the paper, until another post's values are computed.
TEST_F(ComparisonFlowTest, CalculatingWithThePapersPointsSaysWhereTheyCameFrom) {
    enterTypicalRequest();
    ui::ReceiptWindow* receipt = app().existingReceiptWindow();
    std::unique_ptr<QMenu> menu(receipt->contextMenuAt(QPoint(10, 10)));
    menu->findChild<QAction*>(QStringLiteral("compararRecibo"))->trigger();
    ComparisonWindow* window = app().existingComparisonWindow();
    // Row 0 is 001. Typing 730,65 there implies 1042 basic points, and processEvents lets the
    // window find that before the button is checked.
    window->typePaid(0, u8("730,65"));
    QApplication::processEvents();
    auto* use = window->findChild<QPushButton*>(QStringLiteral("calcularConPuntosDelRecibo"));
    ASSERT_FALSE(use->isHidden());
    QTest::mouseClick(use, Qt::LeftButton);
    // Only the basic points come from the paper; the header's points keep the catalogue's 971.
    EXPECT_EQ(app().receipt().header.punbas, "1042");
    EXPECT_EQ(app().receipt().header.points, "971");  // the catalogue's, as the header shows it
    // 001 is recomputed with 1042 points and now coincides, so no points difference remains.
    EXPECT_EQ(window->table()->item(0, static_cast<int>(ComparisonColumn::estado))->text(), u8("coincide"));
    EXPECT_TRUE(window->pointsDifferences().isEmpty());
    auto* note = window->findChild<QLabel*>(QStringLiteral("puntosDelRecibo"));
    EXPECT_EQ(note->text(), u8("Calculado con los puntos de tu recibo cobrado: puntos básicos."));
    EXPECT_EQ(textOf(inDialog("punbas")), u8("1042"));
    QWidget* box = control(receipt, "punbasicos");
    EXPECT_EQ(box->toolTip(), u8("Tomado de tu recibo cobrado: 1042 puntos básicos (antes 971)"));
    EXPECT_EQ(box->accessibleDescription(), box->toolTip());
    // Only the basic-points box takes the paper's note; compbas has no tooltip.
    EXPECT_TRUE(control(receipt, "compbas")->toolTip().isEmpty());

    // The catalogue's post again: nothing comes from the paper.
    click(receipt, "Volver");
    // Choosing the post again restores the catalogue's 971. The paper's 730,65 is still typed, so
    // the note goes back to naming the difference.
    choosePost(QStringLiteral("813"));
    click(entry(), "Command1");
    EXPECT_EQ(app().receipt().header.punbas, "971");
    EXPECT_TRUE(box->toolTip().isEmpty());
    EXPECT_TRUE(note->text().startsWith(u8("Tu recibo corresponde a 1042 puntos básicos"))) << note->text().toStdString();
}

}  // namespace
}  // namespace sueldara::test
