// Totals: "Total Haberes", "Total descuentos" and "Liquido a pagar".

#include "bases.h"
#include "items.h"

namespace sueldara::items {

// Sums the earnings and deductions bases, keeps both column totals and their net in the run's
// state, then copies all three onto the receipt.
void totals(Run& run) {
    PayState& st = run.st;
    Receipt& out = run.out;
    const BaseSum haberes = run.base(bases::kHaberes);
    const BaseSum descuentos = run.base(bases::kDescuentos);
    st.totalHaberes = haberes.total;
    st.totalDescuentos = descuentos.total;
    // The net is formed only after both column totals are set, from the same values the receipt
    // then shows.
    st.liquidoPagar = run.difference(st.totalHaberes, st.totalDescuentos);

    out.totalHaberes = st.totalHaberes;
    out.totalDescuentos = st.totalDescuentos;
    out.liquidoPagar = st.liquidoPagar;
    // The term-by-term explanations are built only when the run asks for them; otherwise those
    // receipt fields are not touched here.
    if (run.explaining) {
        out.haberesExplanation = ColumnTotal{.terms = haberes, .amount = st.totalHaberes};
        out.descuentosExplanation = ColumnTotal{.terms = descuentos, .amount = st.totalDescuentos};
        out.liquidoExplanation =
            NetPay{.haberes = st.totalHaberes, .descuentos = st.totalDescuentos, .amount = st.liquidoPagar};
    }
}

}  // namespace sueldara::items
