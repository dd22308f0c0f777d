#pragma once
// Where everything of the receipt window "Haberes" lies, in twips (15 to a
// pixel): the client area and its colours, the receipt frame and its line
// table, the columns and rules of the table, the totals block's edges, the
// panel's fields and buttons and the print marks. The window's parts are built
// from these tables (receipt_window_layout.cpp) and the drawing places the
// sheet's cells by them.

#include <QWidget>

#include <algorithm>
#include <array>

#include "ui/receipt_sheet.h"
#include "ui/services.h"

class QFont;
class QLineEdit;
class QPushButton;

namespace sueldara::ui::receipt_layout {

// A box of the layout: left, top, width, height.
struct TwipsBox {
    int left, top, width, height;
};

// Client area and colours of the window.
inline constexpr int kClientWidth = 11880;
inline constexpr int kClientHeight = 8490;
// Down to the buttons, with room under them for the outdated notice.
inline constexpr int kMinimumClientHeight = 7680;
inline constexpr const char* kWindowColour = "#008080";
inline constexpr const char* kPrintedWindowColour = "#00C0C0";
inline constexpr const char* kFrameColour = "#C0FFC0";
inline constexpr const char* kPaper = "#FFFFFF";

// The receipt frame in the window; its top and height follow the scroll bar.
inline constexpr int kFrameLeft = 840;
inline constexpr int kFrameWidth = 6840;
inline constexpr int kFrameHeight = 12000;
inline constexpr int kFrameTopAtZero = 100;
// White kept under the totals block's last rule on a lengthened page.
inline constexpr int kTotalsMargin = 60;

// The line table inside the frame.
inline constexpr int kCellHeight = 300;
inline constexpr int kTableLeft = 300;
inline constexpr int kTableRight = 6570;
inline constexpr int kTableTop = 735;
inline constexpr int kEarningsRight = 5250;
inline constexpr int kDeductionsRight = 6450;
// The rules left of the earnings column (Line2) and between the two amount
// columns (Line1).
inline constexpr int kConceptRule = 4185;
inline constexpr int kEarningsRule = 5340;
inline constexpr int kFixedAmountWidth = 1005;
inline constexpr std::array<int, 7> kFixedWidthCells{21, 22, 23, 25, 26, 52, 53};

// The text columns of a row: left edge and width (row 23's quantity sits a
// little to the right).
struct TextColumn {
    int left, width;
};
inline constexpr TextColumn kCodeColumn{510, 495};
inline constexpr TextColumn kQuantityColumn{1140, 495};
inline constexpr int kQuantityLeftOfRow23 = 1155;
inline constexpr TextColumn kConceptColumn{1770, 2355};

// The top of amount cell i (Label1(i)): its row's, but for the first earnings
// cell, a little higher, and the first twelve deductions cells, lower.
constexpr int amountTop(int cell) {
    const bool deductions = cell >= kSheetRows;
    const int r = deductions ? cell - kSheetRows : cell;
    if (cell == 0) return 720;
    if (deductions && r <= 11) return 840 + 315 * r;
    return rowTop(r);
}

// The totals block: captions start at the concept column; the amounts end at
// these edges (Total Haberes' lies past the rule at 5340 and is kept inside).
inline constexpr int kTotalCaptionLeft = 1770;
inline constexpr int kTotalHaberesRight = 5355;
inline constexpr int kTotalDeductionsRight = 6475;

// "Recibo de sueldos de:" and the teacher's name, at the frame's top.
inline constexpr TwipsBox kDocenteCaptionBox{360, 240, 2295, 375};
inline constexpr TwipsBox kDocenteBox{3030, 210, 3135, 375};

// The column rules, left to right: x and name.
struct ColumnRule {
    int x;
    const char* name;
};
inline constexpr std::array<ColumnRule, 6> kColumnRules{{
    {300, "Line3_1"},
    {1035, "Line7"},
    {1665, "Line5"},
    {4185, "Line2"},
    {5340, "Line1"},
    {6570, "Line3_0"},
}};

// The panel right of the frame.
inline constexpr TwipsBox kHeadingBox{7680, 0, 3375, 375};  // "Haberes desde Octubre 08"
inline constexpr TwipsBox kCarselBox{7680, 480, 3360, 300};  // the post's name; grows to fit it
// The header fields under their captions; every field is 1275 by 360.
inline constexpr int kFieldWidth = 1275;
inline constexpr int kFieldHeight = 360;
inline constexpr TwipsBox kCommentLineBox{9720, 1560, 1695, 285};  // Text12
inline constexpr TwipsBox kCommentBox{9720, 1920, 1695, 2895};     // Text11
inline constexpr TwipsBox kPrintNoteBox{8880, 7200, 2415, 285};    // Text1
inline constexpr TwipsBox kDateBox{8880, 7680, 2415, 375};         // Text10
inline constexpr TwipsBox kScrollBarBox{11520, 0, 345, 8565};      // movedor
// The explanation box's first size.
inline constexpr int kExplanationWidth = 7200;
inline constexpr int kExplanationHeight = 2400;

// The print marks: name, top, text colour; each 615 by 255 at the left edge.
struct PrintMark {
    const char* name;
    int top;
    const char* colour;
};
inline constexpr TwipsBox kPrintMarkBox{120, 0, 615, 255};
inline constexpr std::array<PrintMark, 8> kPrintMarks{{
    {"Text3", 360, "#E0E0E0"},
    {"Text2", 840, "#C0C0C0"},
    {"Text5", 1320, "#808080"},
    {"Text4", 1800, "#404040"},
    {"Text7", 2280, "#E0E0E0"},
    {"Text9", 2760, "#C0C0C0"},
    {"Text6", 3240, "#808080"},
    {"Text8", 3720, "#404040"},
}};

inline void place(QWidget* widget, const TwipsBox& box) {
    placeTwips(widget, box.left, box.top, box.width, box.height);
}

// A straight black rule. Its geometry is the line's box; a horizontal rule
// from x1 to x2 at y covers [x1, x2] one rule width high, starting at y.
class Rule : public QWidget {
public:
    Rule(QWidget* parent, const QString& name, int thickness);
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

}  // namespace sueldara::ui::receipt_layout
