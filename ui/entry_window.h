#pragma once
// The data-entry window "ingreso": the teacher's data, the category, the
// seniority bracket and the deductions. Its controls are the PayInput of the
// engine; it shows, hides and resets controls and keeps the seniority percent.

#include <QWidget>

#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/pay_input.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sueldara::ui {

class OptionGroup;
class ValueLabel;

// The post as "Listo" of the selection dialog copies it into the summary.
struct PostSummary {
    QString cargoselect;    // name
    QString codcarval;      // code
    QString puncarval;      // basic points
    QString punproljorval;  // prolonged-day points
    QString punjorcomval;   // full-day points
    QString puntardifval;   // differentiated-task points
    QString puncompbasval;  // basic complement
};

class EntryWindow : public QWidget {
    Q_OBJECT

public:
    explicit EntryWindow(QWidget* parent = nullptr);
    ~EntryWindow() override;

    // The window's controls as the calculation reads them.
    PayInput payInput() const;

    // The text box of a numeric field of this window, or nullptr.
    QLineEdit* box(InputField field) const;

    // Operations other windows perform on this one; none runs the options'
    // own operations.
    void showPostSummary(const PostSummary& post);  // "Listo"
    void deselectCargo();                           // "Listo" with no code, "Salir sin datos"
    void returnFromReceipt();                       // "Volver": this window's part
    // After "Listo" has copied the post (and deselected "Cargo" when there is
    // none): the focus goes to the category group, which says the post.
    void postConfirmed(const PostSummary& post);

signals:
    void cargoChosen();        // show the selection dialog
    void hoursModeChosen();    // hide the selection dialog
    void calcularClicked();
    void salirClicked();       // also closing the window through its frame

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Every control the window's operations use, by its name.
    struct Controls {
        QLineEdit* docente = nullptr;
        OptionGroup* category = nullptr;  // cargo, horasmedio, horassup
        // Hours inputs.
        QLabel* Label3 = nullptr;
        QLabel* Label4 = nullptr;
        QLabel* Label2 = nullptr;
        QLabel* Label7 = nullptr;
        QLabel* Label6 = nullptr;
        QLineEdit* numerohorasmed = nullptr;
        QLineEdit* numerohorassup = nullptr;
        QLineEdit* numhorascod06 = nullptr;
        QLineEdit* numhorasincen = nullptr;
        QLineEdit* numhorascod113 = nullptr;
        // Post summary: the name, the six captions and the six values.
        ValueLabel* cargoselect = nullptr;
        ValueLabel* codcarval = nullptr;
        ValueLabel* puncarval = nullptr;
        ValueLabel* puncompbasval = nullptr;
        ValueLabel* punproljorval = nullptr;
        ValueLabel* punjorcomval = nullptr;
        ValueLabel* puntardifval = nullptr;
        std::vector<QLabel*> postSummary;  // all thirteen
        // Incentive, transport, zone, absences.
        QPushButton* opincentivo = nullptr;
        QLineEdit* Text1 = nullptr;
        QPushButton* transporte = nullptr;
        QLineEdit* cantkm = nullptr;
        QLabel* mensajekm = nullptr;
        QComboBox* zona = nullptr;
        QPushButton* inasist = nullptr;
        QLineEdit* dinasist = nullptr;
        // Family.
        QCheckBox* hijos = nullptr;
        QLineEdit* cantidadhijos = nullptr;
        QCheckBox* hijosdisc = nullptr;
        QLineEdit* cantidadhijosdisc = nullptr;
        QCheckBox* conyuge = nullptr;
        // Deductions.
        QPushButton* Iosper = nullptr;
        QPushButton* Osplad = nullptr;
        QPushButton* ZELAN = nullptr;
        QPushButton* APORTEJUB = nullptr;
        QPushButton* cajacomp = nullptr;
        QPushButton* Ley4035 = nullptr;
        QPushButton* Seguro3011 = nullptr;
        // Seniority.
        OptionGroup* seniority = nullptr;  // Option1 to Option12
        QLineEdit* porcantig = nullptr;
        // Buttons.
        QPushButton* Command1 = nullptr;  // "Calcular"
        QPushButton* Command2 = nullptr;  // "Salir"
    };

    void buildHeader();
    void buildCategory();
    void buildHoursInputs();
    void buildPostSummary();
    void buildIncentiveTransportZoneAbsences();
    void buildFamily();
    void buildDeductions();
    void buildSeniority();
    void buildButtonsAndPictures();
    void buildTabOrder();

    QLineEdit* makeBox(QWidget* parent, const char* name, const QString& text, const QString& tooltip);
    template <typename W>
    W* tab(W* widget, int index) {
        tabs_.emplace_back(index, widget);
        return widget;
    }
    void setPostSummaryShown(bool shown);
    void setHoursInputsShown(bool medio, bool superior, bool extra);

    void categoryChosen(int index);
    // Puts the focus on the category group with news on "Cargo".
    void focusCategory(const QString& news);
    void seniorityChosen(int index);

    Controls c_;
    int porcentajeantig_ = 0;
    std::vector<std::pair<int, QWidget*>> tabs_;  // tab index, control
};

}  // namespace sueldara::ui
