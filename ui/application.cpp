/*
 * Ties the program's windows to the calculation. The entry window exists from the start, and the
 * other windows are made on first use. Calcular reads the entry window and the selection dialog
 * and runs the calculation. A completed run replaces the receipt, keeps the one before it for the
 * comparison, and shows the receipt window. A failed run shows the error dialog, or shows a
 * message beside the box to correct. Every watched input change re-checks whether the shown
 * receipt still matches the data. The ended_ flag makes every handler that is reached while the
 * program closes do nothing.
 */
#include "ui/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleFactory>
#include <QTime>
#include <QTranslator>

#include <algorithm>

#include "calc/calculation.h"
#include "ui/controls.h"
#include "ui/accessibility.h"
#include "ui/comparison_window.h"
#include "ui/entry_window.h"
#include "ui/error_dialog.h"
#include "calc/number_input.h"
#include "ui/program_icon.h"
#include "ui/receipt_window.h"
#include "ui/selection_dialog.h"
#include "ui/services.h"
#include "texts/input_changes.h"
#include "texts/messages.h"

namespace sueldara::ui {

namespace {

// Takes the first character of the system locale's decimal point, or '.' when the locale gives
// none; it is passed on as the separator to read and write numbers with.
char localeDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

// Short date, a space, then long time, in the system locale; runCalculation receives it as the
// receipt's date and time.
std::string localeDateTime() {
    const QLocale locale = QLocale::system();
    return (locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(QTime::currentTime(), QLocale::LongFormat))
        .toStdString();
}

// Places the message beside the box it names, never over it: below, above,
// right or left of the box, the first that fits on the box's screen.
void placeAwayFrom(QWidget* message, const QWidget* box) {
    // The box's rectangle in global coordinates, which is the frame the message's position is
    // checked against.
    const QRect target(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QScreen* screen = box->screen();
    // Without a screen the room is invalid, so the clamps pass positions through and only the
    // overlap with the box is checked.
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = message->frameGeometry().size();
    constexpr int gap = 12;
    // The upper bound never falls below the lower one, so a message wider or taller than the
    // screen is pinned to the screen's left or top edge and std::clamp still gets a valid range.
    auto clampX = [&](int x) { return room.isValid() ? std::clamp(x, room.left(), std::max(room.left(), room.right() - size.width() + 1)) : x; };
    auto clampY = [&](int y) { return room.isValid() ? std::clamp(y, room.top(), std::max(room.top(), room.bottom() - size.height() + 1)) : y; };
    // Worked case: a 200x30 box at (100,100) and a 300x100 message give below = (50,142), because
    // 100+200/2−300/2 is 50 and 129+1+12 is 142.
    const QPoint candidates[] = {
        {clampX(target.center().x() - size.width() / 2), target.bottom() + 1 + gap},
        {clampX(target.center().x() - size.width() / 2), target.top() - gap - size.height()},
        {target.right() + 1 + gap, clampY(target.center().y() - size.height() / 2)},
        {target.left() - gap - size.width(), clampY(target.center().y() - size.height() / 2)},
    };
    for (const QPoint& at : candidates) {
        const QRect place(at, size);
        if (place.intersects(target)) continue;
        if (room.isValid() && !room.contains(place)) continue;
        message->move(at);
        return;
    }
    // Reached when all four positions overlap the box or leave the screen.
    message->move(candidates[0]);  // off the screen's edge rather than over the box
}

}  // namespace

// Only the last translator that was loaded is kept installed. A failed load leaves the previous
// one in place and discards the new one. A successful load removes and deletes the previous one
// before installing its own. The QPointer goes null if the application deletes the translator it
// parents.
bool installQtTranslations(const QLocale& locale) {
    static QPointer<QTranslator> installed;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

// A Spanish system locale is tried first, so its own variant (es_ES, es_MX) wins. Any other
// locale, or a failed load, falls back to es_AR.
bool installSpanishQtTranslations() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::Spanish && installQtTranslations(system)) return true;
    return installQtTranslations(QLocale(QLocale::Spanish, QLocale::Argentina));
}

QString separatorHint(const QString& text, char decimalSeparator) {
    // The separator the user may have typed by mistake; any separator other than ',' is taken as
    // the point.
    const char other = decimalSeparator == ',' ? '.' : ',';
    // "1.000" under a decimal comma is a thousand written with a grouping
    // point; read with the decimal hint it would become 1,000, that is 1.
    static const QRegularExpression pointGroups(QStringLiteral("^\\s*([+-]?)(\\d{1,3})((?:\\.\\d{3})+)\\s*$"));
    static const QRegularExpression commaGroups(QStringLiteral("^\\s*([+-]?)(\\d{1,3})((?:,\\d{3})+)\\s*$"));
    // The grouped pattern is checked first. For example, "−1.000" under a decimal comma captures
    // "−", "1" and ".000", which gives "−1000". Under a decimal point, "1,000" reaches the same
    // result through commaGroups.
    const QRegularExpressionMatch grouped = (other == '.' ? pointGroups : commaGroups).match(text);
    if (grouped.hasMatch()) {
        const QString digits = grouped.captured(1) + grouped.captured(2) + grouped.captured(3).remove(QLatin1Char(other));
        return QStringLiteral("No escriba separador de miles: escriba %1.").arg(digits);
    }
    const std::string typed = text.toStdString();
    // Text such as "12.5" under a decimal comma reads as a number with '.' and so gets the comma
    // hint. Text such as "1.2.3" fails to read and gets no hint.
    if (typed.find(other) == std::string::npos || !readDouble(typed, other).ok) return {};
    return decimalSeparator == ',' ? QStringLiteral("Use la coma decimal, por ejemplo 12,5")
                                   : QStringLiteral("Use el punto decimal, por ejemplo 12.5");
}

Application::Application() {
    // The windows' colours are palette colours; Fusion draws them on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    // Accessibility and the icon are installed before any window is built, so each window is made
    // with them in place.
    installAccessibility();
    installProgramIcon();

    entry_ = std::make_unique<EntryWindow>();
    // Each of these goes through selectionDialog(), so choosing a cargo or an hours mode creates
    // the dialog if it is not there yet.
    connect(entry_.get(), &EntryWindow::cargoChosen, this, [this] { showWindow(selectionDialog()); });
    connect(entry_.get(), &EntryWindow::hoursModeChosen, this, [this] { selectionDialog()->hide(); });
    connect(entry_.get(), &EntryWindow::calcularClicked, this, &Application::calculate);
    connect(entry_.get(), &EntryWindow::salirClicked, this, &Application::endProgram);
    // Only the controls that the entry window already has at this point are watched.
    watchInputs(entry_.get());
}

Application::~Application() = default;

void Application::start() { showWindow(entry_.get()); }

SelectionDialog* Application::selectionDialog() {
    if (!selection_) {
        selection_ = std::make_unique<SelectionDialog>();
        connect(selection_.get(), &SelectionDialog::listoClicked, this, &Application::positionConfirmed);
        // Closing the dialog while the program ends must not clear the cargo, since endProgram
        // closes every window.
        connect(selection_.get(), &SelectionDialog::leftWithoutData, this, [this] {
            if (!ended_) entry_->deselectCargo();
        });
        watchInputs(selection_.get());
    }
    return selection_.get();
}

ErrorDialog* Application::errorDialog() {
    if (!error_) error_ = std::make_unique<ErrorDialog>();
    return error_.get();
}

ReceiptWindow* Application::receiptWindow() {
    if (!receipt_) {
        // The window is given the sheet and receipt members themselves, which live as long as the
        // Application.
        receipt_ = std::make_unique<ReceiptWindow>(sheet_, receiptValues_);
        connect(receipt_.get(), &ReceiptWindow::volverRequested, this, &Application::returnedFromReceipt);
        connect(receipt_.get(), &ReceiptWindow::salirRequested, this, &Application::endProgram);
        connect(receipt_.get(), &ReceiptWindow::compareRequested, this, [this] {
            ComparisonWindow* window = comparisonWindow();
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
    return receipt_.get();
}

void Application::calculate() {
    const PayInput input = entry_->payInput();
    // Before the dialog exists, an empty position is used, the same one checkReceiptMatchesInputs
    // compares against.
    const SelectedPosition position = selection_ ? selection_->selectedPosition() : SelectedPosition{};
    Calculation calculation = runCalculation(input, position, localeDecimalSeparator(), localeDateTime());
    // The result is copied out before the receipt is moved out of the calculation.
    const RunResult result = calculation.result;
    if (result.status == RunStatus::done) {
        // Only a completed run replaces the receipt; otherwise it stays as it was.
        if (receiptComputed_) {
            // The what-if starts only from the second completed run; the first run leaves
            // previousReceipt_ empty.
            previousReceipt_ = receiptValues_;
            previousInput_ = receiptInput_;
            previousPosition_ = receiptPosition_;
        }
        receiptValues_ = std::move(calculation.receipt);
        fillSheet(receiptValues_, sheet_);
        receiptComputed_ = true;
        receiptInput_ = input;
        receiptPosition_ = position;
    }
    switch (result.status) {
    case RunStatus::noCategory:
        showWindow(errorDialog());
        break;
    case RunStatus::invalidEntry: {
        QLineEdit* box = entry_->box(result.field);
        // A field is looked up in the entry window first, then in the selection dialog; if neither
        // has it, the message shows without a box to point at.
        if (!box && selection_) box = selection_->box(result.field);
        QString message = qs(texts::invalidEntryMessage(result.field, result.error));
        // The separator hint is offered only when the text failed to read as a number, not for
        // other errors such as a value out of range.
        if (box && result.error == NumberError::typeMismatch) {
            const QString hint = separatorHint(box->text(), localeDecimalSeparator());
            if (!hint.isEmpty()) message += QStringLiteral("\n\n") + hint;
        }
        showInvalidEntry(message, box);
        break;
    }
    case RunStatus::done:
        receiptWindow()->setOutdated(false);
        receiptWindow()->presentReceipt();
        updateComparison();
        break;
    }
    // Runs after each outcome. After a failed run, the unchanged receipt may now be marked
    // outdated against the inputs as they stand.
    checkReceiptMatchesInputs();
}

ComparisonWindow* Application::comparisonWindow() {
    if (!comparison_) {
        comparison_ = std::make_unique<ComparisonWindow>();
        connect(comparison_.get(), &ComparisonWindow::recalculateWithPaidPoints, this,
                &Application::calculateWithPaidPoints);
        // A newly made window is filled at once with the receipts computed so far.
        updateComparison();
    }
    return comparison_.get();
}

void Application::calculateWithPaidPoints(const ImpliedPoints& points) {
    // Needs a completed receipt that was computed with a cargo, and the dialog that holds the
    // post's boxes.
    if (!selection_ || !receiptComputed_ || !receiptInput_.cargo) return;
    QHash<QString, QString> boxes;
    QStringList names;
    const auto typeOver = [&](InputField field, std::optional<int> value, const char* box, const char* name) {
        QLineEdit* edit = selection_->box(field);
        if (!edit || !value) return;
        // The value before overwriting, which the note quotes as "antes".
        const QString catalogue = edit->text().trimmed();
        if (catalogue != QString::number(*value)) edit->setText(QString::number(*value));
        boxes.insert(QString::fromLatin1(box), QStringLiteral("Tomado de tu recibo cobrado: %1 %2 (antes %3)")
                                                   .arg(*value).arg(QString::fromUtf8(name), catalogue));
        names << QString::fromUtf8(name);
    };
    // Taken before any box is rewritten, so the choice between full and prolonged day reads the
    // post's catalogue values.
    const SelectedPosition before = selection_->selectedPosition();
    typeOver(InputField::punbas, points.basicPoints, "punbasicos", "puntos básicos");
    typeOver(InputField::compbas, points.basicComplement, "compbas", "complemento básico");
    // 052 pays the full day or the prolonged day, whichever the post has.
    if (points.fullDayPoints) {
        // Example: proljor "5" with jorcom "0" or empty writes the paper's points into proljor and
        // zeroes jorcom. Any other mix writes into jorcom and zeroes proljor.
        const bool prolonged = before.proljor != "0" && !before.proljor.empty() && (before.jorcom == "0" || before.jorcom.empty());
        typeOver(prolonged ? InputField::proljor : InputField::jorcom, points.fullDayPoints,
                 prolonged ? "proljor" : "jorcom", prolonged ? "prolongación de jornada" : "jornada completa");
        if (QLineEdit* other = selection_->box(prolonged ? InputField::jorcom : InputField::proljor))
            other->setText(QStringLiteral("0"));
    }
    typeOver(InputField::tardif, points.differentiatedTaskPoints, "tardif", "tarea diferenciada");
    // The snapshot is taken after typing; updateComparison credits the paper only while the
    // receipt's post equals it.
    paperPosition_ = selection_->selectedPosition();
    paperBoxes_ = boxes;
    paperNames_ = names;
    calculate();
}

void Application::updateComparison() {
    // Whether the receipt's post values came from the paper.
    const bool fromPaper = paperPosition_ && receiptInput_.cargo && receiptPosition_ == *paperPosition_;
    // Once a receipt is computed with another post, the snapshot is dropped, so a later run back
    // on the same values is not credited to the paper.
    if (!fromPaper) paperPosition_.reset();
    if (receipt_) receipt_->setValuesFromPaidReceipt(fromPaper ? paperBoxes_ : QHash<QString, QString>());
    if (comparison_) comparison_->setPointsFromPaper(fromPaper ? paperNames_ : QStringList());
    // The paper marks are set even when no comparison window exists; the receipts are passed only
    // to an existing window once a receipt has been computed.
    if (!comparison_ || !receiptComputed_) return;
    QStringList changes;
    if (previousReceipt_) {
        const texts::EnteredData before{previousInput_, previousPosition_};
        const texts::EnteredData after{receiptInput_, receiptPosition_};
        // Changes are listed only when there is a previous receipt; otherwise the list stays
        // empty.
        for (const std::string& change : texts::inputChanges(before, after)) changes << qs(change);
    }
    comparison_->setReceipts(receiptValues_, previousReceipt_, changes);
}

void Application::watchInputs(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &Application::checkReceiptMatchesInputs);
    // Plain buttons are skipped; only checkable ones hold an entered value.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable()) connect(button, &QAbstractButton::toggled, this, &Application::checkReceiptMatchesInputs);
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        // Both signals are connected, so a pick from the list and text typed into an editable
        // combo are each caught.
        connect(combo, &QComboBox::currentIndexChanged, this, &Application::checkReceiptMatchesInputs);
        connect(combo, &QComboBox::editTextChanged, this, &Application::checkReceiptMatchesInputs);
    }
}

void Application::checkReceiptMatchesInputs() {
    // A hidden receipt window shows nothing until a calculation that
    // succeeds, which makes its receipt current again.
    if (!receipt_ || !receiptComputed_ || ended_ || receipt_->isHidden()) return;
    const PayInput input = entry_->payInput();
    // The post counts only where the run reads it.
    bool matches = input == receiptInput_;
    if (matches && input.cargo)
        matches = (selection_ ? selection_->selectedPosition() : SelectedPosition{}) == receiptPosition_;
    receipt_->setOutdated(!matches);
}

void Application::showInvalidEntry(const QString& message, QLineEdit* box) {
    if (!invalidEntry_) {
        // Built once and reused. Aceptar is both the default and the escape button, so Enter and
        // Esc each close it. It is non-modal, so the box behind it can still be edited.
        invalidEntry_ = std::make_unique<QMessageBox>();
        invalidEntry_->setObjectName(QStringLiteral("datoInvalido"));
        invalidEntry_->setWindowTitle(QString::fromUtf8("Dato no válido"));
        invalidEntry_->setIcon(QMessageBox::Warning);
        QPushButton* aceptar = invalidEntry_->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        aceptar->setObjectName(QStringLiteral("Aceptar"));
        invalidEntry_->setDefaultButton(aceptar);
        invalidEntry_->setEscapeButton(aceptar);
        invalidEntry_->setWindowModality(Qt::NonModal);
        invalidEntry_->setModal(false);
    }
    // The box to correct takes the focus in its window, the selection
    // dialog shown again when the box is one of its own; the message goes on
    // top, beside the box.
    const bool inDialog = box && selection_ && box->window() == selection_.get();
    if (inDialog && !selection_->isVisible()) showWindow(selection_.get());
    const bool reachable = box && box->isVisible();
    if (reachable) {
        // The box's window comes up before the message, so the message ends on top.
        showWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        if (inDialog) box->selectAll();
    }
    invalidEntry_->setText(message);
    showWindow(invalidEntry_.get());
    // Placed after being shown, so that the frame size placeAwayFrom reads is the one of the shown
    // message.
    if (reachable) placeAwayFrom(invalidEntry_.get(), box);
}

void Application::positionConfirmed() {
    // Ending the program closes the dialog too; that is no confirmation.
    if (ended_) return;
    SelectionDialog* dialog = selectionDialog();

    // The receipt window comes into being, hidden; its header stays the
    // shown receipt's until the next calculation writes it.
    receiptWindow();

    PostSummary post;
    post.cargoselect = dialog->text("cargox");
    post.codcarval = dialog->text("codcargo");
    post.puncarval = dialog->text("punbas");
    post.punproljorval = dialog->text("proljor");
    post.punjorcomval = dialog->text("jorcom");
    post.puntardifval = dialog->text("tardif");
    post.puncompbasval = dialog->text("compbas");
    entry_->showPostSummary(post);

    const std::string code = post.codcarval.toStdString();
    const Read<double> value = readDouble(code, localeDecimalSeparator());
    // An empty code, or one that reads as zero (for example "0" or "0,0" under a decimal comma),
    // leaves no cargo selected. A code that does not read as a number keeps it.
    if (code.empty() || (value && value.value == 0)) entry_->deselectCargo();
    entry_->postConfirmed(post);

    showWindow(entry_.get());
    dialog->hide();
}

void Application::returnedFromReceipt() {
    if (ended_) return;
    entry_->returnFromReceipt();
}

void Application::endProgram() {
    if (ended_) return;
    // Set before anything closes, so the signals that closing windows emit reach handlers that now
    // return at once.
    ended_ = true;
    QApplication::closeAllWindows();
    // Every top-level widget is also hidden, which covers any window that stayed open after
    // closeAllWindows.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    emit programEnded();
    QCoreApplication::quit();
}

}  // namespace sueldara::ui
