/*
 * Copies a computed receipt onto the display sheet. It clears the sheet, appends each line in
 * order, copies the header fields, then places and writes the three totals as "$ " texts, all with
 * the receipt's decimal separator.
 */
#include "receipt.h"

namespace sueldara {

void fillSheet(const Receipt& receipt, ReceiptSheet& sheet) {
    const char sep = receipt.decimalSeparator;
    clearSheet(sheet);
    for (const PayLine& line : receipt.lines()) {
        // Each line's code and concept views are copied into std::string, so the ReceiptLine keeps
        // no view into the receipt.
        appendLine(sheet,
                   ReceiptLine{std::string(line.code), line.quantity, std::string(line.conceptText), line.amount,
                               line.column},
                   sep);
    }
    sheet.Label11.assign(receipt.header.Label11);
    sheet.numcargo = receipt.header.numcargo;
    sheet.punbasicos = receipt.header.punbasicos;
    sheet.carsel = receipt.header.carsel;
    sheet.positionPointsShown = receipt.header.positionPointsShown;

    placeTotals(sheet);
    sheet.thaberes = "$ " + moneyText(receipt.totalHaberes, sep);
    sheet.tdescuentos = "$ " + moneyText(receipt.totalDescuentos, sep);
    sheet.liquido = "$ " + moneyText(receipt.liquidoPagar, sep);
    sheet.docente = receipt.docente;
    sheet.Text10 = receipt.dateTime;
}

}  // namespace sueldara
