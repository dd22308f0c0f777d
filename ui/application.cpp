#include "application.h"

#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTime>
#include <QTranslator>

#include <algorithm>

#include "calculation.h"
#include "controls.h"
#include "accessibility.h"
#include "entry_window.h"
#include "error_dialog.h"
#include "number_input.h"
#include "program_icon.h"
#include "receipt_window.h"
#include "selection_dialog.h"
#include "services.h"

namespace sueldara::ui {

namespace {

char localeDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

std::string localeDateTime() {
    const QLocale locale = QLocale::system();
    return (locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(QTime::currentTime(), QLocale::LongFormat))
        .toStdString();
}

// Places the message beside the box it names, never over it: below, above,
// right or left of the box, the first that fits on the box's screen.
void placeAwayFrom(QWidget* message, const QWidget* box) {
    const QRect target(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QScreen* screen = box->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = message->frameGeometry().size();
    constexpr int gap = 12;
    auto clampX = [&](int x) { return room.isValid() ? std::clamp(x, room.left(), std::max(room.left(), room.right() - size.width() + 1)) : x; };
    auto clampY = [&](int y) { return room.isValid() ? std::clamp(y, room.top(), std::max(room.top(), room.bottom() - size.height() + 1)) : y; };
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
    message->move(candidates[0]);  // off the screen's edge rather than over the box
}

}  // namespace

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

QString separatorHint(const QString& text, char decimalSeparator) {
    const char other = decimalSeparator == ',' ? '.' : ',';
    const std::string typed = text.toStdString();
    if (typed.find(other) == std::string::npos || !readDouble(typed, other).ok) return {};
    return decimalSeparator == ',' ? QStringLiteral("Use la coma decimal, por ejemplo 12,5")
                                   : QStringLiteral("Use el punto decimal, por ejemplo 12.5");
}

Application::Application() {
    // The windows' colours are palette colours; Fusion draws them on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    installAccessibility();
    installProgramIcon();

    entry_ = std::make_unique<EntryWindow>();
    connect(entry_.get(), &EntryWindow::cargoChosen, this, [this] { showWindow(selectionDialog()); });
    connect(entry_.get(), &EntryWindow::hoursModeChosen, this, [this] { selectionDialog()->hide(); });
    connect(entry_.get(), &EntryWindow::calcularClicked, this, &Application::calculate);
    connect(entry_.get(), &EntryWindow::salirClicked, this, &Application::endProgram);
}

Application::~Application() = default;

void Application::start() { showWindow(entry_.get()); }

SelectionDialog* Application::selectionDialog() {
    if (!selection_) {
        selection_ = std::make_unique<SelectionDialog>();
        connect(selection_.get(), &SelectionDialog::listoClicked, this, &Application::positionConfirmed);
        connect(selection_.get(), &SelectionDialog::leftWithoutData, this, [this] {
            if (!ended_) entry_->deselectCargo();
        });
    }
    return selection_.get();
}

ErrorDialog* Application::errorDialog() {
    if (!error_) error_ = std::make_unique<ErrorDialog>();
    return error_.get();
}

ReceiptWindow* Application::receiptWindow() {
    if (!receipt_) {
        receipt_ = std::make_unique<ReceiptWindow>(sheet_, receiptValues_);
        connect(receipt_.get(), &ReceiptWindow::volverRequested, this, &Application::returnedFromReceipt);
        connect(receipt_.get(), &ReceiptWindow::salirRequested, this, &Application::endProgram);
    }
    return receipt_.get();
}

void Application::calculate() {
    const PayInput input = entry_->payInput();
    const SelectedPosition position = selection_ ? selection_->selectedPosition() : SelectedPosition{};
    Calculation calculation = runCalculation(input, position, localeDecimalSeparator(), localeDateTime());
    const RunResult result = calculation.result;
    if (result.status == RunStatus::done) {
        // Only a completed run replaces the receipt; otherwise it stays as it was.
        receiptValues_ = std::move(calculation.receipt);
        fillSheet(receiptValues_, sheet_);
        state_ = std::move(calculation.state);
    }
    switch (result.status) {
    case RunStatus::noCategory:
        showWindow(errorDialog());
        break;
    case RunStatus::invalidEntry: {
        QLineEdit* box = entry_->box(result.field);
        if (!box && selection_) box = selection_->box(result.field);
        QString message = qs(invalidEntryMessage(result.field, result.error));
        if (box && result.error == NumberError::typeMismatch) {
            const QString hint = separatorHint(box->text(), localeDecimalSeparator());
            if (!hint.isEmpty()) message += QStringLiteral("\n\n") + hint;
        }
        showInvalidEntry(message, box);
        break;
    }
    case RunStatus::done:
        receiptWindow()->presentReceipt();
        break;
    }
}

void Application::showInvalidEntry(const QString& message, QLineEdit* box) {
    if (!invalidEntry_) {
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
        // A box of the hidden selection dialog cannot be reached from the
        // entry window; this button opens the dialog with the box focused.
        QPushButton* abrir =
            invalidEntry_->addButton(QString::fromUtf8("Abrir la selección de cargo"), QMessageBox::ActionRole);
        abrir->setObjectName(QStringLiteral("abrirSeleccion"));
        connect(abrir, &QAbstractButton::clicked, this, [this] {
            QLineEdit* target = invalidBox_;
            if (!target || !selection_ || ended_) return;
            showWindow(selection_.get());
            target->setFocus(Qt::OtherFocusReason);
            target->selectAll();
        });
    }
    invalidBox_ = box;
    const bool inHiddenDialog = box && selection_ && box->window() == selection_.get() && !selection_->isVisible();
    invalidEntry_->findChild<QPushButton*>(QStringLiteral("abrirSeleccion"))->setVisible(inHiddenDialog);
    // The box to correct takes the focus in its window; the message goes on
    // top, beside the box.
    const bool reachable = box && box->isVisible();
    if (reachable) {
        showWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
    }
    invalidEntry_->setText(message);
    showWindow(invalidEntry_.get());
    if (reachable) placeAwayFrom(invalidEntry_.get(), box);
}

void Application::positionConfirmed() {
    // Ending the program closes the dialog too; that is no confirmation.
    if (ended_) return;
    SelectionDialog* dialog = selectionDialog();

    ReceiptWindow* receipt = receiptWindow();
    sheet_.numcargo = dialog->text("codcargo").toStdString();
    sheet_.punbasicos = dialog->text("punbas").toStdString();
    sheet_.proljor = dialog->text("proljor").toStdString();
    sheet_.jorcom = dialog->text("jorcom").toStdString();
    sheet_.tardif = dialog->text("tardif").toStdString();
    sheet_.compbas = dialog->text("compbas").toStdString();
    receipt->refreshFromSheet();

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
    if (code.empty() || (value && value.value == 0)) entry_->deselectCargo();

    showWindow(entry_.get());
    dialog->hide();
}

void Application::returnedFromReceipt() {
    if (ended_) return;
    entry_->returnFromReceipt();
}

void Application::endProgram() {
    if (ended_) return;
    ended_ = true;
    QApplication::closeAllWindows();
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    emit programEnded();
    QCoreApplication::quit();
}

}  // namespace sueldara::ui
