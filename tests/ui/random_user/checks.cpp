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

// Failures are collected instead of stopping, so one pass over the windows reports every mismatch.
void RandomUserTest::expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
}

void RandomUserTest::expectText(const QString& actual, const QString& expected, const std::string& what) {
    if (actual != expected) failures_.push_back(what + ": \"" + str(actual) + "\", expected \"" + str(expected) + "\"");
}

void RandomUserTest::expectShown(QWidget* w, bool shown, const std::string& what) {
    // A missing widget is a failure of its own; the return hands back push_back's void result.
    if (!w) return failures_.push_back(what + ": missing");
    // A failure is recorded when the widget's hidden flag equals the visibility it should have.
    if (w->isHidden() == shown) failures_.push_back(what + (shown ? " is hidden" : " is shown"));
}

// First the program must still run, no window may be modal, and the entry window must be visible.
// Then each window is compared with the model.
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
    // Each category button must be checked exactly when the model's category is its index. The
    // count also catches two checked at once.
    for (int i = 0; i < 3; ++i) {
        const bool on = inEntry<QAbstractButton>(kCategories[i])->isChecked();
        selected += on ? 1 : 0;
        expect(on == (m_.category == i), std::string(kCategories[i]) + (on ? " is selected" : " is not selected"));
    }
    expect(selected <= 1, std::to_string(selected) + " categories selected");
    int brackets = 0;
    // The brackets are Option1 to Option12, and the model's seniority holds the checked bracket's
    // number.
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "Option" + std::to_string(i);
        const bool on = inEntry<QAbstractButton>(name.c_str())->isChecked();
        brackets += on ? 1 : 0;
        expect(on == (m_.seniority == i), name + (on ? " is selected" : " is not selected"));
    }
    expect(brackets <= 1, std::to_string(brackets) + " seniority brackets selected");

    // The post summary and the hours inputs never both shown.
    bool summary = false, hours = false;
    // summary is set if any caption or value of the post summary is not hidden.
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
        // Each summary value must also show the text the model holds under its name.
        expectText(textOf(inEntry(name)), m_.summary[name], name);
    }

    for (const char* name : kToggles) {
        const bool on = inEntry<QAbstractButton>(name)->isChecked();
        expect(on == m_.ticked[name], std::string(name) + (on ? " is ticked" : " is not ticked"));
    }
    for (const auto& tb : kToggleBoxes) {
        // Each toggle's box, and its label when it has one, must be shown exactly while the toggle
        // is ticked.
        expectShown(inEntry(tb.box), m_.ticked[tb.toggle], tb.box);
        if (tb.label) expectShown(inEntry(tb.label), m_.ticked[tb.toggle], tb.label);
    }
    for (const char* name : kEntryBoxes) expectText(textOf(inEntry(name)), m_.entryText[name], name);
    expect(inEntry<QComboBox>("zona")->currentIndex() == m_.zona,
           "zona row " + std::to_string(inEntry<QComboBox>("zona")->currentIndex()) + ", expected " +
               std::to_string(m_.zona));
}

void RandomUserTest::checkDialog() {
    // Existence is compared on its own, since the dialog only exists once the model says it was
    // created.
    expect((dialog() != nullptr) == m_.dialogExists, "the selection dialog exists: " + std::to_string(dialog() != nullptr));
    if (!dialog()) return;
    expect(dialog()->isVisible() == m_.dialogShown, std::string("the selection dialog is ") +
                                                        (dialog()->isVisible() ? "shown" : "hidden"));
    for (const char* name : {"codcargo", "punbas", "compbas", "proljor", "jorcom", "tardif"})
        expectText(textOf(inDialog(name)), m_.dialogText[name], std::string("advertencia.") + name);
    expectText(inDialog<QComboBox>("cargox")->currentText(), m_.dialogText["cargox"], "advertencia.cargox");
    // currentName_ is moved by picks and by list steps, and the combo must sit on the same index.
    expect(inDialog<QComboBox>("cargox")->currentIndex() == currentName_,
           "the name list's entry is " + std::to_string(inDialog<QComboBox>("cargox")->currentIndex()) +
               ", expected " + std::to_string(currentName_));
    expect(inDialog("Command1")->isEnabled() == m_.listoEnabled,
           std::string("\"Listo\" is ") + (m_.listoEnabled ? "disabled" : "enabled"));
    auto* sd = app().existingSelectionDialog();
    // An empty row prints as "none", so the message shows both sides of a mismatch.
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
    // The flag is cleared as soon as it is read, so focus is checked once, after the action that
    // raised it.
    if (checkInvalidEntryFocus_) {
        checkInvalidEntryFocus_ = false;
        // The box to correct is looked up in the entry window first, then in the dialog.
        const QString name = ui::qs(fieldName(invalidField_));
        QLineEdit* box = entry()->findChild<QLineEdit*>(name);
        if (!box && dialog()) box = dialog()->findChild<QLineEdit*>(name);
        // Focus is compared only for a visible box, and within that box's own window.
        if (box && box->isVisible())
            expect(box->window()->focusWidget() == box, "the box " + str(name) + " to correct has no focus");
    }
}

namespace {

// An amount as the receipt shows it ("$2205,9752", "$ -25,5", "$ 0") in
// ten-thousandths, read digit by digit; nothing when the text is no amount.
std::optional<long long> shownAmount(const QString& text, char separator) {
    // Traced: "$ -25,5" trims to "-25,5", which is negative with whole part "25" and fraction "5".
    // The fraction is padded to "5000", giving 255000, so the result is -255000. "$2205,9752"
    // gives 22059752, and "$ 0" gives 0.
    QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('$'))) return std::nullopt;
    t = t.mid(1).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    }
    const qsizetype mark = t.indexOf(QLatin1Char(separator));
    const QString whole = mark < 0 ? t : t.left(mark);
    QString fraction = mark < 0 ? QString() : t.mid(mark + 1);
    // An empty whole part or more than four decimals cannot be read as ten-thousandths, so these
    // yield nothing.
    if (whole.isEmpty() || fraction.size() > 4) return std::nullopt;
    for (const QChar c : whole + fraction)
        if (!c.isDigit()) return std::nullopt;
    while (fraction.size() < 4) fraction += QLatin1Char('0');
    // Whole units are scaled by 10000 and the padded fraction is added. For example, "3,07" gives
    // 30000 + 700 = 30700.
    const long long value = whole.toLongLong() * 10000 + fraction.toLongLong();
    return negative ? -value : value;
}

// A whole number of points as the header shows it, or nothing.
std::optional<long long> shownPoints(const QString& text) {
    bool ok = false;
    // Any text that is not a whole number, the empty text included, yields nothing.
    const long long n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

}  // namespace

void RandomUserTest::checkReceiptArithmetic(QWidget* window) {
    // The lines as shown: code and amount, in their column.
    struct Shown {
        QString code;
        long long amount;
        bool deduction;
    };
    std::vector<Shown> lines;
    // Rows are read until the first missing or hidden code label. Rows after it are not counted.
    for (int r = 0; r < kSheetRows; ++r) {
        auto* code = window->findChild<QLabel*>(QStringLiteral("cod_%1").arg(r));
        if (!code || code->isHidden()) break;
        for (const bool deduction : {false, true}) {
            // Row r's earnings amount is cell Label1_r. Its deduction amount is kSheetRows cells
            // further on.
            auto* cell = window->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(deduction ? r + kSheetRows : r));
            if (!cell || cell->isHidden()) continue;
            const auto amount = shownAmount(cell->text(), separator_);
            // One visible amount that does not parse stops the arithmetic check with a single
            // failure.
            if (!amount) return failures_.push_back("line " + str(code->text()) + " shows no amount: \"" + str(cell->text()) + "\"");
            lines.push_back({code->text(), *amount, deduction});
        }
    }
    const auto haberes = shownAmount(textOf(control(window, "thaberes")), separator_);
    const auto descuentos = shownAmount(textOf(control(window, "tdescuentos")), separator_);
    const auto liquido = shownAmount(textOf(control(window, "liquido")), separator_);
    if (!haberes || !descuentos || !liquido) return failures_.push_back("a total of the receipt shows no amount");

    // Each column adds up to its total; both 052 lines show the one combined
    // amount, which the total counts once. Two amounts count without a line:
    // a negative full-day term (negative points typed over) and the share of a
    // negative productivity plus withheld for absences; there the column
    // cannot be checked from the screen.
    long long earnings = 0, deductions = 0;
    bool seen052 = false;
    for (const Shown& l : lines) {
        // Only the first 052 line counts, since the second shows the same combined amount.
        if (l.code == QLatin1String("052")) {
            if (seen052) continue;
            seen052 = true;
        }
        (l.deduction ? deductions : earnings) += l.amount;
    }
    std::string shownLines;
    for (const Shown& l : lines)
        shownLines += " " + str(l.code) + (l.deduction ? " -" : " +") + std::to_string(l.amount);
    const auto shownJorcom = shownPoints(textOf(control(window, "jorcom")));
    // On a post's receipt whose jorcom is not a number or is negative, the day term adds to
    // earnings without a line of its own.
    const bool hiddenDayTerm = textOf(control(window, "Label11")) == u8("Código del cargo") &&
                               (!shownJorcom || *shownJorcom < 0);
    bool negativePlus = false;
    for (const Shown& l : lines) negativePlus |= l.code == QLatin1String("188") && l.amount < 0;
    // Where an amount counts without a line, that column is taken as its total, so only the other
    // column is checked.
    if (hiddenDayTerm) earnings = *haberes;
    if (negativePlus) deductions = *descuentos;
    // Lists every line with its sign and amount, to go with the two mismatches reported below.
    if (earnings != *haberes || deductions != *descuentos) failures_.push_back("the lines shown:" + shownLines);
    expect(earnings == *haberes, "the earnings shown add up to " + std::to_string(earnings) + ", not to Total Haberes " +
                                     std::to_string(*haberes) + " (ten-thousandths)");
    expect(deductions == *descuentos, "the deductions shown add up to " + std::to_string(deductions) +
                                          ", not to Total descuentos " + std::to_string(*descuentos));
    expect(*liquido == *haberes - *descuentos, "Liquido a pagar is not Total Haberes less Total descuentos");

    // Returns the first line with that code, or nothing when no line has it.
    auto amountOf = [&](const char* code) -> std::optional<long long> {
        for (const Shown& l : lines)
            if (l.code == QLatin1String(code)) return l.amount;
        return std::nullopt;
    };
    // A post: 001 is the basic points at 0,7012 a point; the day lines' 052 is
    // the full-day and the prolonged-day points at 0,857 each. Points are whole,
    // so the products are exact in ten-thousandths.
    if (textOf(control(window, "Label11")) == u8("Código del cargo")) {
        const auto punbas = shownPoints(textOf(control(window, "punbasicos")));
        const auto l001 = amountOf("001");
        expect(l001.has_value(), "a post's receipt without line 001");
        // In ten-thousandths a point at 0,7012 is worth 7012. For example, 100 points must show
        // 701200, that is $70,12.
        if (punbas && l001) expect(*l001 == *punbas * 7012, "001 is not the basic points at 0,7012: " + std::to_string(*l001) + " for " + std::to_string(*punbas));
        const auto jorcom = shownPoints(textOf(control(window, "jorcom")));
        const auto proljor = shownPoints(textOf(control(window, "proljor")));
        const auto l052 = amountOf("052");
        // The 052 check runs only when both point counts are shown and not negative.
        if (jorcom && proljor && l052 && *jorcom >= 0 && *proljor >= 0)
            expect(*l052 == (*jorcom + *proljor) * 8570, "052 is not the day points at 0,857");
    }
    // The percentage deductions share one base: 3 % twice, 16 %, 0,6 %, 4,5 %
    // and 2 % of it, each rounded on its own to the ten-thousandth.
    const struct {
        const char* code;
        // 30 is 3 %, 160 is 16 %, 6 is 0,6 %, 45 is 4,5 % and 20 is 2 %.
        long long perMille;  // the rate in tenths of a percent
    } rates[] = {{"505", 30}, {"508", 30}, {"502", 160}, {"504", 6}, {"512", 45}, {"510", 20}};
    for (const auto& a : rates) {
        for (const auto& b : rates) {
            const auto x = amountOf(a.code), y = amountOf(b.code);
            // Pairs with an absent line are skipped, and so is each rate paired with itself.
            if (!x || !y || &a == &b) continue;
            // x = base × a ± 0,5 and y = base × b ± 0,5: x × b and y × a differ
            // by at most (a + b) / 2 ten-thousandths, and by the products' own
            // double precision on amounts beyond 2^53 ten-thousandths.
            const long double xb = static_cast<long double>(*x) * b.perMille;
            const long double ya = static_cast<long double>(*y) * a.perMille;
            // The slack is the products' size divided by 2^50. It stays negligible for ordinary
            // amounts and only matters for very large ones.
            const long double slack = (std::fabs(xb) + std::fabs(ya)) / 0x1p50L;
            // Traced: on a base of 100000, 505 shows 3000 and 502 shows 16000. Then xb is 3000 ×
            // 160 = 480000 and ya is 16000 × 30 = 480000. The difference is 0, within the allowed
            // 190.
            expect(2 * std::fabs(xb - ya) <= a.perMille + b.perMille + 2 * slack,
                   std::string("deductions ") + a.code + " and " + b.code + " do not share one base: " +
                       std::to_string(*x) + " and " + std::to_string(*y));
        }
    }
}

void RandomUserTest::checkReceipt() {
    QWidget* window = receipt();
    // The receipt window must exist exactly when the model says it was created.
    expect((window != nullptr) == m_.receiptExists, "the receipt window exists: " + std::to_string(window != nullptr));
    if (!window) return;
    expect(window->isVisible() == m_.receiptShown,
           std::string("the receipt window is ") + (window->isVisible() ? "shown" : "hidden"));
    if (m_.receiptShown) expect(window->isEnabled(), "the receipt window is disabled while shown");
    const ReceiptSheet& s = m_.sheet;
    // Each cell's text and visibility are compared with the model's Cell for it.
    auto cell = [&](const QString& name, const Cell& c) {
        auto* label = window->findChild<QLabel*>(name);
        if (!label) return failures_.push_back("no cell " + str(name));
        expectText(label->text(), ui::qs(c.text), str(name));
        if (label->isHidden() == c.shown) failures_.push_back(str(name) + (c.shown ? " is hidden" : " is shown"));
    };
    // Every one of the kSheetRows rows is checked, hidden ones included, against the model's
    // sheet.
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
        // Each stored float top is rounded to whole twips and converted with ui::twips before
        // being compared with the widget's y.
        expect(y == ui::twips(static_cast<int>(std::lround(t.top))),
               std::string("Haberes.") + t.name + " at y " + std::to_string(y));
    }
    // The date and time of the last calculation: the clock's, today's date.
    const QString when = textOf(control(window, "Text10"));
    // Yesterday's date is also accepted, so a calculation made just before midnight still passes
    // when checked after it.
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
    if (m_.calculated) checkReceiptArithmetic(window);

    // The frame follows the scroll bar; the bar follows the window's height.
    auto* rw = app().existingReceiptWindow();
    auto* bar = control<QScrollBar>(window, "movedor");
    // scrolled latches once the bar has left 0 and is never cleared here, so a bar back at 0 keeps
    // the scrolled layout.
    if (bar->value() != 0) m_.scrolled = true;
    // Unscrolled, the frame top is 0. Once scrolled it is 100 less the value: at 300 the top is
    // -200 twips and the height 12300.
    const int top = m_.scrolled ? 100 - bar->value() : 0;
    expect(rw->frameTopTwips() == top, "frame top " + std::to_string(rw->frameTopTwips()) + " twips, expected " +
                                           std::to_string(top) + " at value " + std::to_string(bar->value()));
    expect(rw->frameHeightTwips() == 12000 + (m_.scrolled ? bar->value() : 0),
           "frame height " + std::to_string(rw->frameHeightTwips()) + " twips at value " + std::to_string(bar->value()));
    // The frame widget's geometry must match the top and height just checked.
    expect(rw->sosten()->geometry() == ui::twipsRect(840, rw->frameTopTwips(), 6840, rw->frameHeightTwips()),
           "the frame is not where its top and height say");
    if (window->isVisible()) {
        // While the window is visible, the bar's height is its frame's height less 400 twips, but
        // never below 0.
        const int expected = std::max(0, window->frameGeometry().height() - ui::twips(400));
        expect(bar->height() == expected, "movedor is " + std::to_string(bar->height()) + " high, expected " +
                                              std::to_string(expected));
    }
}

}  // namespace sueldara::test::random_user
