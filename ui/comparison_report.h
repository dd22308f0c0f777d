#pragma once
// The comparison of a receipt with what was paid (or with the previous
// calculation) as the comparison window shows it, its copy to the clipboard
// takes it and the claim page prints it: one set of cell texts for the three.

#include <QString>
#include <QStringList>

#include <vector>

#include "calc/receipt.h"
#include "ui/paid_values.h"

class QMimeData;

namespace sueldara::ui {

enum class ComparisonSide {
    paid,      // the paper receipt: typed or read
    previous,  // the receipt computed before this one
};

struct ComparisonView {
    const Receipt* receipt = nullptr;
    ComparisonSide side = ComparisonSide::paid;
    std::vector<ComparisonRow> rows;
    std::vector<PaidValue> values;  // the paper's amounts the rows point at
    QStringList changes;            // what-if: the entries that changed
    PaidSummary summary;            // the engine's comparison's, against the paper
};

// The columns of the table, in order.
enum class ComparisonColumn { codigo, concepto, calculado, cobrado, diferencia, estado, explicacion };
inline constexpr int kComparisonColumns = 7;

// "Código", "Concepto", "Calculado", "Cobrado" ("Anterior" for the previous
// calculation), "Diferencia", "Estado", "Cómo se calcula".
QString columnCaption(ComparisonColumn column, ComparisonSide side);

// What a row shows in a column. The explanation is given for the rows that
// do not coincide (on the others it is the cell's tooltip only).
QString cellText(const ComparisonView& view, int row, ComparisonColumn column);

// The row's explanation, as the receipt's tooltip gives it; empty for a code
// that was not computed.
QString rowExplanation(const ComparisonView& view, int row);

// How a row stands, for its colour: coincides, differs, missing on one side,
// or waiting for the user (a value read to confirm, a text that is no amount).
enum class RowMark { none, coincide, difiere, falta, aConfirmar };
RowMark rowMark(const ComparisonView& view, int row);

// Whether the row's differences matter: it does not coincide.
bool rowDiffers(const ComparisonView& view, int row);

// The sentence under the table: how many lines differ, by how much the net
// pay differs, how many read values wait for confirmation; for a what-if, the
// entries that changed.
QString summaryText(const ComparisonView& view);

// The claim page: the teacher, the post or the hours, the date, each line
// that does not coincide with its computed amount, how it is computed, the
// paid amount and the difference, then the totals and the summary. HTML for
// a QTextDocument.
QString claimPageHtml(const ComparisonView& view);

// The table for a spreadsheet: tab-separated text and an HTML table whose
// codes are text cells; texts that would start a formula are made inert.
QString comparisonAsTabSeparated(const ComparisonView& view);
QMimeData* comparisonMimeData(const ComparisonView& view);

}  // namespace sueldara::ui
