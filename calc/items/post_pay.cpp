// Post pay: basic points, basic complement, full-day and prolonged-day points,
// differentiated-task points (lines 001, 002, 052, 016 and the post's header).

#include "items.h"
#include "support.h"

namespace sueldara::items {

using namespace items_support;

namespace {

constexpr int kProlongedFromPoints = 1;             // prolonged-day points count from this many on
constexpr int kFullDayLineFromPoints = 1;           // the full-day line shows from this many points on

PointsTimesValue pointsTimesValue(Run& run, InputField field, std::string_view what, double points) {
    const double exact = points * kPointValue;
    return {.what = what, .points = points, .pointValue = kPointValue, .exact = exact,
            .amount = run.roundedFrom(field, exact)};
}

}  // namespace

void positionPay(Run& run) {
    PayState& st = run.st;
    ReceiptHeader& header = run.out.header;
    st.cantidad.assign(1, '1');  // the quantity of a post
    st.punbas = run.int16(InputField::punbas);

    header.caption = "Código del cargo";
    header.codeOrHours = run.pos.codigocargo;
    header.points = run.pos.puntosbasicos;
    header.punbas = run.pos.punbas;
    header.title = run.pos.cargox;

    const PointsTimesValue basic =
        pointsTimesValue(run, InputField::punbas, "puntos básicos", static_cast<double>(st.punbas));
    st.imp001 = basic.amount;

    st.jorcom = run.int16(InputField::jorcom);
    st.proljor = run.int16(InputField::proljor);
    st.tardif = run.money(InputField::tardif);

    st.compbas = run.number(InputField::compbas);
    const PointsTimesValue complement =
        pointsTimesValue(run, InputField::compbas, "puntos de complemento básico", st.compbas);
    st.imp002 = complement.amount;

    // The full-day term counts even when negative; the prolonged-day term only
    // from kProlongedFromPoints up.
    DayExtension day;
    day.fullDayPoints = st.jorcom;
    day.prolongedPoints = st.proljor;
    day.pointValue = kDayExtensionPointValue;
    day.fullDayExact = static_cast<double>(st.jorcom) * kDayExtensionPointValue;
    day.fullDay = run.roundedFrom(InputField::jorcom, day.fullDayExact);
    day.prolongedFrom = kProlongedFromPoints;
    day.prolongedCounts = st.proljor >= kProlongedFromPoints;
    if (day.prolongedCounts) {
        day.prolongedExact = static_cast<double>(st.proljor) * kDayExtensionPointValue;
        day.prolonged = run.roundedFrom(InputField::proljor, day.prolongedExact);
    }
    day.amount = run.sum({day.fullDay, day.prolonged});
    st.imp052 = day.amount;

    const PointsTimesValue task =
        pointsTimesValue(run, InputField::tardif, "puntos de tarea diferenciada", st.tardif.toDouble());
    st.imp016 = task.amount;

    header.positionPointsShown = true;

    run.explain(run.append("001", st.cantidad, "Asign. de la categoría", st.imp001), basic);
    if (st.compbas > 0) {
        run.explain(run.append("002", "", "Comp. de Básico", st.imp002), complement);
    } else {
        st.imp002 = Money{};
    }
    // Both 052 lines show the combined amount; a catalogue post has at most one.
    if (st.jorcom >= kFullDayLineFromPoints) run.explain(run.append("052", "", "Jornada completa", st.imp052), day);
    if (day.prolongedCounts) run.explain(run.append("052", "", "Prol. de Jornada", st.imp052), day);
    if (st.tardif > Money{}) {
        run.explain(run.append("016", "", "Tarea diferenciada", st.imp016), task);
    } else {
        st.imp016 = Money{};
    }
}

}  // namespace sueldara::items
