#pragma once
// The program's windows and the calculation's data. The entry window exists
// from the start; the selection dialog, the error dialog, the receipt window
// and the invalid-entry message are created on first use and afterwards only
// shown and hidden. No window has an owner and none is modal.

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "calc/paid_points.h"
#include "calc/pay_input.h"
#include "calc/receipt.h"
#include "ui/receipt_sheet.h"

class QLineEdit;
class QMessageBox;

namespace sueldara::ui {

class ComparisonWindow;
class EntryWindow;
class ErrorDialog;
class ReceiptWindow;
class SelectionDialog;

// Loads Qt's own translations of its standard dialogs and menus ("Sí",
// "Cancelar", "Copiar") for the locale's language, trying its variants from
// the most specific (es_AR, then es). Needs a QApplication. False, with the
// dialogs left in English, when no translation of that language is installed.
bool installQtTranslations(const QLocale& locale);

// Qt's own dialogs and menus in Spanish whatever the system's locale (a
// C.UTF-8 session included): the locale's own Spanish when it is a Spanish
// one, Argentina's otherwise. False when Qt's Spanish is not installed.
bool installSpanishQtTranslations();

// The hint an invalid entry's message ends with when the text is a number
// written with the other decimal separator than the locale's, or a whole
// number grouped in thousands with it ("1.000": no separator of thousands is
// written); empty otherwise.
QString separatorHint(const QString& text, char decimalSeparator);

class Application : public QObject {
    Q_OBJECT

public:
    Application();
    ~Application() override;

    // Shows the entry window, as the program does at start.
    void start();

    EntryWindow* entryWindow() const { return entry_.get(); }
    SelectionDialog* selectionDialog();  // created on first use
    ErrorDialog* errorDialog();
    ReceiptWindow* receiptWindow();
    // "Comparación con lo cobrado", created when first asked for.
    ComparisonWindow* comparisonWindow();
    ComparisonWindow* existingComparisonWindow() const { return comparison_.get(); }

    // nullptr until first used.
    SelectionDialog* existingSelectionDialog() const { return selection_.get(); }
    ErrorDialog* existingErrorDialog() const { return error_.get(); }
    ReceiptWindow* existingReceiptWindow() const { return receipt_.get(); }
    QMessageBox* existingInvalidEntryMessage() const { return invalidEntry_.get(); }

    const ReceiptSheet& sheet() const { return sheet_; }
    // The last completed receipt as values, each line with how it was computed.
    const Receipt& receipt() const { return receiptValues_; }

    // "Calcular".
    void calculate();
    // "Salir": every window closes and the event loop ends.
    void endProgram();
    bool hasEnded() const { return ended_; }

signals:
    void programEnded();

private:
    void positionConfirmed();  // "Listo"
    void returnedFromReceipt();  // "Volver"
    void showInvalidEntry(const QString& message, QLineEdit* box);
    // Any change of an entered value: the receipt window says whether its
    // receipt still is the one of the data as they stand.
    void watchInputs(QWidget* window);
    void checkReceiptMatchesInputs();

    // The last receipt and the receipt window's sheet of it outlive every window.
    ReceiptSheet sheet_;
    Receipt receiptValues_;
    bool ended_ = false;
    // The data the shown receipt was computed from.
    bool receiptComputed_ = false;
    PayInput receiptInput_;
    SelectedPosition receiptPosition_;
    // The receipt computed before the last one, and its data: the what-if.
    std::optional<Receipt> previousReceipt_;
    PayInput previousInput_;
    SelectedPosition previousPosition_;
    void updateComparison();
    // "Calcular con los puntos del recibo": the paper's points typed over the
    // post's in the selection dialog, and the receipt computed again.
    void calculateWithPaidPoints(const ImpliedPoints& points);
    // The post as it stood after the paper's points were typed over it; a
    // calculation with another post's values no longer says they came from
    // the paper.
    std::optional<SelectedPosition> paperPosition_;
    QHash<QString, QString> paperBoxes_;
    QStringList paperNames_;

    std::unique_ptr<EntryWindow> entry_;
    std::unique_ptr<SelectionDialog> selection_;
    std::unique_ptr<ErrorDialog> error_;
    std::unique_ptr<ReceiptWindow> receipt_;
    std::unique_ptr<QMessageBox> invalidEntry_;
    std::unique_ptr<ComparisonWindow> comparison_;
};

}  // namespace sueldara::ui
