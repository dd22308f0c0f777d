/*
 * Turns a computed Receipt into the display state of the receipt sheet. fillSheet drives the other
 * functions: clearSheet hides the cells and resets rowCount, appendLine writes each pay line into
 * the next row, and placeTotals then moves the totals block below the rows written. placeTotals
 * therefore has to run after the last appendLine.
 */
#include "ui/receipt_sheet.h"

#include "texts/amount_text.h"

namespace sueldara::ui {

ReceiptSheet::ReceiptSheet() {
    // Start state of the window's cells: codes and concepts hidden, quantity
    // cells, amount cells and separators shown, every text empty.
    for (Cell& cell : Label1) cell.shown = true;
    // With rowCount 0 the totals block sits right under the table's top rows: line6Y 1050 and
    // line17Y 2350.
    placeTotals(*this);
}

void clearSheet(ReceiptSheet& sheet) {
    for (Cell& cell : sheet.Label1) cell.shown = false;
    for (SheetRow& row : sheet.rows) {
        row.Line8 = false;
        // Label10 is shown by default, and appendLine only turns it back on when a quantity
        // exists, so hiding it here is what keeps a line without a quantity from showing a stale
        // one.
        row.Label10.shown = false;
        row.Label19.shown = false;
        row.cod.shown = false;
    }
    sheet.rowCount = 0;
}

void appendLine(ReceiptSheet& sheet, const ReceiptLine& line, char decimalSeparator) {
    const int r = sheet.rowCount;
    // A full sheet drops the line, and rowCount is not advanced.
    if (r < 0 || r >= kSheetRows) return;
    SheetRow& row = sheet.rows[static_cast<std::size_t>(r)];
    row.cod = {line.code, true};
    row.Label19 = {line.conceptText, true};
    row.Line8 = true;
    if (line.quantity) {
        row.Label10 = {*line.quantity, true};
    }
    // Earnings go to cell r and deductions to r + 27, so a deduction in row 3 lands in Label1
    // index 30.
    const int cell = line.column == AmountColumn::haberes ? r : r + kSheetRows;
    sheet.Label1[static_cast<std::size_t>(cell)] = {texts::amountText(line.code, line.amount, decimalSeparator), true};
    sheet.rowCount = r + 1;
}

void placeTotals(ReceiptSheet& sheet) {
    // Each written row pushes the block 315 twips down, which is rowTop's pitch. For example,
    // rowCount 2 gives a shift of 630, line6Y 1680 and line17Y 2980.
    const int shift = 315 * sheet.rowCount;
    TotalsLayout& t = sheet.totals;
    t.verticalRulesY2 = static_cast<float>(2350 + shift);
    t.line6Y = static_cast<float>(1050 + shift);
    t.thaberesTop = static_cast<float>(1250 + shift);
    t.line15Y = static_cast<float>(1550 + shift);
    t.tdescuentosTop = static_cast<float>(1650 + shift);
    t.line16Y = static_cast<float>(1950 + shift);
    t.liquidoTop = static_cast<float>(2050 + shift);
    t.line17Y = static_cast<float>(2350 + shift);
}

void fillSheet(const Receipt& receipt, ReceiptSheet& sheet) {
    const char sep = receipt.decimalSeparator;
    clearSheet(sheet);
    for (const PayLine& line : receipt.lines()) {
        appendLine(sheet,
                   ReceiptLine{std::string(line.code), line.quantity, std::string(line.conceptText), line.amount,
                               line.column},
                   sep);
    }
    const ReceiptHeader& h = receipt.header;
    sheet.Label11.assign(h.caption);
    sheet.numcargo = h.codeOrHours;
    sheet.punbasicos = h.points;
    sheet.carsel = h.title;
    sheet.positionPointsShown = h.positionPointsShown;
    sheet.proljor = h.proljor;
    sheet.jorcom = h.jorcom;
    sheet.tardif = h.tardif;
    sheet.compbas = h.compbas;

    placeTotals(sheet);
    sheet.thaberes = texts::totalAmountText(receipt.totalHaberes, sep);
    sheet.tdescuentos = texts::totalAmountText(receipt.totalDescuentos, sep);
    sheet.liquido = texts::totalAmountText(receipt.liquidoPagar, sep);
    sheet.docente = receipt.docente;
    sheet.Text10 = receipt.dateTime;
}

}  // namespace sueldara::ui
