/*
 * Runs each GUI test against the program's real windows and drives them with QTest mouse and key
 * events. ModalWatch, an event filter on the whole application, fails the test whenever a modal
 * window is shown and closes that window. SetUp creates the watch before the application so that
 * nothing shown at start escapes it, and TearDown removes it only after every widget has been
 * deleted. Every input helper first checks through reachable() that the control is visible and
 * enabled, and records a test failure instead of acting when it is not.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>

#include "ui/entry_window.h"
#include "ui/error_dialog.h"
#include "ui/receipt_window.h"
#include "ui/selection_dialog.h"

namespace sueldara::test {

// Fails the running test when a modal window is shown, and closes it so that
// a nested event loop cannot hang the test.
class ModalWatch : public QObject {
public:
    // Filters the events of every object of the application, so a QApplication must already exist
    // when this is built.
    ModalWatch() { qApp->installEventFilter(this); }
    ~ModalWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow() || !widget->isModal()) return false;
        ADD_FAILURE() << "unexpected modal window \"" << widget->windowTitle().toStdString() << "\" ("
                      << widget->objectName().toStdString() << ")";
        // Closing is queued rather than done inside the filter. It then runs after the Show event,
        // inside the nested event loop of the modal window, and that loop ends so the test can go
        // on.
        QMetaObject::invokeMethod(
            widget,
            [widget] {
                if (auto* dialog = qobject_cast<QDialog*>(widget)) dialog->reject();
                widget->hide();
            },
            Qt::QueuedConnection);
        // The Show event is never consumed: the window still appears and the failure is only
        // recorded.
        return false;
    }
};

GuiFixture::GuiFixture() = default;
GuiFixture::~GuiFixture() = default;

void GuiFixture::SetUp() {
    watch_ = std::make_unique<ModalWatch>();
    app_ = std::make_unique<ui::Application>();
    app_->start();
    // Every test starts from an exposed entry window. Otherwise the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry()));
}

void GuiFixture::TearDown() {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window is open";
    app_.reset();
    // Widgets deleted with deleteLater during shutdown are destroyed now, while the watch is still
    // installed to see events they cause.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    watch_.reset();
}

QWidget* GuiFixture::entry() const { return app_->entryWindow(); }
QWidget* GuiFixture::dialog() const { return app_->existingSelectionDialog(); }
QWidget* GuiFixture::errorDialog() const { return app_->existingErrorDialog(); }
QWidget* GuiFixture::receipt() const { return app_->existingReceiptWindow(); }

// A null widget returns false without a new failure, because control() has already reported the
// missing control.
bool GuiFixture::reachable(QWidget* widget, const char* what) {
    if (!widget) return false;
    if (!widget->isVisible()) {
        ADD_FAILURE() << what << " " << widget->objectName().toStdString() << " is hidden";
        return false;
    }
    if (!widget->isEnabled()) {
        ADD_FAILURE() << what << " " << widget->objectName().toStdString() << " is disabled";
        return false;
    }
    return true;
}

void GuiFixture::click(QWidget* window, const char* name) { click(control(window, name)); }

void GuiFixture::click(QWidget* widget) {
    if (!reachable(widget, "cannot click")) return;
    // The click lands on the centre of the widget, where a user would aim.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void GuiFixture::typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Printable ASCII, 0x20 to 0x7E, maps to a key code. For "813", '8', '1' and '3' each
        // become one key click.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            // Letters with accents come as text with no key code of their own.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void GuiFixture::typeInto(QWidget* window, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(window, name);
    if (!reachable(box, "cannot type into")) return;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    // Ctrl+A selects everything, so the typed text replaces the old content instead of joining it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(box, text);
}

void GuiFixture::typeAfter(QWidget* window, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(window, name);
    if (!reachable(box, "cannot type into")) return;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    // End puts the cursor after the existing text wherever the click placed it.
    QTest::keyClick(box, Qt::Key_End);
    typeText(box, text);
}

void GuiFixture::pick(QWidget* window, const char* name, int row) {
    auto* combo = control<QComboBox>(window, name);
    if (!reachable(combo, "cannot pick in")) return;
    // The arrow at the right end opens the list, editable or not.
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) {
        ADD_FAILURE() << "the list of " << name << " did not open";
        return;
    }
    // The open list ignores a release of the mouse just after it opened, so the
    // row is reached with the keys: the first row, down to the row, Enter.
    QTest::keyClick(list, Qt::Key_Home);
    // Row 2 becomes Home, Down, Down, Return. Row 0 is Home then Return.
    for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    if (list->isVisible()) ADD_FAILURE() << "the list of " << name << " stayed open";
}

bool GuiFixture::activate(QWidget* window) {
    if (!reachable(window, "cannot activate")) return false;
    window->activateWindow();
    // Returns whether the window became active within QTest's default timeout.
    return QTest::qWaitForWindowActive(window);
}

void GuiFixture::pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!reachable(window, "cannot press a key in")) return;
    // Keys go to the window's focus widget, as a real key press would. Without one, the window
    // itself takes them.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

void GuiFixture::choosePost(const QString& code) {
    // The selection dialog exists only after the click on "cargo", so dialog() is looked up after
    // that click.
    click(entry(), "cargo");
    typeInto(dialog(), "codcargo", code);
    click(dialog(), "Command1");
}

void GuiFixture::enterTypicalRequest() {
    click(entry(), "cargo");
    // Unlike choosePost, the code box is clicked and typed into without selecting its content
    // first, as a user would do in an empty box.
    click(dialog(), "codcargo");
    typeText(inDialog("codcargo"), QStringLiteral("813"));
    click(dialog(), "Command1");
    click(entry(), "Option4");
    click(entry(), "Iosper");
    click(entry(), "APORTEJUB");
    click(entry(), "Command1");
}

QString GuiFixture::textOf(QWidget* widget) {
    // Other widget types give an empty string.
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    return {};
}

}  // namespace sueldara::test
