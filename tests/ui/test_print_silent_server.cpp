// "Imprimir" with a print server that takes the connection and never answers:
// the window goes on working while the print system is asked, and after a few
// seconds the user is told that the printer does not answer, with the offer
// of a PDF file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <vector>

#include "receipt_requests.h"
#include "ui/receipt_window.h"

namespace sueldara::test {
namespace {

// A server on the loopback address that accepts every connection and keeps
// it open without a word.
class SilentServer {
public:
    bool listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) held_.push_back(socket);
        });
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }
    int connections() const { return static_cast<int>(held_.size()); }

private:
    QTcpServer server_;
    std::vector<QTcpSocket*> held_;  // children of the server
};

class SilentPrintServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(server.listen());
        // This process's print clients go to the silent server, with no
        // configuration or saved default of the machine's.
        setenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(server.port()).toLocal8Bit().constData(), 1);
        setenv("CUPS_SERVERROOT", home.path().toLocal8Bit().constData(), 1);
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");

        calculate(typicalRequest(), sheet, values);
        window = std::make_unique<ui::ReceiptWindow>(sheet, values);
        window->setPrintFeedback({[this](const QString& message) {
                                      messages.push_back(message);
                                      return QString();
                                  },
                                  [this](const QString& message) { messages.push_back(message); },
                                  {},
                                  {}});
        window->presentReceipt();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QTemporaryDir home;
    SilentServer server;
    ReceiptSheet sheet;
    Receipt values;
    std::unique_ptr<ui::ReceiptWindow> window;
    std::vector<QString> messages;
};

TEST_F(SilentPrintServerTest, TheWindowGoesOnAndTheUserIsToldThePrinterDoesNotAnswer) {
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(50);

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << "\"Imprimir\" waited for the print server: " << messages.front().toStdString();
    EXPECT_TRUE(window->printPending());

    // While the print system is silent, events are handled: the timer
    // fires, and keys typed into the comment box arrive through the queue.
    QTest::qWait(600);
    EXPECT_GE(ticks, 5) << "the event loop stood still";
    EXPECT_GE(server.connections(), 1) << "the print system was not asked";
    EXPECT_TRUE(messages.empty());
    auto* comment = window->findChild<QPlainTextEdit*>(QStringLiteral("Text11"));
    ASSERT_NE(comment, nullptr);
    comment->setFocus(Qt::OtherFocusReason);
    bool typed = false;
    QTimer::singleShot(0, comment, [&] {
        QTest::keyClicks(comment, QStringLiteral("hola"));
        typed = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed; }, 2000));
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("hola"));
    EXPECT_TRUE(window->isEnabled());

    // Told within a bound, and offered the PDF as for a missing printer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 15000)) << "no word of the silent printer";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("La impresora no responde"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("PDF"))) << messages[0].toStdString();
    EXPECT_FALSE(window->printPending());
    const int ticksWhenTold = ticks;
    QTest::qWait(200);
    EXPECT_GT(ticks, ticksWhenTold);

    // The window is as printing leaves it, and can print again.
    for (const char* name : {"Volver", "Imprimir", "Salir", "Text1", "Text12"})
        EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("Imprimir"))->isEnabled());
}

}  // namespace
}  // namespace sueldara::test
