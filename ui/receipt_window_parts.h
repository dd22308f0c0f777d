#pragma once
// The receipt window's parts: every widget the layout builds, the drawing
// fills, the readings name and the export hides for the page, and the state
// the window keeps between its operations (the frame's place, the last page,
// the explanation box, the outdated notice, a print waiting for its answer).

#include <QImage>
#include <QString>

#include <array>

#include "ui/controls.h"
#include "ui/receipt_window.h"
#include "ui/receipt_window_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sueldara::ui {

struct ReceiptWindow::Parts {
    using Rule = receipt_layout::Rule;

    QWidget* sosten = nullptr;
    std::array<QLabel*, kSheetRows> cod{};
    std::array<QLabel*, kSheetRows> label10{};
    std::array<QLabel*, kSheetRows> label19{};
    std::array<Rule*, kSheetRows> line8{};
    std::array<QLabel*, kAmountCells> label1{};
    std::array<Rule*, receipt_layout::kColumnRules.size()> columnRules{};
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
    std::array<QLineEdit*, receipt_layout::kPrintMarks.size()> marks{};

    int frameTop = receipt_layout::kFrameTopAtZero;
    int frameHeight = receipt_layout::kFrameHeight;

    QImage lastPage;
    PageDrawing lastDrawing;
    PrintFeedback feedback;

    QDialog* explanationBox = nullptr;
    QPlainTextEdit* explanationText = nullptr;

    QLabel* notice = nullptr;  // the receipt no longer matches the entered data
    bool outdated = false;

    bool printPending = false;  // "Imprimir" waits for the print system
    QString pdfFolder;          // where the last PDF file went
};

}  // namespace sueldara::ui
