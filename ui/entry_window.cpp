/*
 * Builds the fixed-size data-entry window and hands its contents to the rest of the program. Each
 * build step creates its controls, stores them in c_ and passes each one to tab with its tab
 * position; buildTabOrder runs last because it uses the option groups built before it. The two
 * OptionGroup signals lead to categoryChosen and seniorityChosen, which show or hide the hour
 * boxes and store the seniority percent. payInput reads every control into a PayInput, while
 * showPostSummary, postConfirmed and returnFromReceipt let callers update the window and move the
 * focus.
 */
#include "ui/entry_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "calc/seniority.h"
#include "ui/services.h"
#include "texts/messages.h"

namespace sueldara::ui {

namespace {


// Screen top and tab position of each seniority option button; entry i goes with bracket i + 1 of
// kSeniorityBrackets.
struct SeniorityOption {
    int top;
    int tab;
};
// Option1 to Option12; captions and percents come from the bracket table.
const SeniorityOption kSeniorityOptions[12] = {
    {240, 2},   {480, 3},   {720, 4},   {960, 5},   {1200, 6},  {1440, 7},
    {1680, 8},  {1920, 9},  {2160, 10}, {2400, 11}, {2645, 12}, {2880, 33},
};

// Converts the box text with QString::toStdString, which gives UTF-8.
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setAccessibleName(caption);
    frame->setFlat(false);
    return frame;
}

// Entry text boxes: blue text on pale green, 9 pt bold.
void styleEntryBox(QLineEdit* box, double pointSize = 9) {
    setColours(box, rgb("#0000C0"), rgb("#C0FFC0"));
    box->setFont(arialFont(pointSize, true));
}

}  // namespace

EntryWindow::EntryWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ingreso"));
    setWindowTitle(u8("Ingreso de datos"));
    setFixedSize(twips(11880), twips(8490));
    setFont(arialFont(8.25));
    setBackground(this, rgb("#C04000"));

    buildHeader();
    buildCategory();
    buildHoursInputs();
    buildPostSummary();
    buildIncentiveTransportZoneAbsences();
    buildFamily();
    buildDeductions();
    buildSeniority();
    buildButtonsAndPictures();
    buildTabOrder();

    // Walks every InputField value up to cantidadhijosdisc and finds its box by object name; a
    // field whose name matches no line edit gives nullptr and is skipped.
    for (int f = 0; f <= static_cast<int>(InputField::cantidadhijosdisc); ++f)
        if (QLineEdit* number = box(static_cast<InputField>(f))) selectAllOnKeyboardFocus(number);
}

EntryWindow::~EntryWindow() = default;

// An empty tooltip leaves the box with none.
QLineEdit* EntryWindow::makeBox(QWidget* parent, const char* name, const QString& text, const QString& tooltip) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (!tooltip.isEmpty()) box->setToolTip(tooltip);
    return box;
}

void EntryWindow::buildHeader() {
    QLabel* label5 = makeLabel(this, "Label5", u8("Apellido y nombre:"), Qt::AlignCenter);
    placeTwips(label5, 420, 120, 2325, 360);
    setColours(label5, rgb("#0000C0"), rgb("#C0FFC0"));
    label5->setFont(arialFont(9.75, true));

    // tab hands back the widget it was given, so one line both stores the box in c_ and registers
    // it at tab position 0.
    QLineEdit* docente = c_.docente = tab(makeBox(this, "docente", QString(), QString()), 0);
    placeTwips(docente, 2760, 120, 3945, 345);
    setColours(docente, rgb("#000080"), rgb("#C0FFC0"));
    docente->setFont(sansSerifFont(9.75));
    docente->setAccessibleName(u8("Apellido y nombre"));
    // The buddy ties the label to the box, so the label's focus and accessibility go to the name
    // field.
    label5->setBuddy(docente);

    // The two title labels differ only in name, text and top, so they share the placement and
    // style below.
    const struct {
        const char* name;
        const char* text;
        int top;
    } titles[] = {{"Label9", "Sueldara", 120}, {"Label10", "Desde Octubre de 2.008", 600}};
    for (const auto& t : titles) {
        QLabel* label = makeLabel(this, t.name, u8(t.text), Qt::AlignCenter);
        placeTwips(label, 6960, t.top, 4785, 405);
        setColours(label, rgb("#0000FF"), rgb("#FFFFFF"));
        label->setFont(arialFont(12, true));
    }
}

void EntryWindow::buildCategory() {
    QGroupBox* frame = tab(makeFrame(this, "Frame2", u8("Categoría")), 37);
    placeTwips(frame, 135, 675, 6570, 735);
    setColours(frame, rgb("#0000FF"), rgb("#00FF00"));
    frame->setFont(sansSerifFont(8.25));

    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
        int left, width, tab;
    } options[] = {
        {"cargo", "Cargo", "Seleccione para evaluar un cargo", 120, 1575, 38},
        {"horasmedio", "Hs. N. Medio", "Seleccione para evaluar horas de nivel medio", 1920, 2055, 39},
        {"horassup", "Hs. N. Superior", "Seleccione para evaluar horas de nivel superior", 4440, 1935, 40},
    };
    // The group is parented to the window. Options are added in table order, so optionChosen's
    // index is 0 for Cargo, 1 for Hs. N. Medio and 2 for Hs. N. Superior; categoryChosen and
    // payInput depend on that order.
    c_.category = new OptionGroup(this);
    for (const auto& o : options) {
        QPushButton* button = tab(makeOptionButton(frame, o.name, u8(o.caption)), o.tab);
        placeTwips(button, o.left, 240, o.width, 375);
        button->setToolTip(u8(o.tooltip));
        setColours(button, rgb("#0000FF"), rgb("#FF8000"));
        button->setFont(arialFont(9.75, true));
        c_.category->add(button);
    }
    connect(c_.category, &OptionGroup::optionChosen, this, &EntryWindow::categoryChosen);
}

void EntryWindow::buildHoursInputs() {
    const QString hoursTip = u8("Ingrese la cantidad de horas");

    // The labels must be built and stored before the boxes loop below reads them back through c_
    // for accessible names and buddies.
    const struct {
        const char* name;
        const char* text;
        int left, top, width, height, tab;
        bool strong;  // Label3 and Label4 stand out on bright green
        // A pointer to a Controls member lets one table row both place the label and say which
        // field of c_ keeps it.
        QLabel* Controls::*control;
    } labels[] = {
        {"Label3", "Número de horas N. Medio", 2265, 1515, 1515, 480, 27, true, &Controls::Label3},
        {"Label4", "Número de horas N. Superior", 4680, 1515, 1515, 480, 28, true, &Controls::Label4},
        {"Label2", "Número de horas con código 06", 2040, 2520, 2745, 255, 51, false, &Controls::Label2},
        {"Label7", "Número de horas con incentivo", 2040, 2880, 2775, 255, 53, false, &Controls::Label7},
        {"Label6", "Número de horas con código 113", 2040, 3240, 2745, 255, 52, false, &Controls::Label6},
    };
    for (const auto& l : labels) {
        QLabel* label = c_.*l.control = makeLabel(this, l.name, u8(l.text), Qt::AlignHCenter | Qt::AlignTop);
        placeTwips(label, l.left, l.top, l.width, l.height);
        if (l.strong) {
            setColours(label, rgb("#0000C0"), rgb("#00FF00"));
            label->setFont(arialFont(8.25, true));
        } else {
            setColours(label, rgb("#0000C0"), rgb("#C0FFC0"));
            label->setFont(sansSerifFont(8.25));
        }
        // The height is fitted before hiding; the labels stay hidden until categoryChosen shows
        // them.
        fitHeightToText(label);
        label->hide();
    }

    const struct {
        const char* name;
        QLabel* Controls::*label;  // the caption beside or over the box
        int left, top, width, height, tab;
        QLineEdit* Controls::*control;
    } boxes[] = {
        {"numerohorasmed", &Controls::Label3, 2520, 2115, 855, 330, 22, &Controls::numerohorasmed},
        {"numerohorassup", &Controls::Label4, 4920, 2115, 855, 330, 23, &Controls::numerohorassup},
        {"numhorascod06", &Controls::Label2, 4920, 2520, 855, 285, 24, &Controls::numhorascod06},
        {"numhorasincen", &Controls::Label7, 4920, 2880, 855, 285, 25, &Controls::numhorasincen},
        {"numhorascod113", &Controls::Label6, 4920, 3210, 855, 285, 26, &Controls::numhorascod113},
    };
    for (const auto& b : boxes) {
        // Each hour box starts at "0", the same value categoryChosen writes back when a mode hides
        // it.
        QLineEdit* box = c_.*b.control = tab(makeBox(this, b.name, QStringLiteral("0"), hoursTip), b.tab);
        placeTwips(box, b.left, b.top, b.width, b.height);
        styleEntryBox(box);
        QLabel* label = c_.*b.label;
        // The box takes its label's text as its accessible name, so it has no separate caption of
        // its own.
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        box->hide();
    }
}

void EntryWindow::buildPostSummary() {
    // The starting width is small; showPostSummary resizes this label to its text once a value is
    // set.
    ValueLabel* name = c_.cargoselect = tab(makeValueLabel(this, "cargoselect", Qt::AlignCenter), 41);
    // postSummary collects every widget that setPostSummaryShown toggles: this label plus a
    // caption and a value for each of the six columns, 13 widgets in all.
    c_.postSummary.push_back(name);
    placeTwips(name, 120, 1560, 120, 300);
    setColours(name, rgb("#000080"), rgb("#C0FFFF"));
    name->setFont(arialFont(9.75));
    name->setAccessibleName(u8("Cargo seleccionado"));
    name->setReadsCaptionWithValue(true);
    name->hide();

    const struct {
        const char* caption;
        const char* captionText;
        const char* value;
        int left, width, valueTop, captionTab, valueTab;
        ValueLabel* Controls::*control;
    } columns[] = {
        {"codcartit", "Código del cargo", "codcarval", 120, 1380, 2505, 42, 43, &Controls::codcarval},
        {"puncartit", "Puntaje del cargo", "puncarval", 1560, 1380, 2505, 44, 45, &Controls::puncarval},
        {"puncompbastit", "Comp de Básico", "puncompbasval", 3000, 1380, 2505, 67, 66, &Controls::puncompbasval},
        {"punproljortit", "Puntos prol jorn", "punproljorval", 4440, 1380, 2520, 61, 60, &Controls::punproljorval},
        {"punjorcomtit", "Puntos Jor comp", "punjorcomval", 5880, 1380, 2520, 63, 62, &Controls::punjorcomval},
        {"puntardiftit", "Puntos tarea difer", "puntardifval", 7320, 1425, 2520, 65, 64, &Controls::puntardifval},
    };
    // Caption and value of a column share left and width; only the values are kept in c_ so they
    // can be filled later.
    for (const auto& c : columns) {
        QLabel* caption = tab(makeLabel(this, c.caption, u8(c.captionText), Qt::AlignCenter), c.captionTab);
        placeTwips(caption, c.left, 2040, c.width, 330);
        setColours(caption, rgb("#000080"), rgb("#00FF00"));
        caption->hide();

        ValueLabel* value = c_.*c.control = tab(makeValueLabel(this, c.value, Qt::AlignCenter), c.valueTab);
        c_.postSummary.push_back(caption);
        c_.postSummary.push_back(value);
        placeTwips(value, c.left, c.valueTop, 1380, 330);
        setColours(value, rgb("#0000C0"), rgb("#C0FFC0"));
        value->setFont(arialFont(9.75));
        // The value reads "Código del cargo: 813"; its caption, read with it,
        // is not read again on its own.
        value->setAccessibleName(u8(c.captionText));
        value->setReadsCaptionWithValue(true);
        // The caption is hidden from screen readers because the value already speaks it as its
        // name.
        hideFromAssistiveTechnology(caption);
        value->hide();
    }
}

void EntryWindow::buildIncentiveTransportZoneAbsences() {
    QPushButton* incentivo = c_.opincentivo = tab(makeGraphicalButton(this, "opincentivo", u8("Incentivo"), true), 50);
    placeTwips(incentivo, 105, 3480, 1260, 435);
    incentivo->setToolTip(u8("Deshabilite si no se cobra"));
    setColours(incentivo, rgb("#000080"), rgb("#00FF00"));
    incentivo->setFont(arialFont(9.75, true));
    // Starts ticked, matching Text1's starting "Si". The clicked signal is sent only by user
    // clicks, not by setChecked, so a later setChecked call would leave Text1 unchanged.
    incentivo->setChecked(true);

    QLineEdit* text1 = c_.Text1 = tab(makeBox(this, "Text1", u8("Si"), u8("¿Cuántos Km semanales?")), 70);
    placeTwips(text1, 1440, 3495, 495, 420);
    styleEntryBox(text1);
    text1->setAccessibleName(u8("Incentivo cobrado"));
    // The window is the connection's context, so the lambda is disconnected when the window is
    // destroyed.
    connect(incentivo, &QAbstractButton::clicked, this, [incentivo, text1] {
        text1->setText(incentivo->isChecked() ? u8("Si") : u8("No"));
    });

    QPushButton* transporte = c_.transporte = tab(makeGraphicalButton(this, "transporte", u8("Transporte"), true), 58);
    placeTwips(transporte, 120, 4080, 1575, 375);
    setColours(transporte, rgb("#000080"), rgb("#FF8000"));
    transporte->setFont(arialFont(9, true));

    QLineEdit* cantkm = c_.cantkm = tab(makeBox(this, "cantkm", QStringLiteral("0"), u8("¿Cuántos Km semanales?")), 57);
    placeTwips(cantkm, 1920, 4080, 615, 315);
    styleEntryBox(cantkm);
    cantkm->setAccessibleName(qs(texts::fieldLabel(InputField::cantkm)));
    // The km box and its message start hidden; showBoxWhileTicked below is given both along with
    // the button.
    cantkm->hide();

    QLabel* mensajekm = c_.mensajekm = tab(makeLabel(this, "mensajekm", u8("cantidad de km semanales"), Qt::AlignHCenter | Qt::AlignTop), 59);
    placeTwips(mensajekm, 2760, 4080, 2835, 315);
    setColours(mensajekm, rgb("#0000C0"), rgb("#C0FFC0"));
    mensajekm->setFont(arialFont(9));
    fitHeightToText(mensajekm);
    mensajekm->setBuddy(cantkm);
    mensajekm->hide();

    showBoxWhileTicked(transporte, cantkm, mensajekm);

    auto* zona = c_.zona = tab(new QComboBox(this), 34);
    zona->setObjectName(QStringLiteral("zona"));
    placeTwips(zona, 120, 4560, 2775, 330);
    setColours(zona, rgb("#0000C0"), rgb("#C0FFC0"));
    zona->setFont(arialFont(8.25, true));
    // Items follow kZones in order, so the current index is the zone's position in kZones.
    for (const Zone& z : kZones) zona->addItem(qs(z.entry));
    // The placeholder stands in the edit field until the user picks a zone;
    // only a picked entry is a zone.
    zona->setPlaceholderText(u8("Ubicación Escuela (Zona)"));
    // Index -1 means no item is chosen, and payInput passes that -1 on as the zone.
    zona->setCurrentIndex(-1);
    zona->setAccessibleName(u8("Ubicación Escuela (Zona)"));

    QPushButton* inasist = c_.inasist = tab(makeGraphicalButton(this, "inasist", u8("Inasistencias Just"), true), 48);
    placeTwips(inasist, 120, 6000, 1980, 405);
    inasist->setToolTip(u8("Haga Click si tiene inasistencias"));
    setColours(inasist, rgb("#000080"), rgb("#FF8000"));
    inasist->setFont(arialFont(9, true));

    QLineEdit* dinasist = c_.dinasist = tab(makeBox(this, "dinasist", QStringLiteral("0"), u8("Cantidad de días.")), 47);
    placeTwips(dinasist, 2160, 6000, 495, 360);
    styleEntryBox(dinasist);
    dinasist->setAccessibleName(qs(texts::fieldLabel(InputField::dinasist)));
    dinasist->hide();
    // The days box starts hidden and is handed to showBoxWhileTicked with the button.
    showBoxWhileTicked(inasist, dinasist);
}

void EntryWindow::buildFamily() {
    auto* shape = new QWidget(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    placeTwips(shape, 120, 6480, 2775, 1215);
    setBackground(shape, rgb("#FF8000"));

    const struct {
        const char* check;
        const char* caption;
        const char* box;  // nullptr: no count box
        InputField field;
        int top, checkTab, boxTab;
        QCheckBox* Controls::*checkControl;
        QLineEdit* Controls::*count;
    } rows[] = {
        {"hijos", "Hijos", "cantidadhijos", InputField::cantidadhijos, 6600, 31, 36, &Controls::hijos,
         &Controls::cantidadhijos},
        {"hijosdisc", "Hijos Diferenc", "cantidadhijosdisc", InputField::cantidadhijosdisc, 6960, 55, 56,
         &Controls::hijosdisc, &Controls::cantidadhijosdisc},
        {"conyuge", "Conyuge", nullptr, InputField::cantidadhijos, 7320, 32, 0, &Controls::conyuge, nullptr},
    };
    for (const auto& r : rows) {
        auto* check = tab(new WholeCheckBox(this), r.checkTab);
        check->setText(u8(r.caption));
        c_.*r.checkControl = check;
        check->setObjectName(QString::fromLatin1(r.check));
        check->setAccessibleName(u8(r.caption));
        // The box sits to the right of the caption.
        check->setLayoutDirection(Qt::RightToLeft);
        placeTwips(check, 240, r.top, 1695, 255);
        setColours(check, rgb("#0000C0"), rgb("#C0FFC0"));
        check->setFont(arialFont(8.25, true));
        // Rows with no box name stop here, after the checkbox is set up.
        if (!r.box) continue;

        QLineEdit* box = c_.*r.count = tab(makeBox(this, r.box, QStringLiteral("0"), u8("¿Cuántos Hijos?")), r.boxTab);
        placeTwips(box, 2160, r.top, 495, 285);
        styleEntryBox(box);
        box->setAccessibleName(qs(texts::fieldLabel(r.field)));
        box->hide();
        showBoxWhileTicked(check, box);
    }
}

void EntryWindow::buildDeductions() {
    QGroupBox* frame = tab(makeFrame(this, "Frame3", u8("Descuentos")), 13);
    placeTwips(frame, 3360, 4560, 2175, 3135);
    setColours(frame, rgb("#0000FF"), rgb("#FF8000"));
    frame->setFont(arialFont(9.75));
    const struct {
        const char* name;
        const char* caption;
        int top, tab;
        QPushButton* Controls::*control;
    } deductions[] = {
        {"Iosper", "IOSPER", 240, 14, &Controls::Iosper},
        {"Osplad", "OSPLAD", 600, 15, &Controls::Osplad},
        {"ZELAN", "ZELAN", 960, 16, &Controls::ZELAN},
        {"APORTEJUB", "Aporte jubilatorio", 1320, 17, &Controls::APORTEJUB},
        {"cajacomp", "Caja compensadora", 1680, 18, &Controls::cajacomp},
        {"Ley4035", "Ley 4035", 2040, 19, &Controls::Ley4035},
        {"Seguro3011", "Seguro (3011)", 2400, 20, &Controls::Seguro3011},
    };
    for (const auto& d : deductions) {
        // The buttons are children of the frame, so they are placed relative to it rather than to
        // the window.
        QPushButton* box = c_.*d.control = tab(makeGraphicalButton(frame, d.name, u8(d.caption), true), d.tab);
        placeTwips(box, 120, d.top, 1935, 375);
        setColours(box, rgb("#000080"), rgb("#80FF80"));
        box->setFont(arialFont(9));
    }
}

void EntryWindow::buildSeniority() {
    QGroupBox* frame = tab(makeFrame(this, "Frame1", u8("Antigüedad")), 1);
    placeTwips(frame, 6000, 3960, 2055, 3765);
    setColours(frame, rgb("#0000C0"), rgb("#FF8000"));
    frame->setFont(arialFont(9.75));

    c_.seniority = new OptionGroup(this);
    // There are exactly 12 options; option i shows bracket i + 1, so bracket 0 gets no button and
    // kSeniorityBrackets needs at least 13 entries.
    for (int i = 0; i < 12; ++i) {
        const SeniorityBracket& bracket = kSeniorityBrackets[static_cast<std::size_t>(i + 1)];
        const QByteArray name = "Option" + QByteArray::number(i + 1);
        QPushButton* option = tab(makeOptionButton(frame, name.constData(), qs(bracket.caption)),
                                  kSeniorityOptions[i].tab);
        placeTwips(option, 120, kSeniorityOptions[i].top, 1815, 255);
        option->setToolTip(qs(bracket.percentText));
        setColours(option, rgb("#000080"), rgb("#80FF80"));
        option->setFont(arialFont(8.25));
        c_.seniority->add(option);
    }
    // optionChosen's index is the option's position as added here, 0 to 11.
    connect(c_.seniority, &OptionGroup::optionChosen, this, &EntryWindow::seniorityChosen);

    QLineEdit* porcantig = c_.porcantig = tab(makeBox(frame, "porcantig", u8("0 %"), u8("Porcentaje de Antigüedad")), 30);
    placeTwips(porcantig, 600, 3240, 855, 375);
    styleEntryBox(porcantig, 9.75);
    // Read-only: the box only shows what seniorityChosen writes into it.
    porcantig->setReadOnly(true);
    porcantig->setAccessibleName(u8("Porcentaje de Antigüedad"));
}

void EntryWindow::buildButtonsAndPictures() {
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
        int top, tab;
        QPushButton* Controls::*control;
    } buttons[] = {
        {"Command1", "Calcular", "Genera el recibo", 6600, 21, &Controls::Command1},
        {"Command2", "Salir", "", 7320, 35, &Controls::Command2},
    };
    for (const auto& b : buttons) {
        QPushButton* button = c_.*b.control = tab(makeGraphicalButton(this, b.name, u8(b.caption), false), b.tab);
        placeTwips(button, 9000, b.top, 2535, 375);
        // Salir's tooltip is the empty string, so it gets none.
        if (*b.tooltip) button->setToolTip(u8(b.tooltip));
        setBackground(button, rgb("#FF8000"));
        button->setFont(arialFont(12, true));
    }
    QPushButton* calcular = c_.Command1;
    QPushButton* salir = c_.Command2;
    // Calcular is the default button. Salir, as an auto-default button, takes Enter for itself
    // while it has the focus.
    calcular->setDefault(true);
    salir->setAutoDefault(true);  // Enter on "Salir" presses "Salir"
    connect(calcular, &QAbstractButton::clicked, this, &EntryWindow::calcularClicked);
    connect(salir, &QAbstractButton::clicked, this, &EntryWindow::salirClicked);

    // The two drawings take tab positions like the other controls and carry spoken names.
    auto* picture1 = tab(new Drawing(this, "Picture1", Drawing::Kind::calculator), 49);
    placeTwips(picture1, 9000, 2040, 2775, 2580);
    picture1->setAccessibleName(u8("Dibujo de una calculadora y un recibo"));
    auto* picture2 = tab(new Drawing(this, "Picture2", Drawing::Kind::banner), 71);
    placeTwips(picture2, 8160, 4800, 3630, 1455);
    picture2->setAccessibleName(u8("Sueldara, haberes docentes"));

    const struct {
        const char* name;
        const char* text;
        const char* tooltip;
        int left, width, tab;
    } credits[] = {
        {"Label1", "Sueldara, cálculo de haberes", "Programa libre para calcular recibos de haberes docentes", 5160, 2715, 46},
        {"Label8", "ZELAN Seccional Corvale", "Seccional del gremio docente", 8280, 3255, 54},
    };
    for (const auto& c : credits) {
        QLabel* label = tab(makeLabel(this, c.name, u8(c.text), Qt::AlignCenter), c.tab);
        placeTwips(label, c.left, 7920, c.width, 345);
        label->setToolTip(u8(c.tooltip));
        setColours(label, rgb("#FFFFFF"), rgb("#000080"));
        label->setFont(sansSerifFont(9.75, true));
    }
}

void EntryWindow::buildTabOrder() {
    // In the table, the twelfth option has tab value 33, apart from the others' 2 to 12, so the
    // explicit link from button 10 to button 11 below keeps it next in line. This runs before
    // makeOneTabStop, which then folds each group into one stop.
    applyTabOrder(tabs_);
    // Each option group is one stop, reached where its first option stands;
    // the last bracket follows the others within it.
    QWidget::setTabOrder(c_.seniority->button(10), c_.seniority->button(11));
    c_.category->makeOneTabStop();
    c_.seniority->makeOneTabStop();
}

void EntryWindow::setPostSummaryShown(bool shown) {
    // Applies to all 13 summary widgets, captions and values alike.
    for (QLabel* label : c_.postSummary) label->setVisible(shown);
}

void EntryWindow::categoryChosen(int index) {
    Controls& c = c_;
    // Any category choice drops the news that focusCategory put on Cargo.
    c.category->button(0)->setAccessibleDescription(QString());
    // The three extra hour labels and their boxes are shown for both hour modes and hidden for
    // Cargo.
    const std::array<QWidget*, 6> extraHours{c.Label2, c.Label7, c.Label6, c.numhorascod06, c.numhorasincen,
                                             c.numhorascod113};
    switch (index) {
    case 0:  // "Cargo"
        // The signal is sent before the hour widgets are hidden and reset.
        emit cargoChosen();
        c.numerohorasmed->hide();
        c.Label3->hide();
        for (QWidget* w : extraHours) w->hide();
        c.numerohorassup->hide();
        c.Label4->hide();
        // All five hour boxes go back to "0", so payInput carries no hours left over from an
        // earlier hour mode.
        for (QLineEdit* box : {c.numhorascod06, c.numhorasincen, c.numhorascod113, c.numerohorasmed, c.numerohorassup})
            box->setText(QStringLiteral("0"));
        break;
    case 1:  // "Hs. N. Medio"
        c.numerohorasmed->show();
        c.Label3->show();
        for (QWidget* w : extraHours) w->show();
        emit hoursModeChosen();
        // The post summary belongs to Cargo only; it is shown again through showPostSummary.
        setPostSummaryShown(false);
        c.numerohorassup->hide();
        c.Label4->hide();
        // Only the hidden Superior box is reset; the extra hour boxes keep their values when
        // switching between Medio and Superior.
        c.numerohorassup->setText(QStringLiteral("0"));
        break;
    case 2:  // "Hs. N. Superior"
        c.numerohorassup->show();
        c.Label4->show();
        for (QWidget* w : extraHours) w->show();
        emit hoursModeChosen();
        // The same as Medio with the roles swapped: the hidden Medio box is cleared to "0".
        c.numerohorasmed->setText(QStringLiteral("0"));
        c.numerohorasmed->hide();
        c.Label3->hide();
        setPostSummaryShown(false);
        break;
    // Indices other than 0, 1 and 2 change nothing.
    default: break;
    }
}

void EntryWindow::seniorityChosen(int index) {
    // The option index is shifted by one into the bracket table; for example, choosing the first
    // option (index 0) uses bracket 1.
    const SeniorityBracket& bracket = kSeniorityBrackets[static_cast<std::size_t>(index + 1)];
    const QString percent = qs(bracket.percentText);
    c_.porcantig->setText(percent);
    // Both the shown text and the number used by payInput are set from the same bracket, so the
    // two always agree.
    porcentajeantig_ = bracket.percent;
    // The chosen option says the percent it set; the others go back to their
    // caption and their tooltip's percent.
    const QString said = c_.porcantig->accessibleName() + QStringLiteral(": ") + percent;
    for (int i = 0; i < c_.seniority->count(); ++i) {
        QPushButton* option = c_.seniority->button(i);
        tellOnControl(option, option->text(), i == index ? said : QString());
    }
    // Chosen where the focus already was (Space, a click), nothing moves that
    // a screen reader would read: the percent is said at once. An arrow key
    // brings the focus to the option afterwards, which reads its new name.
    if (c_.seniority->button(index)->hasFocus()) announce(this, said);
}

// Copies raw control state without parsing: the hour, km, day and child counts stay as the user
// typed them.
PayInput EntryWindow::payInput() const {
    const Controls& c = c_;
    PayInput in;
    in.docente = text(c.docente);
    in.cargo = c.category->isSelected(0);
    in.horasmedio = c.category->isSelected(1);
    in.horassup = c.category->isSelected(2);
    in.numerohorasmed = text(c.numerohorasmed);
    in.numerohorassup = text(c.numerohorassup);
    in.numhorascod06 = text(c.numhorascod06);
    in.numhorasincen = text(c.numhorasincen);
    in.numhorascod113 = text(c.numhorascod113);
    // Options are numbered from 0 while brackets start at 1, the same shift seniorityChosen makes.
    in.tramoantig = c.seniority->selectedIndex() + 1;
    in.porcantig = text(c.porcantig);
    in.porcentajeantig = porcentajeantig_;
    // -1 when no zone has been picked.
    in.zona = c.zona->currentIndex();
    in.opincentivo = c.opincentivo->isChecked();
    in.transporte = c.transporte->isChecked();
    in.cantkm = text(c.cantkm);
    in.inasist = c.inasist->isChecked();
    in.dinasist = text(c.dinasist);
    in.hijos = c.hijos->isChecked();
    in.cantidadhijos = text(c.cantidadhijos);
    in.hijosdisc = c.hijosdisc->isChecked();
    in.cantidadhijosdisc = text(c.cantidadhijosdisc);
    in.conyuge = c.conyuge->isChecked();
    in.Iosper = c.Iosper->isChecked();
    in.Osplad = c.Osplad->isChecked();
    in.APORTEJUB = c.APORTEJUB->isChecked();
    in.Ley4035 = c.Ley4035->isChecked();
    in.ZELAN = c.ZELAN->isChecked();
    in.cajacomp = c.cajacomp->isChecked();
    in.Seguro3011 = c.Seguro3011->isChecked();
    return in;
}

QLineEdit* EntryWindow::box(InputField field) const {
    // findChild searches all descendants by object name, so boxes inside frames, such as
    // porcantig, are found too; it returns nullptr if no line edit has the name.
    return findChild<QLineEdit*>(qs(fieldName(field)));
}

void EntryWindow::showPostSummary(const PostSummary& post) {
    // The widgets are shown first, and cargoselect is fitted after its value is set, so its width
    // follows the new text.
    setPostSummaryShown(true);
    c_.cargoselect->setValue(post.cargoselect);
    fitSizeToText(c_.cargoselect);
    c_.codcarval->setValue(post.codcarval);
    c_.puncarval->setValue(post.puncarval);
    c_.punproljorval->setValue(post.punproljorval);
    c_.punjorcomval->setValue(post.punjorcomval);
    c_.puntardifval->setValue(post.puntardifval);
    c_.puncompbasval->setValue(post.puncompbasval);
}

void EntryWindow::deselectCargo() { c_.category->deselect(0); }

void EntryWindow::focusCategory(const QString& news) {
    // The news is the description of "Cargo", said after its name and state
    // as the focus comes; no news gives back its tooltip.
    c_.category->button(0)->setAccessibleDescription(news);
    // If the group reports no tab stop, only the description changes and the focus stays where it
    // is.
    if (QPushButton* stop = c_.category->tabStop()) stop->setFocus(Qt::OtherFocusReason);
}

void EntryWindow::postConfirmed(const PostSummary& post) {
    // The focus comes back to the category group, whose "Cargo" says the
    // post that "Listo" brought (or that none was chosen).
    QString news = u8("Ningún cargo elegido");
    // When Cargo is chosen, the three placeholders are replaced in order by the post's name, code
    // and points, giving for example "Name, código 813, puntos básicos 120".
    if (c_.category->isSelected(0))
        news = u8("%1, código %2, puntos básicos %3")
                   .arg(post.cargoselect, post.codcarval, post.puncarval);
    focusCategory(news);
}

void EntryWindow::returnFromReceipt() {
    // All category options are cleared and the summary and main hour widgets hidden, so the window
    // returns to a state with no category chosen.
    c_.category->deselectAll();
    setPostSummaryShown(false);
    for (QWidget* w : std::initializer_list<QWidget*>{c_.numerohorasmed, c_.numerohorassup, c_.Label3, c_.Label4})
        w->hide();
    // No category is chosen now: the focus waits on the category group,
    // which says so.
    focusCategory(u8("Elija una categoría para calcular de nuevo"));
    // The focus and its news are set before the window is shown again.
    showWindow(this);
}

void EntryWindow::keyPressEvent(QKeyEvent* event) {
    // "Calcular" is the default button: Enter anywhere in the window presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPushButton* calcular = c_.Command1;
        // If Calcular is disabled or hidden, Enter falls through to QWidget's usual handling.
        if (calcular->isEnabled() && calcular->isVisible()) {
            calcular->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void EntryWindow::closeEvent(QCloseEvent* event) {
    // Closing the window through its frame ends the program as "Salir" does.
    event->accept();
    // Sends the same signal that the Salir button's click sends, so both paths end in one place.
    emit salirClicked();
}

}  // namespace sueldara::ui
