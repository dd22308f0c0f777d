// What changed between two calculations' data, as the what-if comparison
// names it.

#include <gtest/gtest.h>

// GCC 12 wrongly warns on short literals assigned to strings in the inlined
// lambdas below (its bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <functional>

#include "calc/seniority.h"
#include "texts/input_changes.h"

namespace sueldara::texts {
namespace {

// This is a cargo calculation with seniority bracket 3, zone 0 and a full post, with every other
// entry left at its default. The expected sentences below read those defaults as "0", "no",
// "Común", and "sí" for the incentive.
EnteredData typicalPost() {
    EnteredData d;
    d.input.docente = "Juana Pérez";
    d.input.cargo = true;
    applySeniorityBracket(d.input, 3);
    d.input.zona = 0;
    d.position = {"813", "1000", "MAESTRO DE GRADO", "1000", "0", "0", "0", "0"};
    return d;
}

// Two identical sets of data give an empty list, not an empty sentence.
TEST(InputChanges, TheSameDataChangeNothing) {
    EXPECT_TRUE(inputChanges(typicalPost(), typicalPost()).empty());
}

// Each entry changed alone is named once, with its value before and after:
// an entry left out of the comparison fails its own case.
TEST(InputChanges, EachEntryChangedAloneIsNamedWithBothValues) {
    // Each case changes one entry and expects exactly one sentence, "label: before → after". The
    // category case and the post case change two fields each, yet each still gives a single
    // sentence; the post sentence joins its code and its name. An emptied name reads "(vacío)",
    // and bracket 0 reads "ninguna".
    const struct {
        const char* name;
        std::function<void(EnteredData&)> change;
        std::string sentence;
    } cases[] = {
        {"teacher", [](EnteredData& d) { d.input.docente = "Ana Gómez"; },
         "Apellido y nombre: Juana Pérez → Ana Gómez"},
        {"category", [](EnteredData& d) { d.input.cargo = false; d.input.horasmedio = true; },
         "Categoría: Cargo → Hs. N. Medio"},
        {"post", [](EnteredData& d) { d.position.codigocargo = "814"; d.position.cargox = "DIRECTOR"; },
         "Cargo: 813 MAESTRO DE GRADO → 814 DIRECTOR"},
        {"basic points", [](EnteredData& d) { d.position.punbas = "1042"; }, "Puntaje del cargo: 1000 → 1042"},
        {"basic complement", [](EnteredData& d) { d.position.compbas = "50"; }, "Comp de Básico: 0 → 50"},
        {"prolonged day", [](EnteredData& d) { d.position.proljor = "300"; }, "Puntos prol jorn: 0 → 300"},
        {"full day", [](EnteredData& d) { d.position.jorcom = "400"; }, "Puntos Jor comp: 0 → 400"},
        {"differentiated task", [](EnteredData& d) { d.position.tardif = "60"; }, "Puntos tarea difer: 0 → 60"},
        {"hours, middle level", [](EnteredData& d) { d.input.numerohorasmed = "12"; },
         "Número de horas N. Medio: 0 → 12"},
        {"hours, higher level", [](EnteredData& d) { d.input.numerohorassup = "6"; },
         "Número de horas N. Superior: 0 → 6"},
        {"hours 06", [](EnteredData& d) { d.input.numhorascod06 = "2"; }, "Número de horas con código 06: 0 → 2"},
        {"hours with incentive", [](EnteredData& d) { d.input.numhorasincen = "3"; },
         "Número de horas con incentivo: 0 → 3"},
        {"hours 113", [](EnteredData& d) { d.input.numhorascod113 = "4"; },
         "Número de horas con código 113: 0 → 4"},
        {"seniority", [](EnteredData& d) { applySeniorityBracket(d.input, 4); },
         "Antigüedad: " + std::string(kSeniorityBrackets[3].caption) + " → " +
             std::string(kSeniorityBrackets[4].caption)},
        {"seniority removed", [](EnteredData& d) { applySeniorityBracket(d.input, 0); },
         "Antigüedad: " + std::string(kSeniorityBrackets[3].caption) + " → ninguna"},
        {"zone", [](EnteredData& d) { d.input.zona = 2; }, "Ubicación Escuela (Zona): Común → Desfavorable"},
        {"incentive", [](EnteredData& d) { d.input.opincentivo = false; }, "Incentivo: sí → no"},
        {"transport", [](EnteredData& d) { d.input.transporte = true; }, "Transporte: no → sí"},
        {"km", [](EnteredData& d) { d.input.cantkm = "120"; }, "Cantidad de km semanales: 0 → 120"},
        {"absences", [](EnteredData& d) { d.input.inasist = true; }, "Inasistencias Just: no → sí"},
        {"days", [](EnteredData& d) { d.input.dinasist = "3"; }, "Cantidad de días: 0 → 3"},
        {"children", [](EnteredData& d) { d.input.hijos = true; }, "Hijos: no → sí"},
        {"how many children", [](EnteredData& d) { d.input.cantidadhijos = "2"; }, "Cantidad de hijos: 0 → 2"},
        {"children with disability", [](EnteredData& d) { d.input.hijosdisc = true; }, "Hijos Diferenc: no → sí"},
        {"how many of them", [](EnteredData& d) { d.input.cantidadhijosdisc = "1"; },
         "Cantidad de hijos diferenciados: 0 → 1"},
        {"spouse", [](EnteredData& d) { d.input.conyuge = true; }, "Conyuge: no → sí"},
        {"IOSPER", [](EnteredData& d) { d.input.Iosper = true; }, "IOSPER: no → sí"},
        {"OSPLAD", [](EnteredData& d) { d.input.Osplad = true; }, "OSPLAD: no → sí"},
        {"ZELAN", [](EnteredData& d) { d.input.ZELAN = true; }, "ZELAN: no → sí"},
        {"pension", [](EnteredData& d) { d.input.APORTEJUB = true; }, "Aporte jubilatorio: no → sí"},
        {"compensating fund", [](EnteredData& d) { d.input.cajacomp = true; }, "Caja compensadora: no → sí"},
        {"law 4035", [](EnteredData& d) { d.input.Ley4035 = true; }, "Ley 4035: no → sí"},
        {"insurance", [](EnteredData& d) { d.input.Seguro3011 = true; }, "Seguro (3011): no → sí"},
        {"name emptied", [](EnteredData& d) { d.input.docente.clear(); }, "Apellido y nombre: Juana Pérez → (vacío)"},
    };
    // Every case starts from a fresh typicalPost, so one case's change cannot carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnteredData after = typicalPost();
        c.change(after);
        // The whole vector is compared, so a change that also changed how another entry is read
        // would give a second sentence and fail.
        EXPECT_EQ(inputChanges(typicalPost(), after), std::vector<std::string>{c.sentence});
        // And back again, the other way round.
        const std::vector<std::string> back = inputChanges(after, typicalPost());
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].substr(0, back[0].find(':')), c.sentence.substr(0, c.sentence.find(':')));
    }
}

// When the category is hours rather than cargo, the post's points are not compared, so a changed
// punbas gives no sentence and only the change in hours from 12 to 15 is named.
TEST(InputChanges, APostsPointsAreNotNamedBetweenTwoHoursCalculations) {
    EnteredData before;
    before.input.horasmedio = true;
    before.input.numerohorasmed = "12";
    EnteredData after = before;
    after.position.punbas = "999";  // what the hidden dialog holds is not read for hours
    after.input.numerohorasmed = "15";
    EXPECT_EQ(inputChanges(before, after), std::vector<std::string>{"Número de horas N. Medio: 12 → 15"});
}

// The three entries are set in the order insurance, zone, name, but the sentences come out as
// name, zone, insurance, so the order of the result does not follow the order of assignment. Zone
// 1 reads "Alejada radio urbano", whereas the zone case reads 2 as "Desfavorable".
TEST(InputChanges, SeveralChangesInTheEntryWindowsOrder) {
    EnteredData after = typicalPost();
    after.input.Seguro3011 = true;
    after.input.zona = 1;
    after.input.docente = "J. Pérez";
    EXPECT_EQ(inputChanges(typicalPost(), after),
              (std::vector<std::string>{"Apellido y nombre: Juana Pérez → J. Pérez",
                                        "Ubicación Escuela (Zona): Común → Alejada radio urbano",
                                        "Seguro (3011): no → sí"}));
}

}  // namespace
}  // namespace sueldara::texts
