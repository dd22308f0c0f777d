/*
 * Turns a ComparisonView into text for display, copying and printing. The view is either a
 * computed receipt against a paid one, or the current calculation against the previous one. The
 * side changes the caption of the fourth column, the sign of the difference and the wording of
 * each state. rowMark decides which rows differ. cellText, summaryText, the HTML claim page and
 * the copied table all build on it, so the four agree on which rows count. Rows are addressed by
 * index into view.rows, and view.receipt must point to the receipt the rows were computed from.
 */
#include "ui/comparison_report.h"

#include <QMimeData>

#include "texts/amount_text.h"
#include "texts/captions.h"
#include "texts/totals.h"
#include "ui/controls.h"
#include "ui/receipt_copy.h"
#include "ui/receipt_explanations.h"

namespace sueldara::ui {

namespace {

// A marker for rows with no receipt line; the values −1 to −3 are taken by the three totals, so
// this one must stay apart from them.
constexpr int kNoReceiptLine = -100;

// Amounts of a receipt are far from Money's limits: their differences and
// opposites are exact.
Money negated(Money m) { return Money::fromRaw(-m.raw); }
Money minus(Money a, Money b) { return Money::fromRaw(a.raw - b.raw); }

const ComparisonRow& rowAt(const ComparisonView& view, int row) { return view.rows.at(static_cast<std::size_t>(row)); }

const PaidValue* valueOf(const ComparisonView& view, int row) {
    const int v = rowAt(view, row).value;
    // Entered paper values exist only on the paid side. An index that is negative or past the list
    // means the row has no entered value.
    if (view.side != ComparisonSide::paid || v < 0 || v >= static_cast<int>(view.values.size())) return nullptr;
    return &view.values[static_cast<std::size_t>(v)];
}

// The receipt's line of a row: the rows of computed lines come first, in the
// receipt's order.
int receiptLineOf(const ComparisonView& view, int row) {
    const ComparisonRow& r = rowAt(view, row);
    if (r.entry.total) {
        switch (*r.entry.total) {
            case PaidTotal::totalHaberes: return -1;
            case PaidTotal::totalDescuentos: return -2;
            case PaidTotal::liquidoPagar: return -3;
        }
    }
    if (!r.entry.computed) return kNoReceiptLine;
    int line = 0;
    for (int i = 0; i < row; ++i) {
        const ComparisonRow& above = rowAt(view, i);
        if (!above.entry.total && above.entry.computed) ++line;
    }
    return line;
}

QString money(const ComparisonView& view, Money m) { return qs(texts::totalAmountText(m, view.receipt->decimalSeparator)); }

QString signedMoney(const ComparisonView& view, Money m) {
    // Example: −150 gives the text of 150 preceded by the minus sign U+2212; zero has no sign.
    const QString text = money(view, m < Money{} ? negated(m) : m);
    if (m == Money{}) return text;
    return (m < Money{} ? QStringLiteral("−") : QStringLiteral("+")) + text;
}

// Paid minus computed; for a what-if, what the current calculation gains over
// the previous one.
Money shownDifference(const ComparisonView& view, const ComparisonRow& r) {
    return view.side == ComparisonSide::previous ? negated(r.entry.difference) : r.entry.difference;
}

// The previous calculation always stands on the other side. A paid comparison has a paper only
// once some value has been entered.
bool hasPaper(const ComparisonView& view) { return view.side == ComparisonSide::previous || !view.values.empty(); }

QString stateText(const ComparisonView& view, int row) {
    const ComparisonRow& r = rowAt(view, row);
    if (view.side == ComparisonSide::previous) {
        switch (r.entry.state) {
            case PaidState::coincide:
            // In a what-if, "coincide" and "difiere" are both decided by whether the amount moved,
            // not by the stored state.
            case PaidState::difiere: return r.entry.difference == Money{} ? u8("igual") : u8("cambia");
            case PaidState::noPagado: return u8("nueva");
            case PaidState::noCalculado: return u8("ya no está");
        }
    }
    if (!hasPaper(view)) return {};
    // A value that is not a number, or one marked to confirm, reports that status before the row's
    // state.
    if (const PaidValue* v = valueOf(view, row)) {
        if (!v->amount) return u8("no es un importe");
        if (v->toConfirm) return u8("a confirmar");
    }
    return qs(paidStateText(r.entry.state));
}

}  // namespace

QString columnCaption(ComparisonColumn column, ComparisonSide side) {
    switch (column) {
        case ComparisonColumn::codigo: return qs(texts::kCodeCaption);
        case ComparisonColumn::concepto: return qs(texts::kConceptCaption);
        case ComparisonColumn::calculado: return u8("Calculado");
        // Only the fourth column's caption depends on the side.
        case ComparisonColumn::cobrado: return side == ComparisonSide::paid ? u8("Cobrado") : u8("Anterior");
        case ComparisonColumn::diferencia: return u8("Diferencia");
        case ComparisonColumn::estado: return u8("Estado");
        case ComparisonColumn::explicacion: return u8("Cómo se calcula");
    }
    return {};
}

QString rowExplanation(const ComparisonView& view, int row) {
    const int line = receiptLineOf(view, row);
    // Totals pass their negative line numbers on to explanationOf; rows with no receipt line get
    // no text.
    if (line == kNoReceiptLine) return {};
    return explanationOf(*view.receipt, line);
}

RowMark rowMark(const ComparisonView& view, int row) {
    const ComparisonRow& r = rowAt(view, row);
    // Without a paper no row is marked. On the paid side, a value that is unreadable or marked to
    // confirm takes precedence over the row's state.
    if (!hasPaper(view)) return RowMark::none;
    if (view.side == ComparisonSide::paid) {
        if (const PaidValue* v = valueOf(view, row); v && (!v->amount || v->toConfirm)) return RowMark::aConfirmar;
    }
    switch (r.entry.state) {
        case PaidState::coincide:
            // A what-if row marked coincide whose amount still moved counts as differing, which
            // matches the "cambia" in stateText.
            return view.side == ComparisonSide::previous && r.entry.difference != Money{} ? RowMark::difiere
                                                                                           : RowMark::coincide;
        case PaidState::difiere: return RowMark::difiere;
        case PaidState::noPagado:
        case PaidState::noCalculado: return RowMark::falta;
    }
    return RowMark::none;
}

bool rowDiffers(const ComparisonView& view, int row) {
    const RowMark mark = rowMark(view, row);
    // Marks aConfirmar, difiere and falta count as differing.
    return mark != RowMark::none && mark != RowMark::coincide;
}

QString cellText(const ComparisonView& view, int row, ComparisonColumn column) {
    const ComparisonRow& r = rowAt(view, row);
    switch (column) {
        case ComparisonColumn::codigo: return r.entry.total ? QString() : qs(r.entry.code);
        case ComparisonColumn::concepto: return qs(r.entry.conceptText);
        case ComparisonColumn::calculado: return r.entry.computed ? money(view, *r.entry.computed) : QString();
        case ComparisonColumn::cobrado:
            // An unreadable paid value shows exactly as it was typed, so the user sees what to
            // correct.
            if (const PaidValue* v = valueOf(view, row); v && !v->amount) return qs(v->text);
            return r.entry.paid ? money(view, *r.entry.paid) : QString();
        case ComparisonColumn::diferencia:
            // The difference appears only when both amounts exist, and is signed so that a gain or
            // loss can be read.
            return r.entry.computed && r.entry.paid ? signedMoney(view, shownDifference(view, r)) : QString();
        case ComparisonColumn::estado: return stateText(view, row);
        // Explanations are shown only on rows that differ, keeping matching rows short.
        case ComparisonColumn::explicacion: return rowDiffers(view, row) ? rowExplanation(view, row) : QString();
    }
    return {};
}

QString summaryText(const ComparisonView& view) {
    // toConfirm counts every row, totals included; differing counts only lines that are not
    // totals.
    int differing = 0;
    int toConfirm = 0;
    std::optional<Money> computedNet;
    std::optional<Money> otherNet;
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) {
        const ComparisonRow& r = view.rows[static_cast<std::size_t>(i)];
        if (rowMark(view, i) == RowMark::aConfirmar) ++toConfirm;
        if (r.entry.total) {
            // The net is taken from the liquidoPagar row alone; the other totals are skipped.
            if (*r.entry.total == PaidTotal::liquidoPagar) {
                computedNet = r.entry.computed;
                otherNet = r.entry.paid;
            }
            continue;
        }
        if (rowDiffers(view, i)) ++differing;
    }
    QStringList sentences;
    if (view.side == ComparisonSide::previous) {
        // Example: two changed lines give "Cambian 2 líneas respecto del cálculo anterior."
        sentences << (differing == 0   ? u8("Ninguna línea cambia respecto del cálculo anterior.")
                      : differing == 1 ? u8("Cambia 1 línea respecto del cálculo anterior.")
                                       : u8("Cambian %1 líneas respecto del cálculo anterior.").arg(differing));
        if (computedNet && otherNet) {
            // This is current net minus previous net, so a positive value means the current
            // calculation pays more.
            const Money d = minus(*computedNet, *otherNet);
            sentences << (d == Money{} ? u8("El líquido a pagar es el mismo.")
                                       : u8("El líquido a pagar cambia en %1.").arg(signedMoney(view, d)));
        }
        sentences << (view.changes.isEmpty() ? u8("Los datos son los mismos.")
                                             : u8("Datos que cambiaron: %1.").arg(view.changes.join(QStringLiteral("; "))));
        return sentences.join(QLatin1Char(' '));
    }
    if (!hasPaper(view))
        return u8("Escribí en la columna Cobrado los importes de tu recibo, o abrí el archivo del recibo cobrado.");
    sentences << (differing == 0   ? u8("Todas las líneas coinciden con el cálculo.")
                  : differing == 1 ? u8("1 línea no coincide con el cálculo.")
                                   : u8("%1 líneas no coinciden con el cálculo.").arg(differing));
    // The net as the comparison gives it: from the paper's "Liquido a pagar",
    // else from its two totals.
    const std::optional<Money>& net = view.summary.netDifference;
    // Within a cent counts as a match. A negative net means less was received than computed.
    if (!net)
        sentences << u8("Falta el líquido cobrado para comparar lo que se cobró en mano.");
    else if (coincidesToTheCent(*net))
        sentences << u8("El líquido cobrado coincide con el calculado.");
    else if (*net < Money{})
        sentences << u8("Cobraste %1 menos que lo calculado.").arg(money(view, negated(*net)));
    else
        sentences << u8("Cobraste %1 más que lo calculado.").arg(money(view, *net));
    if (toConfirm == 1) sentences << u8("Hay 1 valor para confirmar o corregir.");
    if (toConfirm > 1) sentences << u8("Hay %1 valores para confirmar o corregir.").arg(toConfirm);
    return sentences.join(QLatin1Char(' '));
}

QString claimPageHtml(const ComparisonView& view) {
    const Receipt& r = *view.receipt;
    // Every value from the receipt or the view is escaped before it goes into the page.
    const auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    const bool paid = view.side == ComparisonSide::paid;
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    html += QStringLiteral("<h2>%1</h2>").arg(paid ? u8("Diferencias con el recibo cobrado")
                                                   : u8("Comparación con el cálculo anterior"));
    html += QStringLiteral("<p><b>%1</b> %2<br><b>%3:</b> %4 %5<br><b>%6:</b> %7<br><b>%8:</b> %9</p>")
                .arg(esc(qs(texts::kTeacherCaption)), esc(qs(r.docente)), esc(qs(r.header.caption)),
                     esc(qs(r.header.codeOrHours)), esc(qs(r.header.title)), esc(qs(texts::kPointsCaption)),
                     esc(qs(r.header.points)), u8("Fecha del cálculo"), esc(qs(r.dateTime)));
    html += QStringLiteral("<p>%1</p>").arg(esc(summaryText(view)));

    const auto header = [&] {
        QString h = QStringLiteral("<tr>");
        // The page leaves out the explanation column; explanations instead take a row of their own
        // under the line.
        for (ComparisonColumn c : {ComparisonColumn::codigo, ComparisonColumn::concepto, ComparisonColumn::calculado,
                                   ComparisonColumn::cobrado, ComparisonColumn::diferencia, ComparisonColumn::estado})
            h += QStringLiteral("<th align=\"left\">%1</th>").arg(esc(columnCaption(c, view.side)));
        return h + QStringLiteral("</tr>");
    };
    const auto rowHtml = [&](int i, bool explain) {
        QString h = QStringLiteral("<tr>");
        for (ComparisonColumn c : {ComparisonColumn::codigo, ComparisonColumn::concepto, ComparisonColumn::calculado,
                                   ComparisonColumn::cobrado, ComparisonColumn::diferencia, ComparisonColumn::estado}) {
            const bool amount = c == ComparisonColumn::calculado || c == ComparisonColumn::cobrado ||
                                c == ComparisonColumn::diferencia;
            h += QStringLiteral("<td%1>%2</td>").arg(amount ? QStringLiteral(" align=\"right\"") : QString(),
                                                     esc(cellText(view, i, c)));
        }
        h += QStringLiteral("</tr>");
        const QString how = explain ? rowExplanation(view, i) : QString();
        if (!how.isEmpty())
            h += QStringLiteral("<tr><td></td><td colspan=\"5\"><i>%1</i></td></tr>")
                     .arg(esc(how).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        return h;
    };

    QString lines;
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
        if (!view.rows[static_cast<std::size_t>(i)].entry.total && rowDiffers(view, i)) lines += rowHtml(i, true);
    html += QStringLiteral("<h3>%1</h3>").arg(paid ? u8("Líneas que no coinciden") : u8("Líneas que cambian"));
    if (lines.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(u8("Ninguna."));
    else
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">") + header() + lines +
                QStringLiteral("</table>");

    html += QStringLiteral("<h3>%1</h3>").arg(u8("Totales"));
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">") + header();
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
        if (view.rows[static_cast<std::size_t>(i)].entry.total) html += rowHtml(i, rowDiffers(view, i));
    html += QStringLiteral("</table>");
    html += QStringLiteral("</body></html>");
    return html;
}

namespace {

std::vector<CopyRow> comparisonRows(const ComparisonView& view) {
    std::vector<CopyRow> rows;
    CopyRow head;
    for (int c = 0; c < kComparisonColumns; ++c)
        head.push_back(textCell(columnCaption(static_cast<ComparisonColumn>(c), view.side)));
    rows.push_back(head);
    const char sep = view.receipt->decimalSeparator;
    const auto amount = [sep](const std::optional<Money>& m) {
        // Amounts use moneyText and are marked as amounts for the copy; missing amounts become
        // empty cells.
        return m ? CopyCell{qs(texts::moneyText(*m, sep)), CellKind::amount} : CopyCell{};
    };
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) {
        const ComparisonRow& r = view.rows[static_cast<std::size_t>(i)];
        const PaidValue* v = valueOf(view, i);
        const bool both = r.entry.computed && r.entry.paid;
        rows.push_back({codeCell(r.entry.total ? std::string_view() : std::string_view(r.entry.code)),
                        textCell(r.entry.conceptText), amount(r.entry.computed),
                        v && !v->amount ? textCell(qs(v->text)) : amount(r.entry.paid),
                        both ? amount(shownDifference(view, r)) : CopyCell{},
                        textCell(cellText(view, i, ComparisonColumn::estado)),
                        textCell(cellText(view, i, ComparisonColumn::explicacion))});
    }
    return rows;
}

}  // namespace

// Both copies are built from the same comparisonRows, so the plain text and the MIME data hold the
// same table.
QString comparisonAsTabSeparated(const ComparisonView& view) { return tableAsTabSeparated(comparisonRows(view)); }

QMimeData* comparisonMimeData(const ComparisonView& view) { return tableMimeData(comparisonRows(view)); }

}  // namespace sueldara::ui
