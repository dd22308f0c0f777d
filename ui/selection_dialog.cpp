#include "ui/selection_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "catalogue/position_catalogue.h"
#include "catalogue/selected_position.h"
#include "ui/services.h"

namespace sueldara::ui {

namespace {

const QString kCodeTip = QString::fromUtf8(
    "Escriba el código del cargo. Si luego de escribir las tres cifras no se selecciona el cargo, "
    "vuelva a elegir un código correcto.");
const QString kAutoTip = QString::fromUtf8("Se selecciona automáticamente");
// Beside the values of a post whose values the published scale does not give.
const QString kEstimatedNote = QString::fromUtf8(
    "Valores estimados por el programa: compárelos con la escala oficial o con su recibo cobrado");

// The edit field of the name box. A combo box takes Enter or the loss of focus
// in its edit field as a choice when the text equals a name; here typed text
// is only text, so the field says when it is finishing an edit.
class NameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool finishingEdit() const { return finishing_; }

protected:
    bool event(QEvent* e) override {
        bool finishing = e->type() == QEvent::FocusOut;
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            finishing = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (!finishing) return QLineEdit::event(e);
        finishing_ = true;
        const bool handled = QLineEdit::event(e);
        finishing_ = false;
        return handled;
    }

private:
    bool finishing_ = false;
};

// The name list's rows show the post's code in grey at the right, so that
// posts of the same name ("Bibliotecario" has four) can be told apart. The
// code is only drawn: the row's text, which a choice writes, is the name.
class CodeBesideName : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString code = index.data(kCodeRole).toString();
        const QFontMetrics fm(opt.font);
        const int codeWidth = fm.horizontalAdvance(code) + 2 * kPadding;
        const QRect textArea = opt.rect.adjusted(0, 0, -codeWidth, 0);
        opt.text = fm.elidedText(opt.text, Qt::ElideRight, std::max(0, textArea.width() - 2 * kPadding));
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0x80, 0x80, 0x80));
        painter->setFont(opt.font);
        painter->drawText(opt.rect.adjusted(0, 0, -kPadding, 0), Qt::AlignRight | Qt::AlignVCenter, code);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics fm(option.font);
        size.rwidth() += fm.horizontalAdvance(index.data(kCodeRole).toString()) + 3 * kPadding;
        return size;
    }

    static constexpr int kCodeRole = Qt::UserRole;

private:
    static constexpr int kPadding = 6;
};

}  // namespace

SelectionDialog::SelectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("advertencia"));
    setWindowTitle(u8("Selección de cargo"));
    setModal(false);
    setFixedSize(twips(9735), twips(6855));
    setFont(arialFont(8.25));
    setBackground(this, rgb("#FFC080"));

    buildCaptions();
    buildValueBoxes();
    buildNameBox();
    buildButtonsAndPicture();
    applyTabOrder(tabs_);
    connectOperations();
}

void SelectionDialog::buildCaptions() {
    QLabel* instruction = makeLabel(this, "Label2", u8("Seleccione el cargo o el código del cargo"), Qt::AlignCenter);
    placeTwips(instruction, 60, 105, 5895, 420);
    instruction->setWordWrap(true);
    setColours(instruction, rgb("#000080"), rgb("#00C000"));
    instruction->setFont(sansSerifFont(12, true));

    const struct {
        const char* name;
        const char* text;
        int left, width;
    } captions[] = {
        {"Label1", "Código del cargo", 120, 1695}, {"Label3", "Puntos básicos", 1920, 1485},
        {"Label8", "Comp básico", 3600, 1335},     {"Label5", "Prol. de jornada", 5040, 1485},
        {"Label6", "Jorn. completa", 6600, 1395},  {"Label7", "Tarea diferenc.", 8160, 1485},
    };
    for (const auto& c : captions) {
        QLabel* label = makeLabel(this, c.name, u8(c.text), Qt::AlignCenter);
        placeTwips(label, c.left, 720, c.width, 330);
        setColours(label, rgb("#000000"), rgb("#80FF80"));
        label->setFont(arialFont(9, true));
        if (std::string_view(c.name) == "Label1") c_.Label1 = label;
    }
}

void SelectionDialog::buildValueBoxes() {
    const QString& codeTip = kCodeTip;
    const QString& autoTip = kAutoTip;
    const struct {
        const char* name;
        const char* caption;  // the column caption over the box
        int left, width, tab;
        QLineEdit* Controls::*control;
    } boxes[] = {
        {"codcargo", "Label1", 240, 1275, 0, nullptr},
        {"punbas", "Label3", 2040, 1065, 8, &Controls::punbas},
        {"compbas", "Label8", 3720, 1155, 21, &Controls::compbas},
        {"proljor", "Label5", 5280, 1065, 14, &Controls::proljor},
        {"jorcom", "Label6", 6840, 960, 15, &Controls::jorcom},
        {"tardif", "Label7", 8400, 960, 17, &Controls::tardif},
    };
    for (const auto& b : boxes) {
        QLineEdit* box = nullptr;
        if (b.control) {
            box = c_.*b.control = new QLineEdit(this);
        } else {
            box = c_.codcargo = new ClickableLineEdit(this);
        }
        box->setObjectName(QString::fromLatin1(b.name));
        placeTwips(box, b.left, 1320, b.width, 330);
        setColours(box, rgb("#0000C0"), rgb("#C0FFC0"));
        box->setFont(arialFont(9.75, true));
        box->setAlignment(Qt::AlignCenter);
        const std::string_view name(b.name);
        box->setToolTip(name == "codcargo" || name == "compbas" ? codeTip : autoTip);
        auto* caption = findChild<QLabel*>(QString::fromLatin1(b.caption));
        box->setAccessibleName(caption->text());
        caption->setBuddy(box);
        selectAllOnKeyboardFocus(box);
        tabs_.emplace_back(b.tab, box);
    }
    c_.codcargo->setText(QStringLiteral("0"));
    c_.punbas->setReadOnly(true);
}

void SelectionDialog::buildNameBox() {
    QLabel* label4 = makeLabel(this, "Label4", u8("Cargo"), Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(label4, 120, 2760, 1485, 330);
    setColours(label4, rgb("#0000C0"), rgb("#00C000"));
    label4->setFont(arialFont(9.75, true));

    QComboBox* cargox = c_.cargox = new QComboBox(this);
    cargox->setObjectName(QStringLiteral("cargox"));
    placeTwips(cargox, 1785, 2760, 7050, 345);
    cargox->setToolTip(u8("Seleccione el cargo"));
    setColours(cargox, rgb("#0000C0"), rgb("#80FF80"));
    cargox->setFont(arialFont(9));
    cargox->setEditable(true);
    cargox->setLineEdit(new NameEdit(cargox));
    // Typing in the edit field is free text: it adds no entry and picks none.
    cargox->setInsertPolicy(QComboBox::NoInsert);
    cargox->setCompleter(nullptr);
    cargox->setMaxVisibleItems(20);
    for (const Position& p : PositionCatalogue::rows()) cargox->addItem(qs(p.cargox), qs(p.codigocargo));
    cargox->setItemDelegate(new CodeBesideName(cargox));
    cargox->setCurrentIndex(-1);
    cargox->clearEditText();
    cargox->setAccessibleName(label4->text());
    label4->setBuddy(cargox);
    tabs_.emplace_back(1, cargox);
}

void SelectionDialog::buildButtonsAndPicture() {
    auto* picture = new Drawing(this, "Picture1", Drawing::Kind::receiptSheet);
    placeTwips(picture, 360, 3480, 5460, 2175);
    picture->setAccessibleName(u8("Dibujo de un recibo"));

    QPushButton* listo = c_.Command1 = makeGraphicalButton(this, "Command1", u8("Listo"), false);
    placeTwips(listo, 6480, 4800, 2325, 435);
    QPushButton* salir = c_.Command2 = makeGraphicalButton(this, "Command2", u8("Salir sin datos"), false);
    placeTwips(salir, 6480, 5520, 2325, 435);
    for (QPushButton* b : {listo, salir}) {
        setBackground(b, rgb("#00C000"));
        b->setFont(arialFont(12, true));
        // Not auto-default: a button that took the focus would otherwise stay
        // the Enter key's button after the focus has left it (keyPressEvent).
        b->setAutoDefault(false);
    }
    listo->setDefault(true);
    tabs_.emplace_back(5, listo);
    tabs_.emplace_back(19, salir);
}

void SelectionDialog::connectOperations() {
    connect(c_.codcargo, &ClickableLineEdit::clicked, this, [this] { c_.codcargo->setText(QString()); });
    connect(c_.codcargo, &QLineEdit::textChanged, this, &SelectionDialog::codeChanged);
    connect(c_.cargox, &QComboBox::activated, this, &SelectionDialog::nameChosen);
    connect(c_.Command1, &QAbstractButton::clicked, this, &SelectionDialog::listoClicked);
    connect(c_.Command2, &QAbstractButton::clicked, this, &SelectionDialog::salirSinDatos);
}

QString SelectionDialog::text(const char* control) const {
    const std::string_view name(control);
    if (name == "cargox") return c_.cargox->currentText();
    for (QLineEdit* box : {static_cast<QLineEdit*>(c_.codcargo), c_.punbas, c_.compbas, c_.proljor, c_.jorcom, c_.tardif})
        if (box->objectName() == QLatin1String(control)) return box->text();
    return {};
}

QLineEdit* SelectionDialog::box(InputField field) const {
    return findChild<QLineEdit*>(qs(fieldName(field)));
}

void SelectionDialog::codeChanged(const QString& code) {
    const std::string typed = code.toStdString();
    const std::optional<std::size_t> row = PositionCatalogue::findByCode(typed);
    codeRow_ = row;

    // Showing the row's name here is not a choice: setCurrentIndex raises no
    // "activated".
    if (row) {
        c_.cargox->setCurrentIndex(static_cast<int>(*row));
    } else {
        c_.cargox->setCurrentIndex(-1);
        c_.cargox->clearEditText();
    }

    pointsRow_ = row;
    std::optional<SelectedPosition> post;
    if (row) post = selectedPositionOf(PositionCatalogue::rowAt(*row));
    c_.punbas->setText(post ? qs(post->punbas) : QString());
    const std::array<QString, 4> points =
        post ? std::array<QString, 4>{qs(post->proljor), qs(post->jorcom), qs(post->tardif), qs(post->compbas)}
             : std::array<QString, 4>{};
    const auto boxes = c_.pointBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(points[i]);
    // Most posts' values are the program's estimate: the boxes say so, to
    // the eye and to a screen reader, and the post's news says it once.
    const bool estimated = post && !PositionCatalogue::valuesPublished(post->codigocargo);
    const QString note = estimated ? kEstimatedNote : QString();
    for (QLineEdit* box : {c_.punbas, c_.compbas, c_.proljor, c_.jorcom, c_.tardif}) {
        box->setToolTip(estimated ? kEstimatedNote : box == c_.compbas ? kCodeTip : kAutoTip);
        box->setAccessibleDescription(note);
    }
    c_.Command1->setEnabled(row.has_value());
    announcePost(post);
}

void SelectionDialog::announcePost(const std::optional<SelectedPosition>& post) {
    // "Maestro De Grado Jornada Completa: Puntos básicos 971, Comp básico 170,
    // Prol. de jornada 0, Jorn. completa 620, Tarea diferenc. 0".
    QString said;
    if (post) {
        QStringList points;
        for (QLineEdit* box : {c_.punbas, c_.compbas, c_.proljor, c_.jorcom, c_.tardif})
            points << box->accessibleName() + QLatin1Char(' ') + box->text();
        said = qs(post->cargox) + QStringLiteral(": ") + points.join(QStringLiteral(", "));
        if (!PositionCatalogue::valuesPublished(post->codigocargo)) said += QStringLiteral(". ") + kEstimatedNote;
    } else if (!c_.codcargo->text().isEmpty()) {
        said = u8("Ningún cargo tiene ese código");
    }
    // An empty description falls back to the box's tooltip. The name box is
    // named by its text on Linux; its description alone carries the news.
    tellOnControl(c_.codcargo, c_.Label1->text(), said);
    c_.cargox->setAccessibleDescription(said);
    // While the user types, the focused box's own news is drowned by the echo
    // of the digits: a found post is said at once, and so is a full code that
    // finds none (not each first digit).
    constexpr qsizetype kCodeDigits = 3;
    const bool full = post || c_.codcargo->text().size() >= kCodeDigits;
    announce(this, full ? said : QString());
}

void SelectionDialog::nameChosen(int row) {
    if (row < 0) return;
    if (static_cast<const NameEdit*>(c_.cargox->lineEdit())->finishingEdit()) return;  // typed, not chosen
    const auto r = static_cast<std::size_t>(row);
    const SelectedPosition post = selectedPositionOf(PositionCatalogue::rowAt(r));
    codeRow_ = r;
    c_.codcargo->setText(qs(post.codigocargo));  // a changed text runs codeChanged, which finds row r
    pointsRow_ = r;
    c_.Command1->setEnabled(true);
    c_.punbas->setText(qs(post.punbas));
}

void SelectionDialog::salirSinDatos() {
    c_.cargox->setCurrentIndex(-1);
    c_.cargox->clearEditText();
    // No post is left behind: a receipt computed afterwards shows no basic
    // points of a post it did not pay for.
    codeRow_.reset();
    pointsRow_.reset();
    for (QLineEdit* box : {c_.punbas, c_.proljor, c_.jorcom, c_.tardif, c_.compbas}) box->setText(QStringLiteral("0"));
    hide();
    emit leftWithoutData();
}

SelectedPosition SelectionDialog::selectedPosition() const {
    SelectedPosition pos;
    if (codeRow_) pos.codigocargo = std::string(PositionCatalogue::rowAt(*codeRow_).codigocargo);
    if (pointsRow_) pos.puntosbasicos = std::string(PositionCatalogue::rowAt(*pointsRow_).puntosbasicos);
    pos.cargox = c_.cargox->currentText().toStdString();
    pos.punbas = c_.punbas->text().toStdString();
    pos.compbas = c_.compbas->text().toStdString();
    pos.proljor = c_.proljor->text().toStdString();
    pos.jorcom = c_.jorcom->text().toStdString();
    pos.tardif = c_.tardif->text().toStdString();
    return pos;
}

void SelectionDialog::reject() {}

void SelectionDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) return QDialog::keyPressEvent(event);
    // Enter presses the focused button; from anywhere else it is "Listo",
    // and nothing while "Listo" is disabled.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* target = focused && focused->isVisible() && focused->isEnabled() ? focused : c_.Command1;
    if (target->isVisible() && target->isEnabled()) target->click();
    event->accept();
}

void SelectionDialog::showEvent(QShowEvent* event) {
    // Each opening starts in the code box with its code selected, ready for
    // a new one to be typed over it.
    QDialog::showEvent(event);
    c_.codcargo->setFocus(Qt::OtherFocusReason);
    c_.codcargo->selectAll();
}

void SelectionDialog::closeEvent(QCloseEvent* event) {
    // Closing through the frame never leaves a post half chosen: with a post
    // on show it is "Listo", otherwise "Salir sin datos". Either way the entry
    // window, the receipt header and the calculation agree on the post.
    event->accept();
    if (!isVisible()) return;
    if (c_.Command1->isEnabled())
        emit listoClicked();
    else
        salirSinDatos();
}

}  // namespace sueldara::ui
