// A user who never stops clicking: thousands of actions chosen from a fixed
// seed on the real windows (clicks on whatever is shown and enabled, junk typed
// into any box, picks in both lists, "Calcular", "Volver", "Listo", "Salir sin
// datos", "Aceptar", scrolling, resizing, closing through the frame; never
// "Salir", which ends the program). The test keeps its own model of what every
// control must show and, after each action, compares the windows with it; each
// "Calcular" is run again here on a separate sheet from the controls' data and
// the receipt window must show exactly that sheet.
//
// SUELDARA_RANDOM_SEED chooses another seed, SUELDARA_RANDOM_ACTIONS another
// number of actions (the first N actions of a seed are always the same). The
// numbered actions go to random_user_actions.log in the working directory as
// they happen, so that a crash leaves them behind; a failed check prints them.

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
#include "gui_fixture.h"
#include "calc/number_input.h"
#include "catalogue/position_catalogue.h"
#include "ui/receipt_window.h"
#include "ui/selection_dialog.h"
#include "calc/seniority.h"
#include "ui/services.h"

#include "random_user.h"

namespace sueldara::test::random_user {

void RandomUserTest::SetUp() {
    GuiFixture::SetUp();
    seed_ = static_cast<unsigned>(envNumber("SUELDARA_RANDOM_SEED", kDefaultSeed));
    actions_ = envNumber("SUELDARA_RANDOM_ACTIONS", SUELDARA_RANDOM_ACTIONS_DEFAULT);
    rng_.seed(seed_);
    const QString point = QLocale::system().decimalPoint();
    separator_ = point.isEmpty() ? '.' : point.at(0).toLatin1();

    for (const char* name : kToggles) m_.ticked[name] = false;
    m_.ticked["opincentivo"] = true;
    for (const char* name : kEntryBoxes) m_.entryText[name] = QStringLiteral("0");
    m_.entryText["docente"] = QString();
    m_.entryText["Text1"] = u8("Si");
    m_.entryText["porcantig"] = u8("0 %");
    for (const char* name : kSummaryValues) m_.summary[name] = QString();
    m_.dialogText["codcargo"] = QStringLiteral("0");
    for (const char* name : kDialogValues) m_.dialogText[name] = QString();
    m_.dialogText["cargox"] = QString();

    log_.setFileName(QStringLiteral("random_user_actions.log"));
    if (log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        log_.write(QStringLiteral("seed %1, %2 actions\n").arg(seed_).arg(actions_).toUtf8());
        log_.flush();
    }
}

void RandomUserTest::runActions() {
    std::cout << "[ random user ] seed " << seed_ << ", " << actions_ << " actions"
              << " (SUELDARA_RANDOM_SEED, SUELDARA_RANDOM_ACTIONS)" << std::endl;
    for (unsigned long n = 1; n <= actions_; ++n) {
        step_ = n;
        oneAction();
        QCoreApplication::processEvents();
        checkEverything();
        if (!failures_.empty() || HasFailure()) {
            reportFailure();
            return;
        }
    }
    std::cout << "[ random user ] " << calculations_[0] << " receipts, " << calculations_[1]
              << " runs without a category, " << calculations_[2] << " invalid entries" << std::endl;
    // A run that never calculated a receipt would have checked little.
    if (actions_ >= 500) {
        EXPECT_GT(calculations_[0], 0u) << "seed " << seed_;
    }
}

void RandomUserTest::record(const std::string& what) {
    std::ostringstream line;
    line << step_ << ". " << what;
    done_.push_back(line.str());
    if (log_.isOpen()) {
        log_.write((line.str() + "\n").c_str());
        log_.flush();
    }
}

void RandomUserTest::reportFailure() {
    std::ostringstream out;
    out << "seed " << seed_ << ": check failed after action " << step_ << "\n";
    for (const std::string& f : failures_) out << "  - " << f << "\n";
    out << "Reproduce with SUELDARA_RANDOM_SEED=" << seed_ << " SUELDARA_RANDOM_ACTIONS=" << step_
        << ". Actions:\n";
    for (const std::string& a : done_) out << "  " << a << "\n";
    ADD_FAILURE() << out.str();
}

TEST_F(RandomUserTest, ThousandsOfActionsKeepEveryWindowConsistent) { runActions(); }

}  // namespace sueldara::test::random_user
