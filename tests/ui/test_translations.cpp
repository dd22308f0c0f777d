// Qt's own dialogs and menus speak Spanish: the print question reads "Sí"/
// "No", the PDF save dialog "Guardar"/"Cancelar", and a text box's menu
// "Copiar", under a Spanish locale as under the C locale.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "ui/application.h"
#include "receipt_requests.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A caption as the user reads it: no accelerator mark, no shortcut.
QString shown(QString text) { return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed(); }

QStringList buttonCaptions(QWidget* window) {
    QStringList captions;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible()) captions << shown(b->text());
    return captions;
}

class QtTranslationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No print server: the default printer is missing, so "Imprimir" asks
        // whether to keep the page as a PDF file.
        setenv("CUPS_SERVER", "/nonexistent/sueldara-cups.sock", 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
};

TEST_F(QtTranslationsTest, SpanishLocaleLoadsQtsSpanish) {
    ASSERT_EQ(QLocale::system().language(), QLocale::Spanish);
    ASSERT_TRUE(ui::installQtTranslations(QLocale::system()));
    // A language Qt has no translation of leaves the Spanish in place.
    EXPECT_FALSE(ui::installQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)));

    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions()) items << shown(a->text());
    EXPECT_TRUE(items.contains(u8("Copiar"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(u8("Pegar"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(items.contains(u8("Copy")));
}

// The program's own failure path: no printer, the question, then the save
// dialog, each looked at while it is open and then declined.
TEST_F(QtTranslationsTest, PrintQuestionAndSaveDialogAreInSpanish) {
    ASSERT_TRUE(ui::installQtTranslations(QLocale::system()));
    ReceiptSheet sheet;
    Receipt values;
    calculate(typicalRequest(), sheet, values);
    ui::ReceiptWindow window(sheet, values);
    window.presentReceipt();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList question, saveDialog;
    bool sawQuestion = false, sawSave = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !sawQuestion) {
            sawQuestion = true;
            question = buttonCaptions(box);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::YesRole) b->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !sawSave) {
            sawSave = true;
            saveDialog = buttonCaptions(files);
            files->reject();
        }
    });
    watcher.start();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
    // The print system is asked apart from the window; its failure comes back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.printPending(); }, 20000));
    watcher.stop();

    ASSERT_TRUE(sawQuestion) << "no question about the PDF file";
    EXPECT_TRUE(question.contains(u8("Sí"))) << question.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(question.contains(u8("No"))) << question.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(question.contains(u8("Yes")));
    ASSERT_TRUE(sawSave) << "no save dialog after Sí";
    EXPECT_TRUE(saveDialog.contains(u8("Guardar"))) << saveDialog.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saveDialog.contains(u8("Cancelar"))) << saveDialog.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(saveDialog.contains(u8("Save")));
}

// Under any locale, a C.UTF-8 session included (run as its own test with
// SUELDARA_TEST_LOCALE=C), the program's start loads Qt's Spanish and its
// save dialog and questions speak it.
TEST_F(QtTranslationsTest, DialogsAreSpanishUnderAnyLocale) {
    if (qgetenv("SUELDARA_TEST_LOCALE") == "C") {
        ASSERT_EQ(QLocale::system().name(), QStringLiteral("C"));
    }
    ASSERT_TRUE(ui::installSpanishQtTranslations());

    QMessageBox question(QMessageBox::Question, QStringLiteral("Haberes"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    question.show();
    const QStringList answers = buttonCaptions(&question);
    EXPECT_TRUE(answers.contains(u8("Sí"))) << answers.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.contains(u8("No"))) << answers.join(QLatin1Char('|')).toStdString();
    question.hide();

    ReceiptSheet sheet;
    Receipt values;
    calculate(typicalRequest(), sheet, values);
    ui::ReceiptWindow window(sheet, values);
    window.presentReceipt();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList buttons, labels;
    bool sawSave = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || sawSave) return;
        sawSave = true;
        buttons = buttonCaptions(files);
        for (QLabel* label : files->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) labels << shown(label->text());
        files->reject();
    });
    watcher.start();
    window.saveAsPdf();
    watcher.stop();
    ASSERT_TRUE(sawSave) << "no save dialog";
    EXPECT_FALSE(labels.isEmpty());
    EXPECT_TRUE(buttons.contains(u8("Guardar"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(u8("Cancelar"))) << buttons.join(QLatin1Char('|')).toStdString();
    for (const char* english : {"Save", "Cancel", "Look in:", "File name:", "Files of type:"}) {
        EXPECT_FALSE(buttons.contains(u8(english))) << english;
        EXPECT_FALSE(labels.contains(u8(english))) << english << " in " << labels.join(QLatin1Char('|')).toStdString();
    }
}

}  // namespace
}  // namespace sueldara::test
