/*
 * Turns tables of typed cells into clipboard text. textCell makes a text inert and single-line;
 * the two table writers render the same rows as tab-separated text and as an HTML table, and
 * tableMimeData packs both into one object. receiptRows lays a computed receipt out as such rows
 * for the three receipt functions.
 */
#include "ui/receipt_copy.h"

#include <QMimeData>
#include <QStringList>

#include <vector>

#include "ui/controls.h"
#include "texts/amount_text.h"
#include "texts/captions.h"
#include "texts/cell_text.h"
#include "texts/totals.h"

namespace sueldara::ui {

CopyCell textCell(std::string_view text) {
    const std::string inert = texts::inertCellText(text);
    QString t = QString::fromUtf8(inert.data(), static_cast<qsizetype>(inert.size()));
    // A tab or line break would split the cell or the row in the tab-separated flavour, so each
    // becomes a space.
    for (QChar& c : t) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    }
    return {t, CellKind::text};
}
// The QString form goes through UTF-8 so that both overloads keep one rule.
CopyCell textCell(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return textCell(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
// A code is cleaned like any text but marked as a code, so the HTML writer types it as text and
// "001" keeps its zeros.
CopyCell codeCell(std::string_view code) { return {textCell(code).text, CellKind::code}; }

QString tableAsTabSeparated(const std::vector<CopyRow>& rows) {
    QStringList lines;
    for (const CopyRow& row : rows) {
        QStringList cells;
        for (const CopyCell& cell : row) cells << cell.text;
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line, the last included, ends with a newline; an empty table gives a single newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString tableAsHtml(const std::vector<CopyRow>& rows) {
    QString html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n");
    for (const CopyRow& row : rows) {
        html += QStringLiteral("<tr>");
        for (const CopyCell& cell : row) {
            // Texts and codes are typed as text for every spreadsheet that
            // reads the table: Excel's number format, LibreOffice's sdnum.
            if (cell.kind == CellKind::amount)
                html += QStringLiteral("<td>");
            else
                html += QStringLiteral("<td style=\"mso-number-format:'\\@'\" sdnum=\"1033;0;@\" x:str>");
            // Escaping keeps a concept holding "<" or "&" from turning into markup.
            html += cell.text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html;
}

QMimeData* tableMimeData(const std::vector<CopyRow>& rows) {
    // The caller owns the returned object.
    auto* data = new QMimeData;
    data->setText(tableAsTabSeparated(rows));
    data->setHtml(tableAsHtml(rows));
    return data;
}

namespace {

// The rows both flavours share.
std::vector<CopyRow> receiptRows(const Receipt& r) {
    // Amounts are written with the receipt's own decimal separator.
    const char sep = r.decimalSeparator;
    const auto amount = [sep](Money m) { return CopyCell{qs(texts::moneyText(m, sep)), CellKind::amount}; };
    const CopyCell none;
    std::vector<CopyRow> rows;
    rows.push_back({textCell(texts::kTeacherCaption), textCell(r.docente)});
    rows.push_back({textCell(r.header.caption), codeCell(r.header.codeOrHours)});
    rows.push_back({textCell(texts::kPointsCaption), textCell(r.header.points), textCell(r.header.title)});
    rows.push_back({textCell(texts::kCodeCaption), textCell(texts::kQuantityCaption), textCell(texts::kConceptCaption),
                    textCell(texts::kHaberesCaption), textCell(texts::kDescuentosCaption)});
    for (const PayLine& l : r.lines()) {
        const bool earnings = l.column == AmountColumn::haberes;
        // Each line's amount goes in the earnings or the deductions column and leaves the other
        // empty; a line with no quantity gets an empty cell.
        rows.push_back({codeCell(l.code), l.quantity ? textCell(*l.quantity) : none, textCell(l.conceptText),
                        earnings ? amount(l.amount) : none, earnings ? none : amount(l.amount)});
    }
    // The totals follow the lines with their first two cells empty, each amount in the column the
    // totals table gives the sheet.
    for (const texts::TotalText& t : texts::kTotals) {
        const bool earnings = t.column(texts::Presentation::sheet) == AmountColumn::haberes;
        rows.push_back({none, none, textCell(t.caption), earnings ? amount(r.*t.amount) : none,
                        earnings ? none : amount(r.*t.amount)});
    }
    // The receipt's date and time end the table.
    rows.push_back({textCell(QStringLiteral("Fecha")), textCell(r.dateTime)});
    return rows;
}

}  // namespace

QString receiptAsTabSeparated(const Receipt& receipt) { return tableAsTabSeparated(receiptRows(receipt)); }

QString receiptAsHtml(const Receipt& receipt) { return tableAsHtml(receiptRows(receipt)); }

QMimeData* receiptMimeData(const Receipt& receipt) { return tableMimeData(receiptRows(receipt)); }

}  // namespace sueldara::ui
