#pragma once
// The position selection dialog "advertencia": the post by code or by name,
// its five point values, "Listo" and "Salir sin datos". Non-modal.

#include <QDialog>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/pay_input.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sueldara::ui {

class ClickableLineEdit;

class SelectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit SelectionDialog(QWidget* parent = nullptr);

    // The post as the calculation reads it.
    SelectedPosition selectedPosition() const;

    // The current rows of the code list and of the basic-points list.
    std::optional<std::size_t> codeRow() const { return codeRow_; }
    std::optional<std::size_t> pointsRow() const { return pointsRow_; }

    // The value box of a numeric field of this dialog, or nullptr.
    QLineEdit* box(InputField field) const;

    QString text(const char* control) const;  // a text box's or the name box's text

signals:
    // "Listo": the receipt window, the entry window and the hiding are the
    // application's part, done in the order of the operation.
    void listoClicked();
    // "Salir sin datos", after the dialog has emptied itself and hidden.
    void leftWithoutData();

protected:
    void reject() override;                     // Esc: the dialog has no cancel button
    void keyPressEvent(QKeyEvent* event) override;  // Enter: the focused button, else "Listo"
    void showEvent(QShowEvent* event) override;    // the keyboard starts in the code box
    void closeEvent(QCloseEvent* event) override;  // the frame: "Listo" when it can, else "Salir sin datos"

private:
    // Every control the dialog's operations use, by its name.
    struct Controls {
        QLabel* Label1 = nullptr;  // "Código del cargo", the code box's caption
        ClickableLineEdit* codcargo = nullptr;
        QLineEdit* punbas = nullptr;
        QLineEdit* compbas = nullptr;
        QLineEdit* proljor = nullptr;
        QLineEdit* jorcom = nullptr;
        QLineEdit* tardif = nullptr;
        QComboBox* cargox = nullptr;
        QPushButton* Command1 = nullptr;  // "Listo"
        QPushButton* Command2 = nullptr;  // "Salir sin datos"
        // The four boxes after punbas, in the order a lookup fills them.
        std::array<QLineEdit*, 4> pointBoxes() const { return {proljor, jorcom, tardif, compbas}; }
    };

    void buildCaptions();
    void buildValueBoxes();
    void buildNameBox();
    void buildButtonsAndPicture();
    void connectOperations();

    void codeChanged(const QString& code);
    void nameChosen(int row);
    void salirSinDatos();
    // Tells assistive technology which post the code found, on the code and
    // name boxes: its name and its points, or that no post has that code.
    void announcePost(const std::optional<SelectedPosition>& post);

    std::vector<std::pair<int, QWidget*>> tabs_;
    Controls c_;
    std::optional<std::size_t> codeRow_;    // the code list's current row
    std::optional<std::size_t> pointsRow_;  // the basic-points list's current row
};

}  // namespace sueldara::ui
