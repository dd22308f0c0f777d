#pragma once
// The randomized user: a fixture that chooses actions from a fixed seed, does
// them on the real windows, follows them in its model and checks every window
// against it. Its parts: the run (test_random_user.cpp), the actions
// (actions.cpp), what they do in the model (model.cpp) and the checks
// (checks.cpp).

#include <QComboBox>
#include <QFile>
#include <QWidget>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gui_fixture.h"
#include "model.h"

#ifndef SUELDARA_RANDOM_ACTIONS_DEFAULT
#define SUELDARA_RANDOM_ACTIONS_DEFAULT 3000
#endif

namespace sueldara::test::random_user {

class RandomUserTest : public GuiFixture {
protected:
    void SetUp() override;

    // ---- the run -----------------------------------------------------------

    void runActions();
    void record(const std::string& what);
    void reportFailure();
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // ---- choosing and doing an action -------------------------------------

    static bool reachableNow(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
    template <std::size_t N>
    std::vector<QWidget*> reachable(QWidget* window, const char* const (&names)[N]) {
        std::vector<QWidget*> out;
        if (!window || !window->isVisible()) return out;
        for (const char* name : names) {
            auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
            if (reachableNow(w)) out.push_back(w);
        }
        return out;
    }

    void oneAction();

    // Enter or Esc in the selection dialog: Enter presses the focused
    // button, otherwise "Listo" when it is enabled; Esc does nothing.
    void keysInDialog();

    // Space on the focused button of a window: a click from the keyboard.
    void spaceOnFocus();
    void tabAround();

    // Up or Down on a list with the keyboard: the next or previous entry is
    // chosen, as a pick would.
    void stepList();
    void wheelOnList();
    static void wheel(QWidget* widget, bool down);
    void listStepped(QComboBox* combo, bool names, bool down);
    void clickSomething();
    std::string where(QWidget* window, QWidget* control);
    void clickControl(QWidget* window, QWidget* control);
    static int categoryIndex(const std::string& name);
    void chooseCategory();
    void typeSomewhere();
    void pickZone();
    void pickName();
    void calcular() { clickControl(entry(), inEntry("Command1")); }
    void enterInEntry();
    void volver();
    void dialogButton();
    void acceptMessages();
    void scroll();
    void resizeReceipt();
    void closeThroughFrame();

    // ---- what the actions do, in the model ---------------------------------

    void categoryChosen(int index);
    void seniorityChosen(int bracket);
    void toggled(const std::string& name);
    void codeChanged(const QString& code);
    void nameChosen(std::size_t row);
    void listo();
    void salirSinDatos();
    void returnedFromReceipt();

    // The controls' data, read here from the widgets as the user sees them.
    PayInput inputFromWidgets();
    SelectedPosition positionFromWidgets();

    // Every text the user can see or typed, to compare before and after a
    // calculation that stopped at an invalid entry.
    using Snapshot = std::vector<std::pair<std::string, QString>>;
    Snapshot snapshot();

    // Called after "Calcular" was pressed: the same run here, on the test's
    // own sheet, from the controls as they are. A run that did not make a
    // receipt must have left every text of every window as it was.
    void calculated(const Snapshot& before);

    // ---- the checks --------------------------------------------------------

    void expect(bool ok, const std::string& what);
    void expectText(const QString& actual, const QString& expected, const std::string& what);
    void expectShown(QWidget* w, bool shown, const std::string& what);
    void checkEverything();
    void checkEntry();
    void checkDialog();
    void checkMessages();
    void checkReceipt();
    // The shown receipt held to the pay rules' own arithmetic, worked out here
    // from the texts on the screen alone, apart from the engine.
    void checkReceiptArithmetic(QWidget* window);
    unsigned seed_ = kDefaultSeed;
    unsigned long actions_ = 0;
    unsigned long step_ = 0;
    std::mt19937 rng_;
    char separator_ = ',';
    Model m_;
    std::vector<std::string> done_;
    std::vector<std::string> failures_;
    std::array<unsigned long, 3> calculations_{};  // receipts, no category, invalid entries
    InputField invalidField_ = InputField::punbas;
    bool checkInvalidEntryFocus_ = false;
    int currentName_ = -1;  // the name list's selected entry
    QFile log_;
};

}  // namespace sueldara::test::random_user
