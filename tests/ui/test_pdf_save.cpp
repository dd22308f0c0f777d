// "Guardar como PDF…": the name proposed carries the teacher's name and the
// date, the folder chosen last is offered again, a name without ".pdf" gets
// it, and a file that cannot be written is told with the system's reason.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "receipt_requests.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(ProposedPdfName, CarriesTheNameAndTheDateWithoutWhatNoFileSystemTakes) {
    const QDate day(2026, 12, 12);
    const struct {
        const char* docente;
        const char* name;
    } cases[] = {
        {"Juana Pérez", "Recibo Juana Pérez 2026-12-12.pdf"},
        {"Gómez, María", "Recibo Gómez, María 2026-12-12.pdf"},
        {"a/b\\c:d*e?f\"g<h>i|j", "Recibo a b c d e f g h i j 2026-12-12.pdf"},
        {"  Ana \t María\n ", "Recibo Ana María 2026-12-12.pdf"},
        {"../..", "Recibo 2026-12-12.pdf"},
        {"", "Recibo 2026-12-12.pdf"},
        {"///", "Recibo 2026-12-12.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::proposedPdfName(u8(c.docente), day).toStdString(), c.name) << c.docente;
}

class PdfSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        calculate(typicalRequest(), sheet, values);
        window = std::make_unique<ui::ReceiptWindow>(sheet, values);
        window->presentReceipt();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // "Guardar como PDF…" with the program's own save dialog; `use` looks at
    // the dialog while it is open and answers it.
    void saveWithDialog(const std::function<void(QFileDialog*)>& use) {
        bool seen = false;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files || seen) return;
            seen = true;
            use(files);
        });
        watcher.start();
        window->saveAsPdf();
        watcher.stop();
        EXPECT_TRUE(seen) << "no save dialog";
    }

    QTemporaryDir home, elsewhere;
    ReceiptSheet sheet;
    Receipt values;
    std::unique_ptr<ui::ReceiptWindow> window;
};

TEST_F(PdfSaveTest, TheDialogProposesTheNameAndDateAndRemembersTheFolder) {
    const QString proposed = u8("Recibo Ana María Gómez ") + QDate::currentDate().toString(Qt::ISODate) + u8(".pdf");
    saveWithDialog([&](QFileDialog* files) {
        EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(home.path()).canonicalPath());
        ASSERT_EQ(files->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(files->selectedFiles().constFirst()).fileName(), proposed);
        // The user types a name without its extension in another folder. Typed
        // into the name box, as a user does: selectFile() with another folder
        // races the dialog's directory loading, which may put the proposed name back.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(elsewhere.filePath(QStringLiteral("mi recibo")));
        QMetaObject::invokeMethod(files, "accept");
    });
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("mi recibo.pdf"))));
    EXPECT_TRUE(QDir(home.path()).isEmpty());

    // Next time the dialog opens where the last file went.
    saveWithDialog([&](QFileDialog* files) {
        EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
        EXPECT_EQ(QFileInfo(files->selectedFiles().constFirst()).fileName(), proposed);
        files->reject();
    });
}

TEST_F(PdfSaveTest, ANameWithoutPdfGetsItAndAFailureSaysWhy) {
    std::vector<QString> told;
    QString chosen;
    window->setPrintFeedback({{}, [&](const QString& message) { told.push_back(message); }, [&] { return chosen; }, {}});

    chosen = elsewhere.filePath(QStringLiteral("sin-extension"));
    window->saveAsPdf();
    EXPECT_TRUE(told.empty());
    QFile pdf(chosen + QStringLiteral(".pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no file sin-extension.pdf";
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    EXPECT_FALSE(QFileInfo::exists(chosen));

    chosen = elsewhere.filePath(QStringLiteral("RECIBO.PDF"));
    window->saveAsPdf();
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_FALSE(QFileInfo::exists(chosen + QStringLiteral(".pdf")));

    // A folder that is not there: the system's own reason is in the message.
    chosen = elsewhere.filePath(QStringLiteral("no-existe/recibo.pdf"));
    QSaveFile probe(chosen);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    const QString reason = probe.errorString();
    ASSERT_FALSE(reason.isEmpty());
    window->saveAsPdf();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].startsWith(u8("No se pudo guardar el archivo PDF «"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(reason)) << told[0].toStdString() << " lacks " << reason.toStdString();
}

}  // namespace
}  // namespace sueldara::test
