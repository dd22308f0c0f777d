// The randomized user's checks: every window against the model after each
// action.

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
#include "calculation.h"
#include "controls.h"
#include "entry_window.h"
#include "error_dialog.h"
#include "number_input.h"
#include "position_catalogue.h"
#include "receipt_window.h"
#include "selection_dialog.h"
#include "seniority.h"
#include "services.h"

#include "random_user.h"

namespace sueldara::test::random_user {

void RandomUserTest::expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
}

void RandomUserTest::expectText(const QString& actual, const QString& expected, const std::string& what) {
    if (actual != expected) failures_.push_back(what + ": \"" + str(actual) + "\", expected \"" + str(expected) + "\"");
}

void RandomUserTest::expectShown(QWidget* w, bool shown, const std::string& what) {
    if (!w) return failures_.push_back(what + ": missing");
    if (w->isHidden() == shown) failures_.push_back(what + (shown ? " is hidden" : " is shown"));
}

void RandomUserTest::checkEverything() {
    expect(!app().hasEnded(), "the program ended");
    expect(QApplication::activeModalWidget() == nullptr, "a modal window is open");
    expect(entry()->isVisible(), "the entry window is hidden");
    checkEntry();
    checkDialog();
    checkMessages();
    checkReceipt();
}

void RandomUserTest::checkEntry() {
    // At most one category, and the one the actions chose.
    int selected = 0;
    for (int i = 0; i < 3; ++i) {
        const bool on = inEntry<QAbstractButton>(kCategories[i])->isChecked();
        selected += on ? 1 : 0;
        expect(on == (m_.category == i), std::string(kCategories[i]) + (on ? " is selected" : " is not selected"));
    }
    expect(selected <= 1, std::to_string(selected) + " categories selected");
    int brackets = 0;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "Option" + std::to_string(i);
        const bool on = inEntry<QAbstractButton>(name.c_str())->isChecked();
        brackets += on ? 1 : 0;
        expect(on == (m_.seniority == i), name + (on ? " is selected" : " is not selected"));
    }
    expect(brackets <= 1, std::to_string(brackets) + " seniority brackets selected");

    // The post summary and the hours inputs never both shown.
    bool summary = false, hours = false;
    for (const char* name : kSummaryCaptions) summary = summary || !inEntry(name)->isHidden();
    for (const char* name : kSummaryValues) summary = summary || !inEntry(name)->isHidden();
    for (const char* name : {"Label3", "Label4", "numerohorasmed", "numerohorassup"})
        hours = hours || !inEntry(name)->isHidden();
    for (const char* name : kExtraHours) hours = hours || !inEntry(name)->isHidden();
    expect(!(summary && hours), "the post summary and the hours inputs are both shown");

    for (const char* name : {"numerohorasmed", "Label3"}) expectShown(inEntry(name), m_.medShown, name);
    for (const char* name : {"numerohorassup", "Label4"}) expectShown(inEntry(name), m_.supShown, name);
    for (const char* name : kExtraHours) expectShown(inEntry(name), m_.extrasShown, name);
    for (const char* name : kSummaryCaptions) expectShown(inEntry(name), m_.summaryShown, name);
    for (const char* name : kSummaryValues) {
        expectShown(inEntry(name), m_.summaryShown, name);
        expectText(textOf(inEntry(name)), m_.summary[name], name);
    }

    for (const char* name : kToggles) {
        const bool on = inEntry<QAbstractButton>(name)->isChecked();
        expect(on == m_.ticked[name], std::string(name) + (on ? " is ticked" : " is not ticked"));
    }
    for (const auto& tb : kToggleBoxes) {
        expectShown(inEntry(tb.box), m_.ticked[tb.toggle], tb.box);
        if (tb.label) expectShown(inEntry(tb.label), m_.ticked[tb.toggle], tb.label);
    }
    for (const char* name : kEntryBoxes) expectText(textOf(inEntry(name)), m_.entryText[name], name);
    expect(inEntry<QComboBox>("zona")->currentIndex() == m_.zona,
           "zona row " + std::to_string(inEntry<QComboBox>("zona")->currentIndex()) + ", expected " +
               std::to_string(m_.zona));
}

void RandomUserTest::checkDialog() {
    expect((dialog() != nullptr) == m_.dialogExists, "the selection dialog exists: " + std::to_string(dialog() != nullptr));
    if (!dialog()) return;
    expect(dialog()->isVisible() == m_.dialogShown, std::string("the selection dialog is ") +
                                                        (dialog()->isVisible() ? "shown" : "hidden"));
    for (const char* name : {"codcargo", "punbas", "compbas", "proljor", "jorcom", "tardif"})
        expectText(textOf(inDialog(name)), m_.dialogText[name], std::string("advertencia.") + name);
    expectText(inDialog<QComboBox>("cargox")->currentText(), m_.dialogText["cargox"], "advertencia.cargox");
    expect(inDialog<QComboBox>("cargox")->currentIndex() == currentName_,
           "the name list's entry is " + std::to_string(inDialog<QComboBox>("cargox")->currentIndex()) +
               ", expected " + std::to_string(currentName_));
    expect(inDialog("Command1")->isEnabled() == m_.listoEnabled,
           std::string("\"Listo\" is ") + (m_.listoEnabled ? "disabled" : "enabled"));
    auto* sd = app().existingSelectionDialog();
    auto rowText = [](std::optional<std::size_t> r) { return r ? std::to_string(*r) : std::string("none"); };
    expect(sd->codeRow() == m_.codeRow, "code list row " + rowText(sd->codeRow()) + ", expected " + rowText(m_.codeRow));
    expect(sd->pointsRow() == m_.pointsRow,
           "basic-points list row " + rowText(sd->pointsRow()) + ", expected " + rowText(m_.pointsRow));
}

void RandomUserTest::checkMessages() {
    const bool errorShown = errorDialog() && errorDialog()->isVisible();
    expect(errorShown == m_.errorOpen, std::string("the error dialog is ") + (errorShown ? "shown" : "hidden"));
    if (errorDialog())
        expectText(textOf(control(errorDialog(), "Label1")), u8("No seleccionaste cargo ni horas"), "error.Label1");
    QMessageBox* message = app().existingInvalidEntryMessage();
    const bool messageShown = message && message->isVisible();
    expect(messageShown == m_.messageOpen,
           std::string("the invalid-entry message is ") + (messageShown ? "shown" : "hidden"));
    if (messageShown) {
        expectText(message->text(), m_.messageText, "the invalid-entry message");
        expect(!message->isModal(), "the invalid-entry message is modal");
    }
    if (checkInvalidEntryFocus_) {
        checkInvalidEntryFocus_ = false;
        const QString name = ui::qs(fieldName(invalidField_));
        QLineEdit* box = entry()->findChild<QLineEdit*>(name);
        if (!box && dialog()) box = dialog()->findChild<QLineEdit*>(name);
        if (box && box->isVisible())
            expect(box->window()->focusWidget() == box, "the box " + str(name) + " to correct has no focus");
    }
}

void RandomUserTest::checkReceipt() {
    QWidget* window = receipt();
    expect((window != nullptr) == m_.receiptExists, "the receipt window exists: " + std::to_string(window != nullptr));
    if (!window) return;
    expect(window->isVisible() == m_.receiptShown,
           std::string("the receipt window is ") + (window->isVisible() ? "shown" : "hidden"));
    if (m_.receiptShown) expect(window->isEnabled(), "the receipt window is disabled while shown");
    const ReceiptSheet& s = m_.sheet;
    auto cell = [&](const QString& name, const Cell& c) {
        auto* label = window->findChild<QLabel*>(name);
        if (!label) return failures_.push_back("no cell " + str(name));
        expectText(label->text(), ui::qs(c.text), str(name));
        if (label->isHidden() == c.shown) failures_.push_back(str(name) + (c.shown ? " is hidden" : " is shown"));
    };
    for (int r = 0; r < kSheetRows; ++r) {
        const QString n = QString::number(r);
        const SheetRow& row = s.rows[static_cast<std::size_t>(r)];
        cell(QStringLiteral("cod_") + n, row.cod);
        cell(QStringLiteral("Label10_") + n, row.Label10);
        cell(QStringLiteral("Label19_") + n, row.Label19);
        expectShown(window->findChild<QWidget*>(QStringLiteral("Line8_") + n), row.Line8, "Line8_" + str(n));
    }
    for (int i = 0; i < kAmountCells; ++i) cell(QStringLiteral("Label1_%1").arg(i), s.Label1[static_cast<std::size_t>(i)]);
    const struct {
        const char* name;
        const std::string& text;
    } fields[] = {{"thaberes", s.thaberes}, {"tdescuentos", s.tdescuentos}, {"liquido", s.liquido},
                  {"docente", s.docente},   {"carsel", s.carsel},           {"Label11", s.Label11},
                  {"numcargo", s.numcargo}, {"punbasicos", s.punbasicos},   {"proljor", s.proljor},
                  {"jorcom", s.jorcom},     {"tardif", s.tardif},           {"compbas", s.compbas}};
    for (const auto& f : fields) expectText(textOf(control(window, f.name)), ui::qs(f.text), std::string("Haberes.") + f.name);
    for (const char* name : {"Label14", "proljor", "Label20", "jorcom", "Label21", "tardif", "Label2", "compbas"})
        expectShown(control(window, name), s.positionPointsShown, std::string("Haberes.") + name);
    const struct {
        const char* name;
        float top;
    } totals[] = {{"thaberes", s.totals.thaberesTop}, {"tdescuentos", s.totals.tdescuentosTop},
                  {"liquido", s.totals.liquidoTop},   {"Line6", s.totals.line6Y}};
    for (const auto& t : totals) {
        const int y = control(window, t.name)->y();
        expect(y == ui::twips(static_cast<int>(std::lround(t.top))),
               std::string("Haberes.") + t.name + " at y " + std::to_string(y));
    }
    // The date and time of the last calculation: the clock's, today's date.
    const QString when = textOf(control(window, "Text10"));
    if (m_.calculated) {
        const QLocale locale = QLocale::system();
        const QDate today = QDate::currentDate();
        expect(when.startsWith(locale.toString(today, QLocale::ShortFormat)) ||
                   when.startsWith(locale.toString(today.addDays(-1), QLocale::ShortFormat)),
               "Haberes.Text10 \"" + str(when) + "\" is not today's date and time");
    } else {
        expectText(when, QString(), "Haberes.Text10");
    }
    expectText(control<QPlainTextEdit>(window, "Text11")->toPlainText(), m_.comment, "Haberes.Text11");

    // The frame follows the scroll bar; the bar follows the window's height.
    auto* rw = app().existingReceiptWindow();
    auto* bar = control<QScrollBar>(window, "movedor");
    if (bar->value() != 0) m_.scrolled = true;
    const int top = m_.scrolled ? 100 - bar->value() : 0;
    expect(rw->frameTopTwips() == top, "frame top " + std::to_string(rw->frameTopTwips()) + " twips, expected " +
                                           std::to_string(top) + " at value " + std::to_string(bar->value()));
    expect(rw->frameHeightTwips() == 12000 + (m_.scrolled ? bar->value() : 0),
           "frame height " + std::to_string(rw->frameHeightTwips()) + " twips at value " + std::to_string(bar->value()));
    expect(rw->sosten()->geometry() == ui::twipsRect(840, rw->frameTopTwips(), 6840, rw->frameHeightTwips()),
           "the frame is not where its top and height say");
    if (window->isVisible()) {
        const int expected = std::max(0, window->frameGeometry().height() - ui::twips(400));
        expect(bar->height() == expected, "movedor is " + std::to_string(bar->height()) + " high, expected " +
                                              std::to_string(expected));
    }
}

}  // namespace sueldara::test::random_user
