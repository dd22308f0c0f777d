// The receipt window shows one calculation whole: its header, lines and totals
// come from the same run. Once the entered data no longer are the ones it was
// computed from (an edit, a failed calculation) the window says so, and
// printing or saving the page asks first.

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <vector>

#include "gui_fixture.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const char* const kNotice = "Los datos cambiaron: este recibo no corresponde a los datos ingresados. Presione Calcular.";

class ReceiptMatchesDataTest : public GuiFixture {
protected:
    QLabel* notice() { return control<QLabel>(receipt(), "avisoDesactualizado"); }
    bool noticeShown() {
        QLabel* n = notice();
        return n && n->isVisible();
    }
    // Answers every question about an outdated receipt with `answer`, and
    // records what "Imprimir" and "Guardar como PDF…" went on to do.
    void answerOutdated(bool answer) {
        app().receiptWindow()->setPrintFeedback({[this](const QString& message) {
                                                     printFailures.push_back(message);
                                                     return QString();
                                                 },
                                                 [this](const QString& message) { printFailures.push_back(message); },
                                                 [this] {
                                                     ++pdfAsked;
                                                     return QString();
                                                 },
                                                 [this, answer](const QString& question) {
                                                     questions.push_back(question);
                                                     return answer;
                                                 }});
    }
    QString panel(const char* name) { return textOf(control(receipt(), name)); }
    void reopenDialog() {
        click(entry(), "horasmedio");
        click(entry(), "cargo");
        ASSERT_TRUE(dialog()->isVisible());
    }

    std::vector<QString> questions;
    std::vector<QString> printFailures;
    int pdfAsked = 0;
};

TEST_F(ReceiptMatchesDataTest, AFailedCalculationLeavesTheReceiptMarkedAndPrintingAsks) {
    click(entry(), "horasmedio");
    typeInto(entry(), "numerohorasmed", QStringLiteral("12"));
    click(entry(), "Command1");
    ASSERT_NE(receipt(), nullptr);
    ASSERT_TRUE(receipt()->isVisible());
    ASSERT_NE(notice(), nullptr);
    EXPECT_FALSE(noticeShown()) << "a fresh receipt is marked";
    const std::string hours = sheet().numcargo;
    const std::string total = sheet().thaberes;

    typeInto(entry(), "numerohorasmed", QStringLiteral("1x"));
    EXPECT_TRUE(noticeShown()) << "an edit after the calculation leaves the receipt unmarked";
    click(entry(), "Command1");
    ASSERT_NE(app().existingInvalidEntryMessage(), nullptr);
    EXPECT_TRUE(app().existingInvalidEntryMessage()->isVisible());
    EXPECT_TRUE(receipt()->isVisible());
    EXPECT_TRUE(noticeShown()) << "the failed calculation leaves the old receipt unmarked";
    EXPECT_EQ(notice()->text(), u8(kNotice));
    // Screen readers find it under the same words.
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(notice());
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->text(QAccessible::Name), u8(kNotice));
    EXPECT_FALSE(reading->state().invisible);
    // The old receipt is still whole.
    EXPECT_EQ(sheet().numcargo, hours);
    EXPECT_EQ(sheet().thaberes, total);

    // "Imprimir" and "Guardar como PDF…" ask; "No" prints and saves nothing.
    answerOutdated(false);
    click(receipt(), "Imprimir");
    ASSERT_EQ(questions.size(), 1u) << "printed an outdated receipt without asking";
    EXPECT_TRUE(questions[0].contains(u8("¿Imprimirlo de todos modos?"))) << questions[0].toStdString();
    EXPECT_TRUE(app().receiptWindow()->lastPage().isNull()) << "a page was made after No";
    EXPECT_TRUE(printFailures.empty());
    app().receiptWindow()->saveAsPdf();
    ASSERT_EQ(questions.size(), 2u) << "saved an outdated receipt without asking";
    EXPECT_TRUE(questions[1].contains(u8("¿Guardarlo de todos modos?"))) << questions[1].toStdString();
    EXPECT_EQ(pdfAsked, 0);

    // Back to the receipt's own data: it matches again, and a new
    // calculation clears the notice for good.
    typeInto(entry(), "numerohorasmed", QStringLiteral("12"));
    EXPECT_FALSE(noticeShown());
    typeInto(entry(), "numerohorasmed", QStringLiteral("10"));
    EXPECT_TRUE(noticeShown());
    click(entry(), "Command1");
    EXPECT_FALSE(noticeShown());
    app().receiptWindow()->saveAsPdf();
    EXPECT_EQ(questions.size(), 2u) << "a current receipt asks before saving";
    EXPECT_EQ(pdfAsked, 1);
}

TEST_F(ReceiptMatchesDataTest, ListoLeavesTheShownHeaderAndABadBoxIsOpenedForCorrection) {
    choosePost(QStringLiteral("813"));
    click(entry(), "Command1");
    ASSERT_NE(receipt(), nullptr);
    ASSERT_TRUE(receipt()->isVisible());
    EXPECT_EQ(panel("jorcom"), QStringLiteral("620"));
    EXPECT_EQ(sheet().jorcom, "620");
    const std::string total = sheet().thaberes;

    reopenDialog();
    typeInto(dialog(), "jorcom", QStringLiteral("abc"));
    EXPECT_TRUE(noticeShown());
    click(dialog(), "Command1");
    ASSERT_FALSE(dialog()->isVisible());
    // "Listo" writes the entry window's summary, not the shown receipt.
    EXPECT_EQ(panel("jorcom"), QStringLiteral("620"));
    EXPECT_EQ(sheet().jorcom, "620");

    click(entry(), "Command1");
    ASSERT_NE(app().existingInvalidEntryMessage(), nullptr);
    EXPECT_TRUE(app().existingInvalidEntryMessage()->isVisible());
    EXPECT_EQ(panel("jorcom"), QStringLiteral("620")) << "the panel mixes two calculations";
    EXPECT_EQ(sheet().thaberes, total);
    EXPECT_TRUE(noticeShown());
    // The message takes the user to the box: the dialog is back, the box
    // focused with its text selected.
    ASSERT_TRUE(dialog()->isVisible());
    auto* jorcom = inDialog<QLineEdit>("jorcom");
    ASSERT_NE(jorcom, nullptr);
    EXPECT_EQ(dialog()->focusWidget(), jorcom);
    EXPECT_EQ(jorcom->selectedText(), QStringLiteral("abc"));

    // Corrected and calculated: the header is the new run's.
    typeInto(dialog(), "jorcom", QStringLiteral("500"));
    click(dialog(), "Command1");
    EXPECT_EQ(panel("jorcom"), QStringLiteral("620")) << "Listo wrote the shown receipt";
    click(entry(), "Command1");
    EXPECT_EQ(panel("jorcom"), QStringLiteral("500"));
    EXPECT_EQ(sheet().jorcom, "500");
    EXPECT_NE(sheet().thaberes, total);
    EXPECT_FALSE(noticeShown());
}

// "Salir sin datos" leaves no post behind: a receipt computed afterwards,
// with the points the dialog then holds, shows no basic points of the post
// it no longer pays.
TEST_F(ReceiptMatchesDataTest, AfterSalirSinDatosTheHeaderShowsNoPointsOfTheFormerPost) {
    choosePost(QStringLiteral("813"));
    click(entry(), "Command1");
    ASSERT_NE(receipt(), nullptr);
    EXPECT_EQ(panel("punbasicos"), QStringLiteral("971"));

    reopenDialog();
    click(dialog(), "Command2");  // "Salir sin datos"
    ASSERT_FALSE(dialog()->isVisible());
    click(entry(), "cargo");
    ASSERT_TRUE(dialog()->isVisible());
    click(entry(), "Command1");
    ASSERT_TRUE(receipt()->isVisible());
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(textOf(control(receipt(), "Label1_0")), QStringLiteral("$0")) << "001 of no basic points";
    EXPECT_NE(panel("punbasicos"), QStringLiteral("971")) << "the header still shows the former post's points";
}

// The notice lies along the window's foot, over the frame's empty lower part,
// and is not printed.
TEST_F(ReceiptMatchesDataTest, NoticeStaysOffThePanelAndOffThePage) {
    enterTypicalRequest();
    ASSERT_NE(receipt(), nullptr);
    typeInto(entry(), "docente", QStringLiteral("Otra"));
    ASSERT_TRUE(noticeShown());
    QDir().mkpath(QStringLiteral("screenshots"));
    receipt()->grab().save(QStringLiteral("screenshots/haberes-desactualizado.png"));  // to look at
    const QRect band = notice()->geometry();
    EXPECT_EQ(band.bottom(), receipt()->height() - 1);
    for (const char* name : {"Volver", "Imprimir", "Salir", "Text1", "Text10", "Text11", "movedor"}) {
        QWidget* w = control(receipt(), name);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(band.intersects(w->geometry())) << name;
    }
    answerOutdated(true);
    click(receipt(), "Imprimir");
    ASSERT_EQ(questions.size(), 1u);
    ASSERT_FALSE(app().receiptWindow()->lastPage().isNull()) << "Sí did not print";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().receiptWindow()->printPending(); }, 20000));
    // The page under the band is the frame's white paper, not the notice's yellow.
    const QImage& page = app().receiptWindow()->lastPage();
    const QPoint middle = band.center() * page.devicePixelRatio();
    EXPECT_EQ(page.pixelColor(middle), QColor(Qt::white));
    EXPECT_TRUE(noticeShown()) << "the notice did not come back after printing";
}

}  // namespace
}  // namespace sueldara::test
