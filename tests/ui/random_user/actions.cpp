// The randomized user's actions: which one comes next and how it is done on
// the windows, each followed in the model.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <iostream>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "calc/calculation.h"
#include "ui/controls.h"
#include "ui/entry_window.h"
#include "ui/error_dialog.h"
#include "calc/number_input.h"
#include "catalogue/position_catalogue.h"
#include "ui/receipt_window.h"
#include "ui/selection_dialog.h"
#include "calc/seniority.h"
#include "ui/services.h"

#include "random_user.h"

namespace sueldara::test::random_user {

// The roll is 0 to 99, and each gap between two thresholds is that action's share in percent. For
// example, a roll of 40 lies in [30, 52) and runs typeSomewhere, which gets 22 % of actions. Only
// a roll of 99 reaches wheelOnList, which gets 1 %.
void RandomUserTest::oneAction() {
    // Weights of the kinds of action; one that cannot be done now falls
    // back to a click on some reachable control.
    const int roll = below(100);
    if (roll < 30) return clickSomething();
    if (roll < 52) return typeSomewhere();
    if (roll < 55) return pickZone();
    if (roll < 60) return pickName();
    if (roll < 68) return calcular();
    if (roll < 70) return enterInEntry();
    if (roll < 73) return volver();
    if (roll < 77) return dialogButton();
    if (roll < 81) return acceptMessages();
    if (roll < 86) return scroll();
    if (roll < 88) return resizeReceipt();
    if (roll < 91) return closeThroughFrame();
    if (roll < 94) return chooseCategory();
    if (roll < 96) return keysInDialog();
    if (roll < 97) return spaceOnFocus();
    if (roll < 98) return tabAround();
    if (roll < 99) return stepList();
    return wheelOnList();
}

// Enter or Esc in the selection dialog: Enter presses the focused
// button, otherwise "Listo" when it is enabled; Esc does nothing.
void RandomUserTest::keysInDialog() {
    // With no visible dialog there is nothing to send the keys to, so a click is done instead.
    if (!dialog() || !dialog()->isVisible()) return clickSomething();
    QWidget* focus = dialog()->focusWidget();
    auto* names = inDialog<QComboBox>("cargox");
    // When focus is on the name list or its line edit, no key is sent; the action turns into a
    // click.
    if (focus == names || focus == names->lineEdit()) return clickSomething();
    // Esc is chosen one time in three, Enter two times in three.
    const bool esc = below(3) == 0;
    record(std::string(esc ? "Esc" : "Enter") + " in advertencia (focus " +
           (focus ? str(focus->objectName()) : std::string("none")) + ")");
    pressKey(dialog(), esc ? Qt::Key_Escape : Qt::Key_Return);
    if (esc) return;
    // After Enter the model follows the focused button. If that is Command2, the model takes the
    // "Salir sin datos" path; otherwise it takes the "Listo" path, and only when Listo is enabled.
    if (focus && focus->objectName() == QLatin1String("Command2")) return salirSinDatos();
    if (m_.listoEnabled) listo();
}

// Space on the focused button of a window: a click from the keyboard.
void RandomUserTest::spaceOnFocus() {
    std::vector<QWidget*> windows;
    for (QWidget* w : {static_cast<QWidget*>(entry()), dialog(), receipt()})
        if (w && w->isVisible() && w->isEnabled()) windows.push_back(w);
    // The window is chosen uniformly among the visible and enabled ones.
    QWidget* window = windows[static_cast<std::size_t>(below(static_cast<int>(windows.size())))];
    QWidget* focus = window->focusWidget();
    auto* button = qobject_cast<QAbstractButton*>(focus);
    if (!button || !button->isVisible() || !button->isEnabled()) return clickSomething();
    const std::string name = str(button->objectName());
    // In the entry window every button but Command2 may be pressed. In the receipt only Volver may
    // be pressed. In the dialog any button may be pressed.
    const bool allowed = window == entry()    ? name != "Command2"
                         : window == receipt() ? name == "Volver"
                                               : true;
    if (!allowed) return clickSomething();
    record("Space on " + where(window, button));
    // A snapshot is taken only before Command1 in the entry window, because only calculated()
    // compares the state before and after. Every other case passes an empty Snapshot.
    const Snapshot before = window == entry() && name == "Command1" ? snapshot() : Snapshot{};
    QTest::keyClick(button, Qt::Key_Space);
    if (window == entry()) {
        if (categoryIndex(name) >= 0) return categoryChosen(categoryIndex(name));
        // The bracket number follows the six letters of "Option", so "Option12" gives 12.
        if (name.rfind("Option", 0) == 0) return seniorityChosen(std::stoi(name.substr(6)));
        if (m_.ticked.count(name)) return toggled(name);
        if (name == "Command1") return calculated(before);
        return;
    }
    // In the dialog, Space on Command1 follows listo and Space on any other button follows
    // salirSinDatos.
    if (window == dialog()) return name == "Command1" ? listo() : salirSinDatos();
    returnedFromReceipt();
}

void RandomUserTest::tabAround() {
    std::vector<QWidget*> windows;
    for (QWidget* w : {static_cast<QWidget*>(entry()), dialog(), receipt()})
        if (w && w->isVisible() && w->isEnabled()) windows.push_back(w);
    QWidget* window = windows[static_cast<std::size_t>(below(static_cast<int>(windows.size())))];
    // The key is pressed 1 to 6 times. It goes backwards one time in three, sent as Shift+Backtab.
    // Focus moves are not recorded in the model.
    const int times = 1 + below(6);
    const bool back = below(3) == 0;
    record("Tab" + std::string(back ? " backwards " : " ") + std::to_string(times) + " times in " +
           str(window->objectName()));
    for (int i = 0; i < times; ++i) pressKey(window, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

// Up or Down on a list with the keyboard: the next or previous entry is
// chosen, as a pick would.
void RandomUserTest::stepList() {
    // The name list is used only when the dialog is visible, and then half the time; otherwise the
    // zone list in the entry window is used.
    const bool names = dialog() && dialog()->isVisible() && below(2) == 0;
    auto* combo = names ? inDialog<QComboBox>("cargox") : inEntry<QComboBox>("zona");
    const bool down = below(2) == 0;
    record(std::string(down ? "Down" : "Up") + " in " + str(combo->objectName()));
    QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
    // The key is sent first, then the same step is applied to the model.
    listStepped(combo, names, down);
}

void RandomUserTest::wheelOnList() {
    const int which = below(3);
    // which is 0, 1 or 2. A value of 2 wheels the receipt's scroll bar. A value of 0 wheels the
    // name list when the dialog is visible. Anything else wheels the zone list.
    if (which == 2) {
        if (!receipt() || !receipt()->isVisible() || !receipt()->isEnabled()) return clickSomething();
        auto* bar = control<QScrollBar>(receipt(), "movedor");
        const bool down = below(2) == 0;
        record(std::string("wheel ") + (down ? "down" : "up") + " on movedor");
        // The scroll bar's value is not kept in the model. checkReceipt reads it back from the
        // bar.
        wheel(bar, down);
        return;
    }
    const bool names = which == 0 && dialog() && dialog()->isVisible();
    auto* combo = names ? inDialog<QComboBox>("cargox") : inEntry<QComboBox>("zona");
    const bool down = below(2) == 0;
    record(std::string("wheel ") + (down ? "down" : "up") + " on " + str(combo->objectName()));
    wheel(combo, down);
    listStepped(combo, names, down);
}

void RandomUserTest::wheel(QWidget* widget, bool down) {
    const QPointF at = QPointF(widget->rect().center());
    // The angle delta is one standard notch of 120. A negative y means downwards and a positive y
    // means upwards; no pixel delta is given.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void RandomUserTest::listStepped(QComboBox* combo, bool names, bool down) {
    // A reference to the model's current index for that list, so the update below lands in
    // currentName_ or in m_.zona.
    int& current = names ? currentName_ : m_.zona;
    const int next = down ? current + 1 : current - 1;
    // At either end of the list the index is left unchanged. For example, zone 0 with Up gives -1,
    // and the model keeps 0.
    if (next < 0 || next >= combo->count()) return;
    // A step in the name list goes through nameChosen, as a pick does. A step in the zone list
    // only stores the new row.
    if (names) nameChosen(static_cast<std::size_t>(next));
    else m_.zona = next;
}

void RandomUserTest::clickSomething() {
    // Each control is kept with its window, so clickControl knows which part of the model the
    // click updates.
    std::vector<std::pair<QWidget*, QWidget*>> all;  // window, control
    // The error dialog and the invalid-entry message count as windows too; their only clickable
    // control is Aceptar.
    for (QWidget* window : {static_cast<QWidget*>(entry()), dialog(), receipt(), errorDialog(),
                            static_cast<QWidget*>(app().existingInvalidEntryMessage())}) {
        if (!window || !window->isVisible()) continue;
        std::vector<QWidget*> controls;
        if (window == entry()) controls = reachable(window, kEntryClickable);
        else if (window == dialog()) controls = reachable(window, kDialogClickable);
        else if (window == receipt()) controls = reachable(window, kReceiptClickable);
        else {
            auto* aceptar = window->findChild<QWidget*>(QStringLiteral("Aceptar"));
            if (reachableNow(aceptar)) controls.push_back(aceptar);
        }
        for (QWidget* c : controls) all.emplace_back(window, c);
    }
    // The choice is uniform over every reachable control of every window, so a window with more
    // controls is clicked more often.
    const auto& [window, control] = all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
    clickControl(window, control);
}

// The log label is the window's object name, a dot, then the control's object name.
std::string RandomUserTest::where(QWidget* window, QWidget* control) {
    return str(window->objectName()) + "." + str(control->objectName());
}

void RandomUserTest::clickControl(QWidget* window, QWidget* control) {
    record("click " + where(window, control));
    const std::string name = str(control->objectName());
    if (window == entry()) {
        const int category = categoryIndex(name);
        // As in spaceOnFocus, the state is kept before the click only for Command1, since
        // calculated() needs it.
        const auto before = name == "Command1" ? snapshot() : Snapshot{};
        // The click happens first and the model is updated after, in the same order the program
        // sees them.
        click(control);
        if (category >= 0) return categoryChosen(category);
        if (name.rfind("Option", 0) == 0) return seniorityChosen(std::stoi(name.substr(6)));
        if (m_.ticked.count(name)) return toggled(name);
        if (name == "Command1") return calculated(before);
        return;
    }
    if (window == dialog()) {
        // The code box's text is read before the click. The click empties the box, so codeChanged
        // is called only when it held text; an empty box yields no change.
        const QString before = m_.dialogText["codcargo"];
        click(control);
        if (name == "codcargo" && !before.isEmpty()) codeChanged(QString());
        if (name == "Command1") listo();
        if (name == "Command2") salirSinDatos();
        return;
    }
    if (window == receipt()) {
        click(control);
        if (name == "Volver") returnedFromReceipt();
        return;
    }
    // The click on Aceptar closes whichever of the two message windows was clicked, and the model
    // marks it closed.
    click(control);  // "Aceptar" of the error dialog or of the message
    if (window == errorDialog()) m_.errorOpen = false;
    else m_.messageOpen = false;
}

// Returns the category's position in kCategories, 0 to 2, or -1 when the name is no category
// button.
int RandomUserTest::categoryIndex(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kCategories[i]) return i;
    return -1;
}

void RandomUserTest::chooseCategory() {
    const int i = below(3);
    // Goes through clickControl, so the model follows the same path as a random click on that
    // button.
    QWidget* button = inEntry(kCategories[i]);
    clickControl(entry(), button);
}

void RandomUserTest::typeSomewhere() {
    struct Target {
        QWidget* window;
        QWidget* box;
    };
    std::vector<Target> targets;
    // Entry boxes are targets only while reachable. Dialog boxes are targets only while the dialog
    // is visible, and then the name list's line edit is always one of them.
    for (QWidget* w : reachable(entry(), kEntryBoxes)) targets.push_back({entry(), w});
    if (dialog() && dialog()->isVisible()) {
        for (const char* name : {"codcargo", "punbas", "compbas", "proljor", "jorcom", "tardif"}) {
            QWidget* w = inDialog(name);
            if (reachableNow(w)) targets.push_back({dialog(), w});
        }
        targets.push_back({dialog(), inDialog<QComboBox>("cargox")->lineEdit()});
    }
    if (receipt() && receipt()->isVisible() && receipt()->isEnabled()) {
        // The receipt's three text fields are added as targets only while the receipt is visible
        // and enabled.
        for (const char* name : {"Text11", "numcargo", "Text10"}) targets.push_back({receipt(), control(receipt(), name)});
    }
    const Target t = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
    // A box whose parent is a QComboBox is the name list's line edit, so it is logged and tracked
    // under "cargox".
    const bool nameBox = t.box->parentWidget() && qobject_cast<QComboBox*>(t.box->parentWidget());
    const std::string name = nameBox ? std::string("cargox") : str(t.box->objectName());
    const bool code = name == "codcargo";
    // Names and the name list get junkName text. Every other box gets junk text, flagged when the
    // box is the code box.
    const QString text = name == "docente" || nameBox ? junkName(rng_) : junk(rng_, code);
    // One time in four the text is appended at the end; otherwise it replaces the whole content.
    const bool append = below(4) == 0;
    record(std::string(append ? "type after " : "type over ") + str(t.window->objectName()) + "." + name + " \"" +
           str(text) + "\"");

    // Click into the box; then either to the end or everything selected
    // and deleted; then the keys.
    QTest::mouseClick(t.box, Qt::LeftButton, Qt::NoModifier, t.box->rect().center());
    if (append) {
        // Text11 is a QPlainTextEdit, where End alone only reaches the end of the current line.
        // Ctrl+End reaches the end of the text.
        QTest::keyClick(t.box, Qt::Key_End, name == "Text11" ? Qt::ControlModifier : Qt::NoModifier);
    } else {
        // Ctrl+A then Delete empties the box before typing.
        QTest::keyClick(t.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t.box, Qt::Key_Delete);
    }
    typeText(t.box, text);

    if (t.window == entry()) {
        if (name == "porcantig") return;  // read-only
        m_.entryText[name] = append ? m_.entryText[name] + text : text;
    } else if (t.window == dialog()) {
        if (name == "punbas") return;  // read-only
        if (code) {
            // The click empties the box; then every key changes the text.
            if (!m_.dialogText["codcargo"].isEmpty() || !text.isEmpty()) codeChanged(text);
            return;
        }
        // Appending adds to the model's text for that box; typing over replaces it.
        m_.dialogText[name] = append ? m_.dialogText[name] + text : text;
    } else if (name == "Text11") {
        m_.comment = append ? m_.comment + text : text;
    }
}

void RandomUserTest::pickZone() {
    // The row is uniform over the zones.
    const int row = below(static_cast<int>(kZones.size()));
    record("pick ingreso.zona row " + std::to_string(row));
    pick(entry(), "zona", row);
    // The model takes the picked row as the zone directly.
    m_.zona = row;
}

void RandomUserTest::pickName() {
    if (!dialog() || !dialog()->isVisible()) return clickSomething();
    // The row is uniform over the position catalogue's rows.
    const int row = below(static_cast<int>(PositionCatalogue::kRowCount));
    record("pick advertencia.cargox row " + std::to_string(row));
    pick(dialog(), "cargox", row);
    nameChosen(static_cast<std::size_t>(row));
}

void RandomUserTest::enterInEntry() {
    QWidget* focus = entry()->focusWidget();
    if (focus && focus->objectName() == QLatin1String("Command2")) return clickSomething();  // would end the program
    record("Enter in ingreso (focus " + (focus ? str(focus->objectName()) : std::string("none")) + ")");
    // Every Enter in the entry window is followed as a calculation, whatever holds focus other
    // than Command2.
    const Snapshot before = snapshot();
    pressKey(entry(), Qt::Key_Return);
    calculated(before);
}

void RandomUserTest::volver() {
    if (!receipt() || !receipt()->isVisible()) return clickSomething();
    clickControl(receipt(), control(receipt(), "Volver"));
}

void RandomUserTest::dialogButton() {
    if (!dialog() || !dialog()->isVisible()) return clickSomething();
    QWidget* listo = inDialog("Command1");
    // Listo is chosen two times in three while it is enabled; otherwise the button is Command2.
    QWidget* button = below(3) != 0 && listo->isEnabled() ? listo : inDialog("Command2");
    clickControl(dialog(), button);
}

void RandomUserTest::acceptMessages() {
    QWidget* message = app().existingInvalidEntryMessage();
    std::vector<QWidget*> open;
    if (errorDialog() && errorDialog()->isVisible()) open.push_back(errorDialog());
    if (message && message->isVisible()) open.push_back(message);
    if (open.empty()) return clickSomething();
    QWidget* window = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
    // how 0 clicks Aceptar through clickControl, 1 presses Enter and 2 presses Esc. In the model,
    // either key closes the window.
    const int how = below(3);
    if (how == 0) return clickControl(window, window->findChild<QWidget*>(QStringLiteral("Aceptar")));
    const bool esc = how == 2;
    record(std::string(esc ? "Esc" : "Enter") + " in " + str(window->objectName()));
    pressKey(window, esc ? Qt::Key_Escape : Qt::Key_Return);
    if (window == errorDialog()) m_.errorOpen = false;
    else m_.messageOpen = false;
}

void RandomUserTest::scroll() {
    if (!receipt() || !receipt()->isVisible() || !receipt()->isEnabled()) return clickSomething();
    auto* bar = control<QScrollBar>(receipt(), "movedor");
    const int how = below(4);
    if (how == 3) {
        // One time in four the value is 0. Otherwise, one time in eight the value is anywhere in 0
        // to 32767, and the rest of the time it is in 0 to 2999. setValue clamps any value to the
        // bar's range.
        const int value = below(4) == 0 ? 0 : below(8) == 0 ? below(32768) : below(3000);
        record("drag movedor to " + std::to_string(value));
        bar->setValue(value);  // what dragging the thumb does
        return;
    }
    // how 0 clicks near the top arrow and 1 near the bottom arrow. Otherwise the click lands
    // anywhere along the bar. std::max keeps below()'s bound at least 1 on a bar 2 pixels high or
    // less.
    const QPoint at = how == 0   ? QPoint(bar->width() / 2, 2)
                      : how == 1 ? QPoint(bar->width() / 2, bar->height() - 3)
                                 : QPoint(bar->width() / 2, 1 + below(std::max(1, bar->height() - 2)));
    record("click movedor at y " + std::to_string(at.y()) + " of " + std::to_string(bar->height()));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
}

void RandomUserTest::resizeReceipt() {
    if (!receipt()) return clickSomething();
    // The width is 150 to 1349 and the height 100 to 999. The resize applies even to a hidden
    // receipt.
    const QSize size(150 + below(1200), 100 + below(900));
    record("resize Haberes to " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
    receipt()->resize(size);
}

void RandomUserTest::closeThroughFrame() {
    QWidget* message = app().existingInvalidEntryMessage();
    std::vector<QWidget*> open;
    for (QWidget* w : {dialog(), receipt(), errorDialog(), message})
        if (w && w->isVisible()) open.push_back(w);
    if (open.empty()) return clickSomething();
    QWidget* window = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
    record("close " + str(window->objectName()) + " through its frame");
    // Closing through the frame is followed per window: the dialog by its button, the receipt as
    // Volver, and each message as closed.
    window->close();
    // The selection dialog's frame is "Listo" when it is enabled, else
    // "Salir sin datos".
    if (window == dialog()) m_.listoEnabled ? listo() : salirSinDatos();
    else if (window == receipt()) returnedFromReceipt();
    else if (window == errorDialog()) m_.errorOpen = false;
    else m_.messageOpen = false;
}

}  // namespace sueldara::test::random_user
