// The receipt window's readings: the line readers over the frame, their names
// (the line's cells, or a total's caption and amount), descriptions (how it
// was computed) and places, and the heading the first reading begins with.

#include "ui/receipt_readings.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

#include "ui/receipt_explanations.h"
#include "ui/receipt_window_parts.h"
#include "texts/amount_text.h"

namespace sueldara::ui {

using namespace receipt_layout;

QString lineReading(const PayLine& line, char sep) {
    QStringList parts;
    parts << qs(line.code);
    if (line.quantity && !line.quantity->empty()) parts << qs(*line.quantity);
    parts << qs(line.conceptText);
    const QString column = line.column == AmountColumn::haberes ? QStringLiteral("haberes") : QStringLiteral("descuentos");
    parts << column + QLatin1Char(' ') + qs(texts::amountText(line.code, line.amount, sep));
    return parts.join(QStringLiteral(", "));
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

}  // namespace sueldara::ui
