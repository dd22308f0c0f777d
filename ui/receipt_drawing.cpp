// The receipt window drawing its sheet: every cell's text and whether it
// shows, the amounts fitted into their columns, the rules and the totals block
// where the sheet's layout puts them, and the panel's header fields. The
// drawing computes nothing: it shows what the sheet holds.

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "ui/receipt_window_parts.h"
#include "texts/totals.h"

namespace sueldara::ui {

using namespace receipt_layout;

namespace {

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

void ReceiptWindow::drawSheet() {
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
        const int right = deductions ? kDeductionsRight : kEarningsRight;
        const int top = amountTop(i);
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
    fitToText(p.label15, kTotalCaptionLeft, at(t.thaberesTop), false);
    fitToText(p.label16, kTotalCaptionLeft, at(t.tdescuentosTop), false);
    fitToText(p.label17, kTotalCaptionLeft, at(t.liquidoTop), false);
    const QFont totalFont = sansSerifFont(9.75, true);
    // Each total ends at the right edge of the column the totals table gives
    // the window.
    const auto fitTotal = [&](QLabel* label, texts::Total total, float top) {
        if (texts::totalText(total).column(texts::Presentation::sheet) == AmountColumn::haberes)
            fitAmount(label, totalFont, kConceptRule, kEarningsRule, kTotalHaberesRight, at(top));
        else
            fitAmount(label, totalFont, kEarningsRule, kTableRight, kTotalDeductionsRight, at(top));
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
        const int width = std::max(twips(kCarselBox.width), fm.horizontalAdvance(p.carsel->text()) + 4);
        p.carsel->setGeometry(twips(kCarselBox.left), twips(kCarselBox.top), width,
                              std::max(twips(kCarselBox.height), fm.height()));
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
}

}  // namespace sueldara::ui
