#include "receipt_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

#include "controls.h"
#include "receipt_copy.h"
#include "receipt_printer.h"
#include "services.h"
#include "texts/amount_text.h"
#include "texts/captions.h"
#include "texts/explanation_text.h"
#include "texts/totals.h"

namespace sueldara::ui {

namespace {

const QString kOutdatedNotice = QString::fromUtf8(
    "Los datos cambiaron: este recibo no corresponde a los datos ingresados. Presione Calcular.");
const QString kOutdatedPrintQuestion = QString::fromUtf8(
    "Los datos cambiaron después de calcular este recibo: no corresponde a los datos ingresados.\n\n"
    "¿Imprimirlo de todos modos?");
const QString kOutdatedSaveQuestion = QString::fromUtf8(
    "Los datos cambiaron después de calcular este recibo: no corresponde a los datos ingresados.\n\n"
    "¿Guardarlo de todos modos?");

// How long the print system may stay silent before the user is told.
constexpr int kPrinterPatienceMs = 5000;

// Client area and colours of the window.
constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 8490;
// Down to the buttons, with room under them for the outdated notice.
constexpr int kMinimumClientHeight = 7680;
const char* const kWindowColour = "#008080";
const char* const kPrintedWindowColour = "#00C0C0";
const char* const kFrameColour = "#C0FFC0";
const char* const kPaper = "#FFFFFF";

// The receipt frame in the window; its top and height follow the scroll bar.
constexpr int kFrameLeft = 840;
constexpr int kFrameWidth = 6840;
constexpr int kFrameHeight = 12000;
constexpr int kFrameTopAtZero = 100;
// White kept under the totals block's last rule on a lengthened page.
constexpr int kTotalsMargin = 60;

// The line table inside the frame.
constexpr int kCellHeight = 300;
constexpr int kTableLeft = 300;
constexpr int kTableRight = 6570;
constexpr int kTableTop = 735;
constexpr int kEarningsRight = 5250;
constexpr int kDeductionsRight = 6450;
// The rules left of the earnings column (Line2) and between the two amount
// columns (Line1).
constexpr int kConceptRule = 4185;
constexpr int kEarningsRule = 5340;
constexpr int kFixedAmountWidth = 1005;
constexpr std::array<int, 7> kFixedWidthCells{21, 22, 23, 25, 26, 52, 53};

// The column rules, left to right: x and name.
struct ColumnRule {
    int x;
    const char* name;
};
constexpr std::array<ColumnRule, 6> kColumnRules{{
    {300, "Line3_1"},
    {1035, "Line7"},
    {1665, "Line5"},
    {4185, "Line2"},
    {5340, "Line1"},
    {6570, "Line3_0"},
}};

// The print marks: name, top, text colour.
struct PrintMark {
    const char* name;
    int top;
    const char* colour;
};
constexpr std::array<PrintMark, 8> kPrintMarks{{
    {"Text3", 360, "#E0E0E0"},
    {"Text2", 840, "#C0C0C0"},
    {"Text5", 1320, "#808080"},
    {"Text4", 1800, "#404040"},
    {"Text7", 2280, "#E0E0E0"},
    {"Text9", 2760, "#C0C0C0"},
    {"Text6", 3240, "#808080"},
    {"Text8", 3720, "#404040"},
}};

// A straight black rule. Its geometry is the line's box; a horizontal rule
// from x1 to x2 at y covers [x1, x2] one rule width high, starting at y.
class Rule : public QWidget {
public:
    Rule(QWidget* parent, const QString& name, int thickness) : QWidget(parent), thickness_(thickness) {
        setObjectName(name);
        fillColour(this, Qt::black);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void horizontal(int x1, int x2, int y) {
        setGeometry(twips(x1), twips(y), std::max(1, twips(x2) - twips(x1) + 1), thickness_);
    }
    void vertical(int x, int y1, int y2) {
        const int top = twips(std::min(y1, y2));
        const int bottom = twips(std::max(y1, y2));
        setGeometry(twips(x), top, thickness_, bottom - top + 1);
    }

private:
    int thickness_;
};

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QFont& font, bool readOnly,
                       const QString& text = {}) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setReadOnly(readOnly);
    box->setCursorPosition(0);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const char* colour, const QString& tooltip) {
    auto* button = new GraphicalButton(parent);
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
    ReceiptFrame(const QString& caption, QWidget* parent) : QWidget(parent) {
        setWindowTitle(caption);  // the caption, readable as the frame's title
        setFont(sansSerifFont(8.25));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm(font());
        const int captionMiddle = fm.height() / 2;
        // Etched border: dark line, light line one pixel inside.
        const QRect box(0, captionMiddle, width() - 2, height() - captionMiddle - 2);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(box);
        painter.setPen(Qt::white);
        painter.drawRect(box.translated(1, 1));
        const QString caption = windowTitle();
        const QRect captionRect(twips(120), 0, fm.horizontalAdvance(caption) + 4, fm.height());
        painter.fillRect(captionRect, palette().color(QPalette::Window));
        painter.setPen(Qt::black);
        painter.drawText(captionRect, Qt::AlignCenter, caption);
    }
};

// A label that sizes itself to its text, keeping its right edge (amounts) or
// its left edge.
void fitToText(QLabel* label, int leftOrRight, int top, bool keepRight) {
    const QFontMetrics fm(label->font());
    const int width = label->text().isEmpty() ? 0 : fm.horizontalAdvance(label->text()) + 2;
    const int height = std::max(fm.height(), twips(kCellHeight) - 2);
    const int edge = twips(leftOrRight);
    label->setGeometry(keepRight ? edge - width : edge, twips(top), width, height);
}

// An amount stays inside its column: its text ends, and starts, at least
// kRuleMargin pixels from the column's rules. The cell ends at `right` (twips)
// or, where that is closer to the right rule, that margin left of it; a text
// too wide for the column is drawn in a smaller size of its font. With a fixed
// width the cell keeps it and only the size of the text adapts.
constexpr int kRuleMargin = 2;
void fitAmount(QLabel* label, const QFont& font, int leftRule, int rightRule, int right, int top,
               int fixedWidth = 0) {
    const int edge = std::min(twips(right), twips(rightRule) - kRuleMargin);
    const int leftmost = twips(leftRule) + 1 + kRuleMargin;
    const int room = fixedWidth > 0 ? std::min(twips(fixedWidth), edge - leftmost) : edge - leftmost;
    QFont fitted = font;
    const QString text = label->text();
    // The width fitToText gives a label: its text and two pixels.
    while (!text.isEmpty() && QFontMetrics(fitted).horizontalAdvance(text) + 2 > room && fitted.pointSizeF() > 6)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
    label->setFont(fitted);
    if (fixedWidth > 0) {
        label->setGeometry(edge - twips(fixedWidth), twips(top), twips(fixedWidth), twips(kCellHeight));
        return;
    }
    const QFontMetrics fm(fitted);
    const int width = text.isEmpty() ? 0 : fm.horizontalAdvance(text) + 2;
    // The cell's height stays the one of the column's font.
    const int height = std::max(QFontMetrics(font).height(), twips(kCellHeight) - 2);
    label->setGeometry(edge - width, twips(top), width, height);
}

}  // namespace

struct ReceiptWindow::Parts {
    QWidget* sosten = nullptr;
    std::array<QLabel*, kSheetRows> cod{};
    std::array<QLabel*, kSheetRows> label10{};
    std::array<QLabel*, kSheetRows> label19{};
    std::array<Rule*, kSheetRows> line8{};
    std::array<QLabel*, kAmountCells> label1{};
    std::array<Rule*, kColumnRules.size()> columnRules{};
    Rule* line4 = nullptr;
    Rule* line6 = nullptr;
    Rule* line15 = nullptr;
    Rule* line16 = nullptr;
    Rule* line17 = nullptr;
    QLabel* label15 = nullptr;
    QLabel* label16 = nullptr;
    QLabel* label17 = nullptr;
    ValueLabel* thaberes = nullptr;
    ValueLabel* tdescuentos = nullptr;
    ValueLabel* liquido = nullptr;
    QLabel* label18 = nullptr;
    ValueLabel* docente = nullptr;
    LineList* lines = nullptr;  // the line readers' parent, over the whole frame
    std::array<LineReader*, Receipt::kMaxLines> lineReaders{};
    std::array<LineReader*, 3> totalReaders{};

    QLabel* label3 = nullptr;
    QLabel* carsel = nullptr;
    QLabel* label11 = nullptr;
    QLineEdit* numcargo = nullptr;
    QLabel* label12 = nullptr;
    QLineEdit* punbasicos = nullptr;
    QLabel* label2 = nullptr;
    QLineEdit* compbas = nullptr;
    QLabel* label14 = nullptr;
    QLineEdit* proljor = nullptr;
    QLabel* label20 = nullptr;
    QLineEdit* jorcom = nullptr;
    QLabel* label21 = nullptr;
    QLineEdit* tardif = nullptr;
    QLineEdit* text12 = nullptr;
    QPlainTextEdit* text11 = nullptr;
    QPushButton* volver = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* salir = nullptr;
    QLineEdit* text1 = nullptr;
    QLineEdit* text10 = nullptr;
    QScrollBar* movedor = nullptr;
    std::array<QLineEdit*, kPrintMarks.size()> marks{};

    int frameTop = kFrameTopAtZero;
    int frameHeight = kFrameHeight;

    QImage lastPage;
    PrintFeedback feedback;

    QDialog* explanationBox = nullptr;
    QPlainTextEdit* explanationText = nullptr;

    QLabel* notice = nullptr;  // the receipt no longer matches the entered data
    bool outdated = false;

    bool printPending = false;  // "Imprimir" waits for the print system
    QString pdfFolder;          // where the last PDF file went
};

ReceiptWindow::ReceiptWindow(const ReceiptSheet& sheet, const Receipt& receipt, QWidget* parent)
    : QWidget(parent, Qt::Window), parts_(std::make_unique<Parts>()), sheet_(sheet), receipt_(receipt) {
    setObjectName(QStringLiteral("Haberes"));
    setWindowTitle(QStringLiteral("Haberes"));
    setFont(sansSerifFont(8.25));
    fillColour(this, rgb(kWindowColour));
    resize(twips(kClientWidth), twips(kClientHeight));
    // Never so small that "Volver", "Imprimir" and "Salir" (and the notice
    // under them) fall out of the window.
    setMinimumSize(twips(kClientWidth), twips(kMinimumClientHeight));

    buildLineTable();
    buildTotalsAndHeading();
    buildLineReaders();
    buildPanelFields();
    buildPanelButtonsAndNotes();
    buildPrintMarks();
    buildNotice();
    connectOperations();

    // At start the frame lies at the window's top; once the bar has moved,
    // its value alone decides (100 - v).
    Parts& p = *parts_;
    p.frameTop = 0;
    p.frameHeight = kFrameHeight;
    placeTwips(p.sosten, kFrameLeft, p.frameTop, kFrameWidth, p.frameHeight);
    refreshFromSheet();
}

void ReceiptWindow::buildLineTable() {
    Parts& p = *parts_;
    p.sosten = new ReceiptFrame(QStringLiteral("Recibo de haberes"), this);
    p.sosten->setObjectName(QStringLiteral("sosten"));
    fillColour(p.sosten, rgb(kFrameColour));

    const QFont cellFont = sansSerifFont(8.25);
    const QFont amountFont = sansSerifFont(9.75);
    for (int r = 0; r < kSheetRows; ++r) {
        const QString n = QString::number(r);
        p.cod[r] = makePlainLabel(p.sosten, QStringLiteral("cod_") + n, cellFont, Qt::AlignRight);
        placeTwips(p.cod[r], 510, rowTop(r), 495, kCellHeight);
        p.label10[r] = makePlainLabel(p.sosten, QStringLiteral("Label10_") + n, cellFont, Qt::AlignRight);
        placeTwips(p.label10[r], r == 23 ? 1155 : 1140, rowTop(r), 495, kCellHeight);
        p.label19[r] = makePlainLabel(p.sosten, QStringLiteral("Label19_") + n, cellFont, Qt::AlignLeft);
        placeTwips(p.label19[r], 1770, rowTop(r), 2355, kCellHeight);
        p.line8[r] = new Rule(p.sosten, QStringLiteral("Line8_") + n, 1);
        p.line8[r]->horizontal(kTableLeft, kTableRight, separatorY(r));
    }
    for (int i = 0; i < kAmountCells; ++i) {
        p.label1[i] = makePlainLabel(p.sosten, QStringLiteral("Label1_%1").arg(i), amountFont, Qt::AlignRight);
    }
    for (std::size_t i = 0; i < kColumnRules.size(); ++i)
        p.columnRules[i] = new Rule(p.sosten, QString::fromLatin1(kColumnRules[i].name), 1);
    p.line4 = new Rule(p.sosten, QStringLiteral("Line4"), 1);
    p.line4->horizontal(kTableLeft, kTableRight, kTableTop);
}

void ReceiptWindow::buildTotalsAndHeading() {
    Parts& p = *parts_;
    const QFont amountFont = sansSerifFont(9.75);
    const QFont totalFont = sansSerifFont(9.75, true);
    p.line6 = new Rule(p.sosten, QStringLiteral("Line6"), 2);
    p.line15 = new Rule(p.sosten, QStringLiteral("Line15"), 1);
    p.line16 = new Rule(p.sosten, QStringLiteral("Line16"), 1);
    p.line17 = new Rule(p.sosten, QStringLiteral("Line17"), 1);

    p.label15 = makePlainLabel(p.sosten, QStringLiteral("Label15"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::haberes).caption));
    p.label16 = makePlainLabel(p.sosten, QStringLiteral("Label16"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::descuentos).caption));
    p.label17 = makePlainLabel(p.sosten, QStringLiteral("Label17"), amountFont, Qt::AlignLeft, qs(texts::totalText(texts::Total::liquido).caption));
    // The amounts read with their captions.
    p.thaberes = makePlainValueLabel(p.sosten, QStringLiteral("thaberes"), totalFont, Qt::AlignRight);
    p.thaberes->setAccessibleName(p.label15->text());
    p.tdescuentos = makePlainValueLabel(p.sosten, QStringLiteral("tdescuentos"), totalFont, Qt::AlignRight);
    p.tdescuentos->setAccessibleName(p.label16->text());
    p.liquido = makePlainValueLabel(p.sosten, QStringLiteral("liquido"), totalFont, Qt::AlignRight);
    p.liquido->setAccessibleName(p.label17->text());

    p.label18 = makePlainLabel(p.sosten, QStringLiteral("Label18"), amountFont, Qt::AlignRight,
                               qs(texts::kTeacherCaption));
    placeTwips(p.label18, 360, 240, 2295, 375);
    p.docente = makePlainValueLabel(p.sosten, QStringLiteral("docente"), amountFont, Qt::AlignLeft);
    p.docente->setAccessibleName(QStringLiteral("Recibo de sueldos de"));
    placeTwips(p.docente, 3030, 210, 3135, 375);
}

void ReceiptWindow::buildLineReaders() {
    // One keyboard stop a line and a total, over the cells they read; they
    // draw nothing and let the mouse through to the cells.
    Parts& p = *parts_;
    p.lines = new LineList(p.sosten);
    p.lines->setObjectName(QStringLiteral("lineas"));
    p.lines->setGeometry(p.sosten->rect());
    auto make = [&p](const QString& name) {
        auto* line = new LineReader(p.lines);
        line->setObjectName(name);
        line->hide();
        return line;
    };
    for (int r = 0; r < Receipt::kMaxLines; ++r) p.lineReaders[static_cast<std::size_t>(r)] = make(QStringLiteral("linea_%1").arg(r));
    const std::array<const char*, 3> totals{"lineaTotalHaberes", "lineaTotalDescuentos", "lineaLiquido"};
    for (std::size_t i = 0; i < totals.size(); ++i) p.totalReaders[i] = make(QString::fromLatin1(totals[i]));
}

void ReceiptWindow::buildPanelFields() {
    Parts& p = *parts_;
    const QFont panelFont = sansSerifFont(9.75);
    p.label3 = makePlainLabel(this, QStringLiteral("Label3"), arialFont(12), Qt::AlignHCenter,
                              QStringLiteral("Haberes desde Octubre 08"));
    setColours(p.label3, Qt::black, rgb(kPaper));
    placeTwips(p.label3, 7680, 0, 3375, 375);
    p.carsel = makePlainLabel(this, QStringLiteral("carsel"), panelFont, Qt::AlignLeft);
    setColours(p.carsel, Qt::black, rgb(kPaper));
    placeTwips(p.carsel, 7680, 480, 3360, 300);

    const QColor captionBackground = palette().color(QPalette::HighlightedText);
    auto caption = [&](const char* name, const QString& text, int left, int top, int width, int height) {
        QLabel* label = makePlainLabel(this, QString::fromLatin1(name), panelFont,
                                       text.isEmpty() ? Qt::AlignLeft : Qt::AlignHCenter, text);
        setBackground(label, captionBackground);
        placeTwips(label, left, top, width, height);
        return label;
    };
    // Each field is named by the caption over it.
    auto field = [&](const char* name, int left, int top, bool white, QLabel* over) {
        QLineEdit* box = makeTextBox(this, QString::fromLatin1(name), panelFont, true);
        if (white) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, rgb(kPaper));
            box->setPalette(pal);
        }
        placeTwips(box, left, top, 1275, 360);
        if (over && !over->text().isEmpty()) box->setAccessibleName(over->text());
        return box;
    };
    p.label11 = caption("Label11", {}, 7665, 840, 1890, 300);
    p.numcargo = field("numcargo", 7920, 1200, false, p.label11);
    p.label12 = caption("Label12", qs(texts::kPointsCaption), 7680, 1680, 1905, 330);
    p.punbasicos = field("punbasicos", 7920, 2040, true, p.label12);
    p.label2 = caption("Label2", QStringLiteral("Ptos. Comp Básico"), 7680, 2520, 1905, 330);
    p.compbas = field("compbas", 7920, 2880, true, p.label2);
    p.label14 = caption("Label14", QStringLiteral("Prol jorn"), 7665, 3465, 1905, 330);
    p.proljor = field("proljor", 7980, 3885, false, p.label14);
    p.label20 = caption("Label20", QStringLiteral("Jorn Comp"), 7665, 4515, 1905, 330);
    p.jorcom = field("jorcom", 7980, 4935, false, p.label20);
    p.label21 = caption("Label21", QStringLiteral("Tarea dif"), 7665, 5565, 1905, 330);
    p.tardif = field("tardif", 7980, 5985, false, p.label21);
}

void ReceiptWindow::buildPanelButtonsAndNotes() {
    Parts& p = *parts_;
    const QString comentario = QStringLiteral("Comentario");
    p.text12 = makeTextBox(this, QStringLiteral("Text12"), font(), true, QStringLiteral("Poné tu comentario"));
    p.text12->setAccessibleName(comentario);
    placeTwips(p.text12, 9720, 1560, 1695, 285);
    p.text11 = new QPlainTextEdit(this);
    p.text11->setObjectName(QStringLiteral("Text11"));
    p.text11->setAccessibleName(comentario);
    p.text11->setFocusPolicy(Qt::ClickFocus);
    p.text11->setTabChangesFocus(true);
    placeTwips(p.text11, 9720, 1920, 1695, 2895);

    p.volver = makeButton(this, QStringLiteral("Volver"), "#00FF00", QStringLiteral("Permite cambiar los datos ingresados"));
    placeTwips(p.volver, 9840, 4920, 1335, 495);
    p.imprimir = makeButton(this, QStringLiteral("Imprimir"), "#00C000", QStringLiteral("Se imprime con fondo blanco."));
    placeTwips(p.imprimir, 9840, 5640, 1335, 495);
    p.salir = makeButton(this, QStringLiteral("Salir"), "#008000", QString());
    placeTwips(p.salir, 9840, 6360, 1335, 495);

    p.text1 = makeTextBox(this, QStringLiteral("Text1"), font(), true, QStringLiteral("Se imprime en blanco y negro"));
    p.text1->setAccessibleName(p.text1->text());
    p.text1->setFocusPolicy(Qt::ClickFocus);
    placeTwips(p.text1, 8880, 7200, 2415, 285);
    p.text10 = makeTextBox(this, QStringLiteral("Text10"), sansSerifFont(9.75), true);
    p.text10->setAccessibleName(QString::fromUtf8("Fecha del cálculo"));
    placeTwips(p.text10, 8880, 7680, 2415, 375);

    p.movedor = new QScrollBar(Qt::Vertical, this);
    p.movedor->setObjectName(QStringLiteral("movedor"));
    p.movedor->setAccessibleName(QStringLiteral("Desplazar el recibo"));
    p.movedor->setRange(0, 32767);
    p.movedor->setSingleStep(100);
    p.movedor->setPageStep(500);
    placeTwips(p.movedor, 11520, 0, 345, 8565);
}

void ReceiptWindow::buildPrintMarks() {
    Parts& p = *parts_;
    for (std::size_t i = 0; i < kPrintMarks.size(); ++i) {
        QLineEdit* mark = makeTextBox(this, QString::fromLatin1(kPrintMarks[i].name), font(), true,
                                      QStringLiteral("ZELAN"));
        mark->setFocusPolicy(Qt::NoFocus);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Text, rgb(kPrintMarks[i].colour));
        pal.setColor(QPalette::Base, rgb(kPaper));
        mark->setPalette(pal);
        placeTwips(mark, 120, kPrintMarks[i].top, 615, 255);
        mark->hide();
        p.marks[i] = mark;
    }
}

void ReceiptWindow::buildNotice() {
    // A band along the window's foot, over the frame's lower part (empty but
    // on the longest receipts, which scroll), shown only while the receipt
    // is outdated; it moves nothing.
    Parts& p = *parts_;
    p.notice = new QLabel(kOutdatedNotice, this);
    p.notice->setObjectName(QStringLiteral("avisoDesactualizado"));
    p.notice->setFont(sansSerifFont(9.75, true));
    p.notice->setWordWrap(true);
    p.notice->setAlignment(Qt::AlignCenter);
    p.notice->setMargin(2);
    p.notice->setAccessibleName(kOutdatedNotice);
    p.notice->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFF80; color: #800000;"
                                           " border: 2px solid #C00000; }"));
    p.notice->hide();
}

void ReceiptWindow::placeNotice() {
    Parts& p = *parts_;
    // Under the receipt frame, clear of the panel.
    const int width = twips(kFrameLeft + kFrameWidth);
    const int height = std::max(p.notice->heightForWidth(width), p.notice->sizeHint().height());
    p.notice->setGeometry(0, this->height() - height, width, height);
    p.notice->raise();
}

void ReceiptWindow::setOutdated(bool outdated) {
    Parts& p = *parts_;
    if (p.outdated == outdated) return;
    p.outdated = outdated;
    if (outdated) {
        placeNotice();
        p.notice->show();
        QAccessibleEvent alert(p.notice, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else {
        p.notice->hide();
    }
}

bool ReceiptWindow::isOutdated() const { return parts_->outdated; }

bool ReceiptWindow::confirmOutdated(const QString& question) {
    Parts& p = *parts_;
    return !p.outdated || p.feedback.confirm(question);
}

void ReceiptWindow::connectOperations() {
    Parts& p = *parts_;
    connect(p.movedor, &QScrollBar::valueChanged, this, &ReceiptWindow::scrollTo);
    connect(p.volver, &QPushButton::clicked, this, &ReceiptWindow::volver);
    connect(p.imprimir, &QPushButton::clicked, this, &ReceiptWindow::imprimir);
    connect(p.salir, &QPushButton::clicked, this, &ReceiptWindow::salirRequested);

    p.feedback.askPdfPath = [this](const QString& message) -> QString {
        const auto answer = QMessageBox::question(this, QStringLiteral("Haberes"), message,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) return {};
        return choosePdfFile(QStringLiteral("Guardar el recibo como PDF"));
    };
    p.feedback.confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Haberes"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    p.feedback.tell = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Haberes"), message);
    };
    p.feedback.choosePdfPath = [this]() -> QString { return choosePdfFile(QStringLiteral("Guardar el recibo como PDF")); };

    // The receipt frame's own menu: how a line was computed, the receipt for a
    // spreadsheet, the printed page as a PDF file. The mouse opens it on the
    // point clicked; the keyboard on a focused line.
    p.sosten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p.sosten, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popUpMenu(at); });
    auto readers = [&p] {
        std::vector<LineReader*> all(p.lineReaders.begin(), p.lineReaders.end());
        all.insert(all.end(), p.totalReaders.begin(), p.totalReaders.end());
        return all;
    };
    for (LineReader* line : readers()) {
        connect(line, &LineReader::menuRequested, this,
                [this](LineReader* l) { popUpMenu(l->geometry().center(), true); });
        connect(line, &LineReader::focusedByKeyboard, this, &ReceiptWindow::bringIntoView);
    }
}

void ReceiptWindow::popUpMenu(const QPoint& framePos, bool fromKeyboard) {
    QMenu* menu = contextMenuAt(framePos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(parts_->sosten->mapToGlobal(framePos));
    // Opened from the keyboard, the menu starts on its first entry, so that
    // Enter does it at once.
    if (fromKeyboard) {
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
}

void ReceiptWindow::bringIntoView(QWidget* line) {
    // The bar moves just enough for the whole line to show in the window.
    const Parts& p = *parts_;
    const int top = p.frameTop + line->y() * 15;
    const int bottom = top + line->height() * 15;
    const int visible = height() * 15;
    int value = p.movedor->value();
    if (bottom > visible) value += bottom - visible + 15;
    else if (top < 0) value += top;
    else return;
    p.movedor->setValue(std::clamp(value, 0, p.movedor->maximum()));
}

ReceiptWindow::~ReceiptWindow() = default;

QScrollBar* ReceiptWindow::movedor() const { return parts_->movedor; }
QWidget* ReceiptWindow::sosten() const { return parts_->sosten; }
int ReceiptWindow::frameTopTwips() const { return parts_->frameTop; }
int ReceiptWindow::frameHeightTwips() const { return parts_->frameHeight; }
const QImage& ReceiptWindow::lastPage() const { return parts_->lastPage; }

void ReceiptWindow::setPrintFeedback(PrintFeedback feedback) {
    if (feedback.askPdfPath) parts_->feedback.askPdfPath = std::move(feedback.askPdfPath);
    if (feedback.tell) parts_->feedback.tell = std::move(feedback.tell);
    if (feedback.choosePdfPath) parts_->feedback.choosePdfPath = std::move(feedback.choosePdfPath);
    if (feedback.confirm) parts_->feedback.confirm = std::move(feedback.confirm);
}

void ReceiptWindow::refreshFromSheet() {
    Parts& p = *parts_;
    const ReceiptSheet& s = sheet_;
    auto setCell = [](QLabel* label, const Cell& cell) {
        label->setText(qs(cell.text));
        label->setVisible(cell.shown);
    };
    for (int r = 0; r < kSheetRows; ++r) {
        const SheetRow& row = s.rows[r];
        setCell(p.cod[r], row.cod);
        setCell(p.label10[r], row.Label10);
        setCell(p.label19[r], row.Label19);
        p.line8[r]->setVisible(row.Line8);
    }
    const QFont amountFont = sansSerifFont(9.75);
    for (int i = 0; i < kAmountCells; ++i) {
        QLabel* cell = p.label1[i];
        setCell(cell, s.Label1[i]);
        const bool deductions = i >= kSheetRows;
        const int r = deductions ? i - kSheetRows : i;
        const int right = deductions ? kDeductionsRight : kEarningsRight;
        int top = rowTop(r);
        if (i == 0) top = 720;
        if (deductions && r <= 11) top = 840 + 315 * r;
        const int leftRule = deductions ? kEarningsRule : kConceptRule;
        const int rightRule = deductions ? kTableRight : kEarningsRule;
        const bool fixed = std::find(kFixedWidthCells.begin(), kFixedWidthCells.end(), i) != kFixedWidthCells.end();
        fitAmount(cell, amountFont, leftRule, rightRule, right, top, fixed ? kFixedAmountWidth : 0);
    }

    // The block under the table, where the sheet's layout puts it.
    const TotalsLayout& t = s.totals;
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    for (std::size_t i = 0; i < kColumnRules.size(); ++i)
        p.columnRules[i]->vertical(kColumnRules[i].x, kTableTop, at(t.verticalRulesY2));
    p.line6->horizontal(kTableLeft, kTableRight, at(t.line6Y));
    p.line15->horizontal(kTableLeft, kTableRight, at(t.line15Y));
    p.line16->horizontal(kTableLeft, kTableRight, at(t.line16Y));
    p.line17->horizontal(kTableLeft, kTableRight, at(t.line17Y));
    fitToText(p.label15, 1770, at(t.thaberesTop), false);
    fitToText(p.label16, 1770, at(t.tdescuentosTop), false);
    fitToText(p.label17, 1770, at(t.liquidoTop), false);
    const QFont totalFont = sansSerifFont(9.75, true);
    // Each total ends at the right edge of the column texts/totals.h gives the
    // window: 5355 under haberes, 6475 under descuentos.
    const auto fitTotal = [&](QLabel* label, texts::Total total, float top) {
        if (texts::totalText(total).column(texts::Presentation::sheet) == AmountColumn::haberes)
            fitAmount(label, totalFont, kConceptRule, kEarningsRule, 5355, at(top));
        else
            fitAmount(label, totalFont, kEarningsRule, kTableRight, 6475, at(top));
    };
    p.thaberes->setValue(qs(s.thaberes));
    fitTotal(p.thaberes, texts::Total::haberes, t.thaberesTop);
    p.tdescuentos->setValue(qs(s.tdescuentos));
    fitTotal(p.tdescuentos, texts::Total::descuentos, t.tdescuentosTop);
    p.liquido->setValue(qs(s.liquido));
    fitTotal(p.liquido, texts::Total::liquido, t.liquidoTop);
    p.docente->setValue(qs(s.docente));

    // The panel's header fields.
    p.carsel->setText(qs(s.carsel));
    {
        // Grows to fit its text, never narrower than its place in the layout.
        const QFontMetrics fm(p.carsel->font());
        const int width = std::max(twips(3360), fm.horizontalAdvance(p.carsel->text()) + 4);
        p.carsel->setGeometry(twips(7680), twips(480), width, std::max(twips(300), fm.height()));
    }
    p.label11->setText(qs(s.Label11));
    // The code box is named by the caption over it, code or hours.
    p.numcargo->setAccessibleName(s.Label11.empty() ? QString::fromUtf8("Código del cargo") : qs(s.Label11));
    auto setBox = [](QLineEdit* box, const std::string& text) {
        box->setText(qs(text));
        box->setCursorPosition(0);
    };
    setBox(p.numcargo, s.numcargo);
    setBox(p.punbasicos, s.punbasicos);
    setBox(p.proljor, s.proljor);
    setBox(p.jorcom, s.jorcom);
    setBox(p.tardif, s.tardif);
    setBox(p.compbas, s.compbas);
    setBox(p.text10, s.Text10);
    for (QWidget* w : std::initializer_list<QWidget*>{p.label14, p.proljor, p.label20, p.jorcom, p.label21,
                                                      p.tardif, p.label2, p.compbas})
        w->setVisible(s.positionPointsShown);
    explainCells();
    readLinesAloud();
}

namespace {

QString explanationOf(const Receipt& receipt, int line) {
    const char sep = receipt.decimalSeparator;
    switch (line) {
        case -1: return qs(texts::explanationText(texts::totalText(texts::Total::haberes).explanation(receipt), sep));
        case -2: return qs(texts::explanationText(texts::totalText(texts::Total::descuentos).explanation(receipt), sep));
        case -3: return qs(texts::explanationText(texts::totalText(texts::Total::liquido).explanation(receipt), sep));
        default: break;
    }
    if (line < 0 || line >= receipt.lineCount) return {};
    return qs(texts::explanationText(receipt.lineSlots[static_cast<std::size_t>(line)].explanation, sep));
}

// "010 Antigüedad", "Total Haberes": what the explanation box is about.
QString subjectOf(const Receipt& receipt, int line) {
    switch (line) {
        case -1: return qs(texts::totalText(texts::Total::haberes).caption);
        case -2: return qs(texts::totalText(texts::Total::descuentos).caption);
        case -3: return qs(texts::totalText(texts::Total::liquido).caption);
        default: break;
    }
    const PayLine& l = receipt.lineSlots[static_cast<std::size_t>(line)];
    return QString::fromUtf8(l.code.data(), static_cast<qsizetype>(l.code.size())) + QLatin1Char(' ') +
           QString::fromUtf8(l.conceptText.data(), static_cast<qsizetype>(l.conceptText.size()));
}

}  // namespace

void ReceiptWindow::explainCells() {
    Parts& p = *parts_;
    for (int r = 0; r < kSheetRows; ++r) {
        const QString text = r < receipt_.lineCount ? explanationOf(receipt_, r) : QString();
        for (QWidget* cell : {static_cast<QWidget*>(p.cod[r]), static_cast<QWidget*>(p.label10[r]),
                              static_cast<QWidget*>(p.label19[r]), static_cast<QWidget*>(p.label1[r]),
                              static_cast<QWidget*>(p.label1[r + kSheetRows])}) {
            cell->setToolTip(text);
            cell->setAccessibleDescription(text);
        }
    }
    const bool computed = receipt_.lineCount > 0;
    const std::array<std::pair<int, std::array<QWidget*, 2>>, 3> totals{{
        {-1, {p.label15, p.thaberes}},
        {-2, {p.label16, p.tdescuentos}},
        {-3, {p.label17, p.liquido}},
    }};
    for (const auto& [which, cells] : totals) {
        const QString text = computed ? explanationOf(receipt_, which) : QString();
        for (QWidget* cell : cells) {
            cell->setToolTip(text);
            cell->setAccessibleDescription(text);
        }
    }
    if (p.explanationBox && p.explanationBox->isVisible()) p.explanationBox->hide();
}

int ReceiptWindow::lineAt(const QPoint& framePos) const {
    const Parts& p = *parts_;
    const int y = framePos.y();
    for (int r = 0; r < receipt_.lineCount && r < kSheetRows; ++r) {
        if (y >= twips(rowTop(r)) && y < twips(separatorY(r))) return r;
    }
    if (receipt_.lineCount == 0) return kNoLine;
    const int line6 = p.line6->geometry().top();
    const int line15 = p.line15->geometry().top();
    const int line16 = p.line16->geometry().top();
    const int line17 = p.line17->geometry().top();
    if (y >= line6 && y < line15) return -1;
    if (y >= line15 && y < line16) return -2;
    if (y >= line16 && y < line17) return -3;
    return kNoLine;
}

QMenu* ReceiptWindow::contextMenuAt(const QPoint& framePos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuRecibo"));
    const int line = lineAt(framePos);
    QAction* how = menu->addAction(QString::fromUtf8("¿Cómo se calculó esta línea?"));
    how->setObjectName(QStringLiteral("comoSeCalculo"));
    how->setEnabled(line != kNoLine);
    connect(how, &QAction::triggered, this, [this, line] { showExplanation(line); });
    QAction* copy = menu->addAction(QStringLiteral("Copiar el recibo"));
    copy->setObjectName(QStringLiteral("copiarRecibo"));
    copy->setEnabled(receipt_.lineCount > 0);
    connect(copy, &QAction::triggered, this, &ReceiptWindow::copyReceipt);
    QAction* pdf = menu->addAction(QString::fromUtf8("Guardar como PDF…"));
    pdf->setObjectName(QStringLiteral("guardarPdf"));
    connect(pdf, &QAction::triggered, this, &ReceiptWindow::saveAsPdf);
    return menu;
}

void ReceiptWindow::showExplanation(int line) {
    Parts& p = *parts_;
    const QString text = explanationOf(receipt_, line);
    if (text.isEmpty()) return;
    if (!p.explanationBox) {
        p.explanationBox = new QDialog(this, Qt::Window);
        p.explanationBox->setObjectName(QStringLiteral("explicacion"));
        p.explanationBox->setModal(false);
        auto* layout = new QVBoxLayout(p.explanationBox);
        p.explanationText = new QPlainTextEdit(p.explanationBox);
        p.explanationText->setObjectName(QStringLiteral("textoExplicacion"));
        p.explanationText->setReadOnly(true);
        p.explanationText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        p.explanationText->setAccessibleName(QString::fromUtf8("Cómo se calculó"));
        layout->addWidget(p.explanationText);
        auto* buttons = new QDialogButtonBox(p.explanationBox);
        // "Volver", as in the receipt window; Esc does the same.
        QPushButton* close = buttons->addButton(QStringLiteral("Volver"), QDialogButtonBox::RejectRole);
        close->setObjectName(QStringLiteral("Volver"));
        connect(buttons, &QDialogButtonBox::rejected, p.explanationBox, &QDialog::hide);
        layout->addWidget(buttons);
        p.explanationBox->resize(twips(7200), twips(2400));
    }
    p.explanationBox->setWindowTitle(QString::fromUtf8("¿Cómo se calculó? ") + subjectOf(receipt_, line));
    p.explanationText->setPlainText(subjectOf(receipt_, line) + QStringLiteral(": ") + text);
    p.explanationBox->show();
    p.explanationBox->raise();
    p.explanationBox->activateWindow();
    p.explanationText->setFocus(Qt::OtherFocusReason);
}

QDialog* ReceiptWindow::explanationBox() const { return parts_->explanationBox; }

void ReceiptWindow::copyReceipt() {
    if (receipt_.lineCount == 0) return;
    // Tab-separated text and an HTML table: the table keeps the codes as text.
    QGuiApplication::clipboard()->setMimeData(receiptMimeData(receipt_));
}

void ReceiptWindow::presentReceipt() {
    refreshFromSheet();
    setEnabled(true);
    showWindow(this);
    // The keyboard starts on the first line, from which the receipt reads
    // line by line down to the net pay. Its first reading begins with whose
    // receipt it is and for which post or hours.
    if (receipt_.lineCount > 0) {
        LineReader* first = parts_->lineReaders[0];
        first->readHeadingOnce(heading());
        first->setFocus(Qt::OtherFocusReason);
    }
}

QString ReceiptWindow::heading() const {
    // "Recibo de sueldos de: Juana Pérez. Maestro De Grado Jornada Completa,
    // Código del cargo 813".
    const Parts& p = *parts_;
    QStringList said;
    if (!p.docente->text().isEmpty()) said << p.label18->text() + QLatin1Char(' ') + p.docente->text();
    QStringList post;
    if (!p.carsel->text().isEmpty()) post << p.carsel->text();
    if (!p.numcargo->text().isEmpty()) post << p.numcargo->accessibleName() + QLatin1Char(' ') + p.numcargo->text();
    if (!post.isEmpty()) said << post.join(QStringLiteral(", "));
    return said.join(QStringLiteral(". "));
}

namespace {

// "001, $, Asign. de la categoría, haberes $680,8652": a line's cells in
// their order, the amount named by its column.
QString lineReading(const PayLine& line, char sep) {
    QStringList parts;
    parts << qs(line.code);
    if (line.quantity && !line.quantity->empty()) parts << qs(*line.quantity);
    parts << qs(line.conceptText);
    const QString column = line.column == AmountColumn::haberes ? QStringLiteral("haberes") : QStringLiteral("descuentos");
    parts << column + QLatin1Char(' ') + qs(texts::amountText(line.code, line.amount, sep));
    return parts.join(QStringLiteral(", "));
}

}  // namespace

void ReceiptWindow::readLinesAloud() {
    Parts& p = *parts_;
    const Receipt& r = receipt_;
    const int rowHeight = twips(separatorY(0)) - twips(rowTop(0));
    for (int i = 0; i < Receipt::kMaxLines; ++i) {
        LineReader* line = p.lineReaders[static_cast<std::size_t>(i)];
        const bool shown = i < r.lineCount;
        if (shown) {
            line->setGeometry(twips(kTableLeft), twips(rowTop(i)), twips(kTableRight) - twips(kTableLeft), rowHeight);
            line->setAccessibleName(lineReading(r.lineSlots[static_cast<std::size_t>(i)], r.decimalSeparator));
            line->setAccessibleDescription(explanationOf(r, i));
        }
        line->setVisible(shown);
    }
    const std::array<std::pair<QLabel*, ValueLabel*>, 3> totals{{
        {p.label15, p.thaberes}, {p.label16, p.tdescuentos}, {p.label17, p.liquido}}};
    const std::array<Rule*, 4> rules{p.line6, p.line15, p.line16, p.line17};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        LineReader* line = p.totalReaders[i];
        const bool shown = r.lineCount > 0;
        if (shown) {
            const int top = rules[i]->geometry().top();
            line->setGeometry(twips(kTableLeft), top, twips(kTableRight) - twips(kTableLeft),
                              std::max(1, rules[i + 1]->geometry().top() - top));
            line->setAccessibleName(totals[i].first->text() + QLatin1Char(' ') + totals[i].second->text());
            line->setAccessibleDescription(explanationOf(r, -1 - static_cast<int>(i)));
        }
        line->setVisible(shown);
    }
}

void ReceiptWindow::scrollTo(int value) {
    Parts& p = *parts_;
    p.frameTop = kFrameTopAtZero - value;
    p.frameHeight = kFrameHeight + value;
    placeTwips(p.sosten, kFrameLeft, p.frameTop, kFrameWidth, p.frameHeight);
    p.lines->setGeometry(p.sosten->rect());
}

void ReceiptWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QScrollBar* bar = parts_->movedor;
    const int height = std::max(0, frameGeometry().height() - twips(400));
    bar->setGeometry(bar->x(), bar->y(), bar->width(), height);
    placeNotice();
}

void ReceiptWindow::closeEvent(QCloseEvent* event) {
    // Closing through the frame is "Volver": the window is only hidden.
    event->ignore();
    volver();
}

void ReceiptWindow::volver() {
    setEnabled(false);
    hide();
    emit volverRequested();
}

struct ReceiptWindow::PreparedPage {
    PageDrawing drawing;
};

ReceiptWindow::PreparedPage ReceiptWindow::preparePage() {
    Parts& p = *parts_;
    const std::array<QWidget*, 5> notes{p.volver, p.imprimir, p.salir, p.text1, p.text12};
    // The notice is the screen's, not the paper's.
    const bool noticeShown = !p.notice->isHidden();
    p.notice->hide();

    // Hiding the focused button would hand the focus to a text box, whose
    // selected text would then show on the page.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) focused->clearFocus();
    else focused = nullptr;

    for (QWidget* w : notes) w->hide();
    fillColour(p.sosten, rgb(kPaper));
    fillColour(this, rgb(kPaper));
    for (QLineEdit* mark : p.marks) mark->show();

    // A long receipt's totals block can lie below the client area; the page
    // then reaches down to just under its last rule, so that no receipt is
    // printed without its net pay.
    const int totalsBottom = p.sosten->y() + p.line17->geometry().bottom() + 1 + twips(kTotalsMargin);
    const int pageBottom = totalsBottom > height() ? totalsBottom : 0;
    p.lastPage = capturePage(this, p.sosten, pageBottom);
    PreparedPage page{recordPage(this, p.sosten, pageBottom)};

    for (QLineEdit* mark : p.marks) mark->hide();
    fillColour(p.sosten, rgb(kFrameColour));
    fillColour(this, rgb(kPrintedWindowColour));
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) (*it)->show();
    p.notice->setVisible(noticeShown);
    if (focused) focused->setFocus(Qt::OtherFocusReason);
    return page;
}

void ReceiptWindow::imprimir() {
    Parts& p = *parts_;
    if (p.printPending || !confirmOutdated(kOutdatedPrintQuestion)) return;
    const PreparedPage page = preparePage();
    // The print system is asked on a thread of its own: one that does not
    // answer holds nothing here, and after a few seconds the user is told.
    // A click while it is being asked waits for the same answer. (Disabling
    // the button would hand the keyboard to "Salir".)
    p.printPending = true;
    printInBackground(this, page.drawing, kPrinterPatienceMs, [this, drawing = page.drawing](const PrintOutcome& outcome) {
        Parts& parts = *parts_;
        parts.printPending = false;
        if (outcome.status == PrintStatus::printed) return;
        const QString path = parts.feedback.askPdfPath(printFailureMessage(outcome));
        if (!path.isEmpty()) writePdf(drawing, path);
    });
}

bool ReceiptWindow::printPending() const { return parts_->printPending; }

void ReceiptWindow::saveAsPdf() {
    Parts& p = *parts_;
    if (!confirmOutdated(kOutdatedSaveQuestion)) return;
    const QString path = p.feedback.choosePdfPath();
    if (path.isEmpty()) return;
    writePdf(preparePage().drawing, path);
}

void ReceiptWindow::writePdf(const PageDrawing& drawing, QString path) {
    // A name without the extension gets it.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    const QString why = savePagePdf(drawing, path);
    if (!why.isEmpty())
        parts_->feedback.tell(
            QStringLiteral("No se pudo guardar el archivo PDF «%1»: %2").arg(QDir::toNativeSeparators(path), why));
}

QString ReceiptWindow::choosePdfFile(const QString& title) {
    Parts& p = *parts_;
    // Qt's own dialog, which speaks the program's Spanish on every desktop.
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("guardarPdfDialogo"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Archivos PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(p.pdfFolder.isEmpty() ? QDir::homePath() : p.pdfFolder);
    dialog.selectFile(proposedPdfName(qs(receipt_.docente), QDate::currentDate()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    p.pdfFolder = QFileInfo(path).absolutePath();  // offered next time
    return path;
}

QString proposedPdfName(const QString& docente, const QDate& date) {
    // Characters no file system takes, or that split a path, become blanks.
    QString name;
    for (const QChar c : docente) {
        const bool bad = c.unicode() < 0x20 || c == QChar(0x7F) ||
                         QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? QLatin1Char(' ') : c;
    }
    // No hidden file, nor a name of dots alone.
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' '))) name.remove(0, 1);
    name = name.left(100).trimmed();
    const QString day = date.toString(Qt::ISODate);
    return name.isEmpty() ? QStringLiteral("Recibo %1.pdf").arg(day) : QStringLiteral("Recibo %1 %2.pdf").arg(name, day);
}

}  // namespace sueldara::ui
