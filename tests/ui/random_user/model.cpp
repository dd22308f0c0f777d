// The randomized user's model: the texts it types, and what each action does
// to what the windows must show, down to the receipt a calculation makes.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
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
#include "texts/messages.h"

#include "random_user.h"

namespace sueldara::test::random_user {

// Texts a user might type: mostly numbers a teacher would enter, then every
// kind of junk the readers must refuse.
QString junk(std::mt19937& rng, bool codeBox) {
    // Draws uniformly from 0 to n - 1, so n must be at least 1; each call advances the shared
    // generator, which keeps a run repeatable from its seed.
    auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // The code box draws a kind from 0 to 9: kinds 0 to 4 give a real catalogue code, 5 and 6 a
    // three-digit number from 100 to 999, 7 and 8 fixed texts, and 9 falls through to the general
    // mix below.
    if (codeBox) {
        const int kind = below(10);
        if (kind < 5) {
            const auto row = static_cast<std::size_t>(below(static_cast<int>(PositionCatalogue::kRowCount)));
            // Built from the code's pointer and length, so the text ends where the code's size
            // says.
            return QString::fromUtf8(PositionCatalogue::rowAt(row).codigocargo.data(),
                                     static_cast<qsizetype>(PositionCatalogue::rowAt(row).codigocargo.size()));
        }
        if (kind < 7) return QString::number(100 + below(900));
        if (kind == 7) return QStringLiteral("81");
        if (kind == 8) return QStringLiteral("0");
    }
    static const char* const kJunk[] = {"",      "abc",   "doce",  "x1",    "1x",   "2.5",   "0.5",   "1,2,3",
                                        "1,2.3", ",",     ".",     "-",     "+",    "1e5",   " 7 ",   "-3",
                                        "99999999999999999999", "123456789012", "40000", "-99999", "70000",
                                        "1,5e3", "ñandú", "Gómez", "0x10",  "½",    "1 000", "3,",    ",75",
                                        "00",    "+8",    "0,0001", "300",  "255",  "256",   "32767", "32768"};
    // Out of 20 kinds: 8 give a whole number from 0 to 40, 2 a comma decimal, 1 a zero, and the
    // other 9 pick from the junk list.
    const int kind = below(20);
    if (kind < 8) return QString::number(below(41));
    // The fraction is not padded: 12 and 5 give "12,5", not "12,05". The comma is used whatever
    // separator_ is, so with a point separator these are refused too.
    if (kind < 10) return QString::number(below(30)) + QLatin1Char(',') + QString::number(below(100));
    if (kind == 10) return QStringLiteral("0");
    return u8(kJunk[below(static_cast<int>(std::size(kJunk)))]);
}

QString junkName(std::mt19937& rng) {
    static const char* const kNames[] = {"",  "Gómez, María", "Ana María Gómez", "Luis Pérez", "Ñ",
                                         "1234", "  ", "O'Brien; DROP", "Zoë Müller-Ibáñez",
                                         "Un nombre muy largo que no entra en la caja del recibo de ningún modo"};
    // Each name, empty and oversized ones included, is equally likely.
    return u8(kNames[std::uniform_int_distribution<int>(0, static_cast<int>(std::size(kNames)) - 1)(rng)]);
}

void RandomUserTest::categoryChosen(int index) {
    if (m_.category == index) return;  // a click on the selected option changes nothing
    m_.category = index;
    // Index 0 shows the selection dialog and hides the hour panels, zeroing every hour box; 1 and
    // 2 each show their own hour box and the extras, zero and hide the other's box, and hide the
    // summary.
    switch (index) {
    case 0:
        m_.dialogExists = m_.dialogShown = true;
        m_.medShown = m_.supShown = m_.extrasShown = false;
        for (const char* name : kHourBoxes) m_.entryText[name] = QStringLiteral("0");
        break;
    case 1:
        m_.medShown = m_.extrasShown = true;
        // A dialog that already existed is hidden; one that did not is only marked as existing,
        // with dialogShown left as it was.
        if (m_.dialogExists) m_.dialogShown = false;
        m_.dialogExists = true;
        m_.summaryShown = false;
        m_.supShown = false;
        m_.entryText["numerohorassup"] = QStringLiteral("0");
        break;
    case 2:
        m_.supShown = m_.extrasShown = true;
        if (m_.dialogExists) m_.dialogShown = false;
        m_.dialogExists = true;
        m_.entryText["numerohorasmed"] = QStringLiteral("0");
        m_.medShown = false;
        m_.summaryShown = false;
        break;
    }
}

void RandomUserTest::seniorityChosen(int bracket) {
    m_.seniority = bracket;
    // The bracket indexes kSeniorityBrackets directly, 0 for none up to 12, and the percent box
    // takes that bracket's text.
    m_.entryText["porcantig"] = rowText(kSeniorityBrackets[static_cast<std::size_t>(bracket)].percentText);
}

void RandomUserTest::toggled(const std::string& name) {
    // An unknown name reads as unticked through operator[], so its first toggle ticks it.
    const bool now = !m_.ticked[name];
    m_.ticked[name] = now;
    if (name == "opincentivo") m_.entryText["Text1"] = now ? u8("Si") : u8("No");
    // Unticking resets the toggle's box to "0"; ticking leaves whatever the box held.
    for (const auto& tb : kToggleBoxes)
        if (name == tb.toggle && !now) m_.entryText[tb.box] = QStringLiteral("0");
}

void RandomUserTest::codeChanged(const QString& code) {
    m_.dialogText["codcargo"] = code;
    const std::optional<std::size_t> row = PositionCatalogue::findByCode(code.toStdString());
    // Both rows follow the code: a found code sets them, an unknown one resets them.
    m_.codeRow = m_.pointsRow = row;
    if (row) {
        const Position& p = PositionCatalogue::rowAt(*row);
        m_.dialogText["cargox"] = rowText(p.cargox);
        currentName_ = static_cast<int>(*row);
        m_.dialogText["punbas"] = rowText(p.puntosbasicos);
        m_.dialogText["compbas"] = rowText(p.compbasico);
        m_.dialogText["proljor"] = rowText(p.proljornada);
        m_.dialogText["jorcom"] = rowText(p.jorcompleta);
        m_.dialogText["tardif"] = rowText(p.tareadif);
    } else {
        m_.dialogText["cargox"] = QString();
        currentName_ = -1;
        // Unlike leaving with "Salir", an unknown code empties the five values rather than writing
        // "0".
        for (const char* name : kDialogValues) m_.dialogText[name] = QString();
    }
    m_.listoEnabled = row.has_value();
}

void RandomUserTest::nameChosen(std::size_t row) {
    const Position& p = PositionCatalogue::rowAt(row);
    currentName_ = static_cast<int>(row);
    m_.codeRow = row;
    // The full refill runs only when the code box differs; if it already holds this row's code,
    // compbas, proljor, jorcom and tardif keep their texts, and only the points and name below are
    // rewritten.
    if (m_.dialogText["codcargo"] != rowText(p.codigocargo)) codeChanged(rowText(p.codigocargo));
    m_.pointsRow = row;
    m_.listoEnabled = true;
    m_.dialogText["punbas"] = rowText(p.puntosbasicos);
    m_.dialogText["cargox"] = rowText(p.cargox);
}

void RandomUserTest::listo() {
    // The receipt window comes into being; its header is the calculation's.
    m_.receiptExists = true;
    m_.summaryShown = true;
    // The summary copies the dialog's texts as they stand, whatever their source.
    m_.summary["cargoselect"] = m_.dialogText["cargox"];
    m_.summary["codcarval"] = m_.dialogText["codcargo"];
    m_.summary["puncarval"] = m_.dialogText["punbas"];
    m_.summary["punproljorval"] = m_.dialogText["proljor"];
    m_.summary["punjorcomval"] = m_.dialogText["jorcom"];
    m_.summary["puntardifval"] = m_.dialogText["tardif"];
    m_.summary["puncompbasval"] = m_.dialogText["compbas"];
    const std::string code = str(m_.dialogText["codcargo"]);
    const Read<double> value = readDouble(code, separator_);
    // With "cargo" chosen, an empty code or one that reads as zero drops the category to none. For
    // example "" or "0" under category 0 gives -1, while the same code under category 1 leaves it
    // at 1.
    if ((code.empty() || (value && value.value == 0)) && m_.category == 0) m_.category = -1;
    m_.dialogShown = false;
}

void RandomUserTest::salirSinDatos() {
    m_.dialogText["cargox"] = QString();
    currentName_ = -1;
    m_.codeRow.reset();
    m_.pointsRow.reset();  // no post is left behind
    // The five values become "0" here, while the code box keeps its text.
    for (const char* name : kDialogValues) m_.dialogText[name] = QStringLiteral("0");
    m_.dialogShown = false;
    if (m_.category == 0) m_.category = -1;
}

void RandomUserTest::returnedFromReceipt() {
    m_.receiptShown = false;
    // The category, summary and hour boxes reset, while extrasShown and every typed text are kept.
    m_.category = -1;
    m_.summaryShown = false;
    m_.medShown = m_.supShown = false;
}

// The controls' data, read here from the widgets as the user sees them.
PayInput RandomUserTest::inputFromWidgets() {
    PayInput in;
    auto text = [this](const char* name) { return str(textOf(inEntry(name))); };
    auto on = [this](const char* name) { return inEntry<QAbstractButton>(name)->isChecked(); };
    in.docente = text("docente");
    in.cargo = on("cargo");
    in.horasmedio = on("horasmedio");
    in.horassup = on("horassup");
    in.numerohorasmed = text("numerohorasmed");
    in.numerohorassup = text("numerohorassup");
    in.numhorascod06 = text("numhorascod06");
    in.numhorasincen = text("numhorasincen");
    in.numhorascod113 = text("numhorascod113");
    int bracket = 0;
    // The highest-numbered checked option wins; with none checked the bracket stays 0.
    for (int i = 1; i <= 12; ++i)
        if (on(("Option" + std::to_string(i)).c_str())) bracket = i;
    in.tramoantig = bracket;
    in.porcantig = text("porcantig");
    // The typed percent text and the table's percent for the bracket go in side by side, so the
    // two can disagree.
    in.porcentajeantig = kSeniorityBrackets[static_cast<std::size_t>(bracket)].percent;
    // currentIndex is -1 when the combo box has no current item.
    in.zona = inEntry<QComboBox>("zona")->currentIndex();
    in.opincentivo = on("opincentivo");
    in.transporte = on("transporte");
    in.cantkm = text("cantkm");
    in.inasist = on("inasist");
    in.dinasist = text("dinasist");
    in.hijos = on("hijos");
    in.cantidadhijos = text("cantidadhijos");
    in.hijosdisc = on("hijosdisc");
    in.cantidadhijosdisc = text("cantidadhijosdisc");
    in.conyuge = on("conyuge");
    in.Iosper = on("Iosper");
    in.Osplad = on("Osplad");
    in.APORTEJUB = on("APORTEJUB");
    in.Ley4035 = on("Ley4035");
    in.ZELAN = on("ZELAN");
    in.cajacomp = on("cajacomp");
    in.Seguro3011 = on("Seguro3011");
    return in;
}

SelectedPosition RandomUserTest::positionFromWidgets() {
    SelectedPosition pos;
    // Without a dialog the position stays default-constructed.
    if (!dialog()) return pos;
    // The code and basic points come from the catalogue rows the model tracks, not from the boxes;
    // the remaining fields are read from the dialog's widgets.
    if (m_.codeRow) pos.codigocargo = std::string(PositionCatalogue::rowAt(*m_.codeRow).codigocargo);
    if (m_.pointsRow) pos.puntosbasicos = std::string(PositionCatalogue::rowAt(*m_.pointsRow).puntosbasicos);
    pos.cargox = str(inDialog<QComboBox>("cargox")->currentText());
    pos.punbas = str(textOf(inDialog("punbas")));
    pos.compbas = str(textOf(inDialog("compbas")));
    pos.proljor = str(textOf(inDialog("proljor")));
    pos.jorcom = str(textOf(inDialog("jorcom")));
    pos.tardif = str(textOf(inDialog("tardif")));
    return pos;
}

RandomUserTest::Snapshot RandomUserTest::snapshot() {
    Snapshot all;
    // Windows are walked in a fixed order (entry, dialog, receipt) and missing ones are skipped,
    // so two snapshots line up pair by pair.
    for (QWidget* window : {static_cast<QWidget*>(entry()), dialog(), receipt()}) {
        if (!window) continue;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            all.emplace_back(str(window->objectName()) + "." + str(box->objectName()), box->text());
        for (QLabel* label : window->findChildren<QLabel*>())
            all.emplace_back(str(window->objectName()) + "." + str(label->objectName()),
                             label->text() + (label->isHidden() ? QStringLiteral(" (hidden)") : QString()));
    }
    // The receipt's comment box is a QPlainTextEdit, which the two walks above do not collect, so
    // it is added by hand.
    if (receipt())
        all.emplace_back("Haberes.Text11", control<QPlainTextEdit>(receipt(), "Text11")->toPlainText());
    return all;
}

// Called after "Calcular" was pressed: the same run here, on the test's
// own sheet, from the controls as they are. A run that did not make a
// receipt must have left every text of every window as it was.
void RandomUserTest::calculated(const Snapshot& before) {
    const PayInput input = inputFromWidgets();
    const SelectedPosition position = positionFromWidgets();
    const Calculation run = runCalculation(input, position, separator_, "");
    const RunResult result = run.result;
    // Only a finished run writes into the model's sheet; a failed one leaves the last receipt's
    // figures.
    if (result.status == RunStatus::done) fillSheet(run.receipt, m_.sheet);
    // calculations_ counts by outcome: slot 0 receipts, 1 runs with no category, 2 invalid
    // entries.
    switch (result.status) {
    case RunStatus::noCategory:
        ++calculations_[1];
        m_.errorOpen = true;
        break;
    case RunStatus::invalidEntry: {
        ++calculations_[2];
        m_.messageOpen = true;
        m_.messageText = ui::qs(texts::invalidEntryMessage(result.field, result.error));
        if (result.error == NumberError::typeMismatch) {
            // A number written with the other separator gets the hint.
            const QString name = ui::qs(fieldName(result.field));
            // The failing field's box is looked for in the entry window first, then in the dialog;
            // if neither has it, the typed text is empty and no hint applies.
            QLineEdit* box = entry()->findChild<QLineEdit*>(name);
            if (!box && dialog()) box = dialog()->findChild<QLineEdit*>(name);
            const std::string typed = box ? str(box->text()) : std::string();
            const char other = separator_ == ',' ? '.' : ',';
            // Digits grouped by threes with it are a thousands grouping instead.
            const QRegularExpression grouped(QStringLiteral("^\\s*[+-]?\\d{1,3}(\\%1\\d{3})+\\s*$").arg(QLatin1Char(other)));
            if (grouped.match(ui::qs(typed)).hasMatch()) {
                QString digits = ui::qs(typed).trimmed();
                digits.remove(QLatin1Char(other));
                m_.messageText += u8("\n\nNo escriba separador de miles: escriba ") + digits + QLatin1Char('.');
            } else if (typed.find(other) != std::string::npos && readDouble(typed, other).ok)
                m_.messageText += separator_ == ',' ? u8("\n\nUse la coma decimal, por ejemplo 12,5")
                                                    : u8("\n\nUse el punto decimal, por ejemplo 12.5");
        }
        invalidField_ = result.field;
        // The field is kept so a later check can see that focus went to the box that failed.
        checkInvalidEntryFocus_ = true;
        // A box of the selection dialog: the dialog comes back to correct it.
        if (!entry()->findChild<QLineEdit*>(ui::qs(fieldName(result.field))) && m_.dialogExists)
            m_.dialogShown = true;
        break;
    }
    case RunStatus::done:
        ++calculations_[0];
        m_.receiptExists = m_.receiptShown = true;
        m_.calculated = true;
        // A receipt may change texts freely, so the snapshot comparison is skipped.
        return;
    }
    const Snapshot after = snapshot();
    // Pairs are compared by position up to the shorter length, so one added or removed control
    // shifts every later pair and each shift is reported.
    expect(after.size() == before.size(), "a failed calculation added or removed controls");
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            failures_.push_back("a failed calculation changed " + before[i].first + " from \"" +
                                str(before[i].second) + "\" to \"" + str(after[i].second) + "\"");
}

}  // namespace sueldara::test::random_user
