// The receipt window's parts, built at their places from the layout's tables:
// the frame with its line table, rules and totals block, the panel's fields
// under their captions, its notes and buttons, and the print marks.

#include "ui/receipt_window_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/controls.h"
#include "ui/receipt_window_parts.h"
#include "texts/totals.h"
#include "texts/captions.h"

namespace sueldara::ui {

using namespace receipt_layout;

namespace receipt_layout {

// A filled black strip that stands for a rule. It lets the mouse through, so a click or
// right-click on a rule reaches whatever lies under it in the frame.
Rule::Rule(QWidget* parent, const QString& name, int thickness) : QWidget(parent), thickness_(thickness) {
    setObjectName(name);
    fillColour(this, Qt::black);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace receipt_layout

namespace {

using Parts = ReceiptWindow::Parts;

// A header field under its caption: the caption's name, text and box, the
// field's name and corner, whether the field is white.
struct PanelField {
    const char* caption;
    const char* captionText;  // empty: set by the sheet (code or hours)
    TwipsBox captionBox;
    // A member pointer into Parts: buildPanelFields stores the caption it makes through this
    // pointer, so the table row alone decides which Parts member gets the label.
    QLabel* Parts::*captionPart;
    const char* field;
    // The top-left corner in twips. The width and height of every box come from kFieldWidth and
    // kFieldHeight.
    int fieldLeft, fieldTop;
    // True sets the box's base colour to the paper colour; punbasicos and compbas have it.
    bool white;
    QLineEdit* Parts::*fieldPart;
};
// Rows are in the panel's order from top to bottom. Label11's caption text is empty, so
// buildPanelFields left-aligns it and gives numcargo no accessible name from it.
const std::array<PanelField, 6> kPanelFields{{
    {"Label11", "", {7665, 840, 1890, 300}, &Parts::label11, "numcargo", 7920, 1200, false, &Parts::numcargo},
    {"Label12", texts::kPointsCaption.data() /* a literal, ends in a zero */, {7680, 1680, 1905, 330}, &Parts::label12, "punbasicos", 7920, 2040, true, &Parts::punbasicos},
    {"Label2", "Ptos. Comp Básico", {7680, 2520, 1905, 330}, &Parts::label2, "compbas", 7920, 2880, true, &Parts::compbas},
    {"Label14", "Prol jorn", {7665, 3465, 1905, 330}, &Parts::label14, "proljor", 7980, 3885, false, &Parts::proljor},
    {"Label20", "Jorn Comp", {7665, 4515, 1905, 330}, &Parts::label20, "jorcom", 7980, 4935, false, &Parts::jorcom},
    {"Label21", "Tarea dif", {7665, 5565, 1905, 330}, &Parts::label21, "tardif", 7980, 5985, false, &Parts::tardif},
}};

// The panel's buttons: name (and caption), colour, tooltip, box.
struct PanelButton {
    const char* name;
    const char* colour;
    // An empty tooltip, as for Salir, is still passed to setToolTip, so that button shows no
    // tooltip.
    const char* tooltip;
    TwipsBox box;
    QPushButton* Parts::*part;
};
// The three buttons share one left edge and one size and are stacked 720 twips apart, with tops at
// 4920, 5640 and 6360.
const std::array<PanelButton, 3> kPanelButtons{{
    {"Volver", "#00FF00", "Permite cambiar los datos ingresados", {9840, 4920, 1335, 495}, &Parts::volver},
    {"Imprimir", "#00C000", "Se imprime con fondo blanco.", {9840, 5640, 1335, 495}, &Parts::imprimir},
    {"Salir", "#008000", "", {9840, 6360, 1335, 495}, &Parts::salir},
}};

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QFont& font, bool readOnly,
                       const QString& text = {}) {
    // A QLineEdit built with a text puts its cursor at the end; moving it to 0 makes a text longer
    // than the box show its beginning.
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setReadOnly(readOnly);
    box->setCursorPosition(0);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const char* colour, const QString& tooltip) {
    // A GraphicalButton is made but handed back as a QPushButton, the type that kPanelButtons'
    // member pointers and the Parts members hold.
    auto* button = new GraphicalButton(parent);
    // The same name serves as the visible caption and the objectName, so Volver, Imprimir and
    // Salir are found by their captions.
    button->setText(name);
    button->setObjectName(name);
    button->setFont(sansSerifFont(9.75, true));
    button->setToolTip(tooltip);
    // A graphical button: its own colour, raised, sunken while pressed.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #000000;"
                                         " border: 2px outset %1; }"
                                         " QPushButton:pressed { border-style: inset; }")
                              .arg(QString::fromLatin1(colour)));
    return button;
}

// The receipt frame: a flat panel in its own colour with an etched border and
// its caption on the border's top edge. It is taller than the window and
// scrolls; its children are placed from its outer corner.
class ReceiptFrame : public QWidget {
public:
    // The caption is kept as the window title because paintEvent reads it back from there;
    // changing the title changes the drawn caption.
    ReceiptFrame(const QString& caption, QWidget* parent) : QWidget(parent) {
        setWindowTitle(caption);  // the caption, readable as the frame's title
        setFont(sansSerifFont(8.25));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm(font());
        // The border's top edge runs through the middle of the caption's line height, so the
        // caption sits across the border.
        const int captionMiddle = fm.height() / 2;
        // Etched border: dark line, light line one pixel inside.
        const QRect box(0, captionMiddle, width() - 2, height() - captionMiddle - 2);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(box);
        painter.setPen(Qt::white);
        painter.drawRect(box.translated(1, 1));
        const QString caption = windowTitle();
        // The caption starts 120 twips from the left and is 4 pixels wider than its text, so the
        // centred text has two spare pixels on each side.
        const QRect captionRect(twips(120), 0, fm.horizontalAdvance(caption) + 4, fm.height());
        // Filling with the palette's window colour first wipes the two border lines under the
        // caption before the text is drawn.
        painter.fillRect(captionRect, palette().color(QPalette::Window));
        painter.setPen(Qt::black);
        painter.drawText(captionRect, Qt::AlignCenter, caption);
    }
};

}  // namespace

// All 27 rows get their code, quantity, concept and separator widgets now, whatever the receipt's
// length; the sheet's shown flags decide later which of them matter.
void ReceiptWindow::buildLineTable() {
    Parts& p = *parts_;
    p.sosten = new ReceiptFrame(QStringLiteral("Recibo de haberes"), this);
    p.sosten->setObjectName(QStringLiteral("sosten"));
    fillColour(p.sosten, rgb(kFrameColour));

    const QFont cellFont = sansSerifFont(8.25);
    const QFont amountFont = sansSerifFont(9.75);
    for (int r = 0; r < kSheetRows; ++r) {
        const QString n = QString::number(r);
        // The object names carry the row number, from cod_0 to cod_26, and the same pattern holds
        // for Label10_, Label19_ and Line8_.
        p.cod[r] = makePlainLabel(p.sosten, QStringLiteral("cod_") + n, cellFont, Qt::AlignRight);
        placeTwips(p.cod[r], kCodeColumn.left, rowTop(r), kCodeColumn.width, kCellHeight);
        p.label10[r] = makePlainLabel(p.sosten, QStringLiteral("Label10_") + n, cellFont, Qt::AlignRight);
        // Only row 23's quantity cell starts at its own left edge, kQuantityLeftOfRow23; every
        // other row uses the column's.
        placeTwips(p.label10[r], r == 23 ? kQuantityLeftOfRow23 : kQuantityColumn.left, rowTop(r),
                   kQuantityColumn.width, kCellHeight);
        p.label19[r] = makePlainLabel(p.sosten, QStringLiteral("Label19_") + n, cellFont, Qt::AlignLeft);
        placeTwips(p.label19[r], kConceptColumn.left, rowTop(r), kConceptColumn.width, kCellHeight);
        p.line8[r] = new Rule(p.sosten, QStringLiteral("Line8_") + n, 1);
        // Each separator lies at separatorY(r), 315 twips below rowTop(r), so row 0 spans 735 to
        // 1050. readLinesAloud uses that difference as the height of each line reader.
        p.line8[r]->horizontal(kTableLeft, kTableRight, separatorY(r));
    }
    // Label1_0 to Label1_26 are the earnings cells and Label1_27 to Label1_53 the deductions,
    // matching the indexes of the sheet's Label1.
    for (int i = 0; i < kAmountCells; ++i) {
        p.label1[i] = makePlainLabel(p.sosten, QStringLiteral("Label1_%1").arg(i), amountFont, Qt::AlignRight);
    }
    for (std::size_t i = 0; i < kColumnRules.size(); ++i)
        p.columnRules[i] = new Rule(p.sosten, QString::fromLatin1(kColumnRules[i].name), 1);
    p.line4 = new Rule(p.sosten, QStringLiteral("Line4"), 1);
    // Line4 is the rule at the table's top, across the same width, kTableLeft to kTableRight, as
    // every separator.
    p.line4->horizontal(kTableLeft, kTableRight, kTableTop);
}

void ReceiptWindow::buildTotalsAndHeading() {
    Parts& p = *parts_;
    const QFont amountFont = sansSerifFont(9.75);
    const QFont totalFont = sansSerifFont(9.75, true);
    // Line6 is 2 thick and the other three 1. readLinesAloud takes the tops of Line6, Line15,
    // Line16 and Line17, in that order, as the upper and lower bounds of the three total readers.
    p.line6 = new Rule(p.sosten, QStringLiteral("Line6"), 2);
    p.line15 = new Rule(p.sosten, QStringLiteral("Line15"), 1);
    p.line16 = new Rule(p.sosten, QStringLiteral("Line16"), 1);
    p.line17 = new Rule(p.sosten, QStringLiteral("Line17"), 1);

    p.label15 = makePlainLabel(p.sosten, QStringLiteral("Label15"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::haberes).caption));
    p.label16 = makePlainLabel(p.sosten, QStringLiteral("Label16"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::descuentos).caption));
    p.label17 = makePlainLabel(p.sosten, QStringLiteral("Label17"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::liquido).caption));
    // The amounts read with their captions.
    p.thaberes = makePlainValueLabel(p.sosten, QStringLiteral("thaberes"), totalFont, Qt::AlignRight);
    // Each total amount takes its caption's text as its accessible name, read from the label just
    // made, so a screen reader announces the amount by its caption.
    p.thaberes->setAccessibleName(p.label15->text());
    p.tdescuentos = makePlainValueLabel(p.sosten, QStringLiteral("tdescuentos"), totalFont, Qt::AlignRight);
    p.tdescuentos->setAccessibleName(p.label16->text());
    p.liquido = makePlainValueLabel(p.sosten, QStringLiteral("liquido"), totalFont, Qt::AlignRight);
    p.liquido->setAccessibleName(p.label17->text());

    // heading() joins this caption's text with the docente text to open the first line's reading,
    // and it does so only when docente is not empty.
    p.label18 = makePlainLabel(p.sosten, QStringLiteral("Label18"), amountFont, Qt::AlignRight,
                               qs(texts::kTeacherCaption));
    place(p.label18, kDocenteCaptionBox);
    p.docente = makePlainValueLabel(p.sosten, QStringLiteral("docente"), amountFont, Qt::AlignLeft);
    p.docente->setAccessibleName(QStringLiteral("Recibo de sueldos de"));
    place(p.docente, kDocenteBox);
}

void ReceiptWindow::buildPanelFields() {
    Parts& p = *parts_;
    const QFont panelFont = sansSerifFont(9.75);
    p.label3 = makePlainLabel(this, QStringLiteral("Label3"), arialFont(12), Qt::AlignHCenter,
                              QStringLiteral("Haberes desde Octubre 08"));
    setColours(p.label3, Qt::black, rgb(kPaper));
    place(p.label3, kHeadingBox);
    p.carsel = makePlainLabel(this, QStringLiteral("carsel"), panelFont, Qt::AlignLeft);
    setColours(p.carsel, Qt::black, rgb(kPaper));
    place(p.carsel, kCarselBox);

    // Each field under its caption, and named by it.
    const QColor captionBackground = palette().color(QPalette::HighlightedText);
    for (const PanelField& f : kPanelFields) {
        const QString text = QString::fromUtf8(f.captionText);
        QLabel* caption = makePlainLabel(this, QString::fromLatin1(f.caption), panelFont,
                                         text.isEmpty() ? Qt::AlignLeft : Qt::AlignHCenter, text);
        setBackground(caption, captionBackground);
        place(caption, f.captionBox);
        QLineEdit* box = makeTextBox(this, QString::fromLatin1(f.field), panelFont, true);
        if (f.white) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, rgb(kPaper));
            box->setPalette(pal);
        }
        placeTwips(box, f.fieldLeft, f.fieldTop, kFieldWidth, kFieldHeight);
        // This is skipped for numcargo, whose caption comes from the sheet; heading() still speaks
        // numcargo's accessible name before its text.
        if (!text.isEmpty()) box->setAccessibleName(text);
        // setValuesFromPaidReceipt later looks these boxes up by their objectName, which is the
        // field name given in kPanelFields.
        p.*f.captionPart = caption;
        p.*f.fieldPart = box;
    }
}

void ReceiptWindow::buildPanelButtonsAndNotes() {
    Parts& p = *parts_;
    const QString comentario = QStringLiteral("Comentario");
    p.text12 = makeTextBox(this, QStringLiteral("Text12"), font(), true, QStringLiteral("Poné tu comentario"));
    p.text12->setAccessibleName(comentario);
    place(p.text12, kCommentLineBox);
    p.text11 = new QPlainTextEdit(this);
    p.text11->setObjectName(QStringLiteral("Text11"));
    p.text11->setAccessibleName(comentario);
    // Tabbing never lands on Text11 and Tab is not typed into it; only a click focuses it, and Tab
    // then moves focus on.
    p.text11->setFocusPolicy(Qt::ClickFocus);
    p.text11->setTabChangesFocus(true);
    place(p.text11, kCommentBox);

    for (const PanelButton& b : kPanelButtons) {
        QPushButton* button = makeButton(this, QString::fromLatin1(b.name), b.colour, QString::fromUtf8(b.tooltip));
        place(button, b.box);
        p.*b.part = button;
    }

    p.text1 = makeTextBox(this, QStringLiteral("Text1"), font(), true, QStringLiteral("Se imprime en blanco y negro"));
    // Text1 is named by its own fixed text and can be reached only by clicking.
    p.text1->setAccessibleName(p.text1->text());
    p.text1->setFocusPolicy(Qt::ClickFocus);
    place(p.text1, kPrintNoteBox);
    p.text10 = makeTextBox(this, QStringLiteral("Text10"), sansSerifFont(9.75), true);
    p.text10->setAccessibleName(QString::fromUtf8("Fecha del cálculo"));
    place(p.text10, kDateBox);

    p.movedor = new QScrollBar(Qt::Vertical, this);
    p.movedor->setObjectName(QStringLiteral("movedor"));
    p.movedor->setAccessibleName(QStringLiteral("Desplazar el recibo"));
    // scrollTo turns the bar's value v into a frame top of kFrameTopAtZero - v and a frame height
    // of kFrameHeight + v, so a single step moves the frame 100 twips and a page step 500.
    // bringIntoView clamps its values to this maximum.
    p.movedor->setRange(0, 32767);
    p.movedor->setSingleStep(100);
    p.movedor->setPageStep(500);
    place(p.movedor, kScrollBarBox);
}

void ReceiptWindow::buildPrintMarks() {
    Parts& p = *parts_;
    // Each print mark is a read-only box outside the focus chain, in its own text colour on paper.
    // It stays hidden in the window, and preparePage shows the marks on the printed page.
    for (std::size_t i = 0; i < kPrintMarks.size(); ++i) {
        QLineEdit* mark = makeTextBox(this, QString::fromLatin1(kPrintMarks[i].name), font(), true,
                                      QStringLiteral("ZELAN"));
        mark->setFocusPolicy(Qt::NoFocus);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Text, rgb(kPrintMarks[i].colour));
        pal.setColor(QPalette::Base, rgb(kPaper));
        mark->setPalette(pal);
        placeTwips(mark, kPrintMarkBox.left, kPrintMarks[i].top, kPrintMarkBox.width, kPrintMarkBox.height);
        mark->hide();
        p.marks[i] = mark;
    }
}

}  // namespace sueldara::ui
