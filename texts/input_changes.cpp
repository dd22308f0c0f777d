/*
 * Turns two sets of entered data into readable sentences about what differs between them. Each
 * entry is first rendered as the text the entry window shows: yes/no, the category, the seniority
 * caption, the zone entry, or the post's code and name. The Changes collector then keeps one
 * sentence for each entry whose two texts differ. inputChanges adds the entries in a fixed order
 * and hands the sentences out with take.
 */
#include "texts/input_changes.h"

#include <string_view>

#include "calc/seniority.h"
#include "texts/messages.h"

namespace sueldara::texts {

namespace {

// Separates the before and after texts in each sentence.
constexpr std::string_view kArrow = " → ";

std::string yesNo(bool on) { return on ? "sí" : "no"; }

// The first set flag wins, in this order, so an input with both cargo and horasmedio reads
// "Cargo". A change in horasmedio alone then leaves the category text unchanged.
std::string category(const PayInput& in) {
    if (in.cargo) return "Cargo";
    if (in.horasmedio) return "Hs. N. Medio";
    if (in.horassup) return "Hs. N. Superior";
    return "ninguna";
}

// Bracket 0, negative brackets and any index past the table all read "ninguna". A move between two
// of these gives equal texts and so no sentence.
std::string seniority(int bracket) {
    if (bracket <= 0 || bracket >= static_cast<int>(kSeniorityBrackets.size())) return "ninguna";
    return std::string(kSeniorityBrackets[static_cast<std::size_t>(bracket)].caption);
}

// A negative zone or one past the table reads "sin elegir".
std::string zone(int zona) {
    if (zona < 0 || zona >= static_cast<int>(kZones.size())) return "sin elegir";
    return std::string(kZones[static_cast<std::size_t>(zona)].entry);
}

// An empty code reads "ninguno" even when cargox is set. Otherwise the text is the code, then a
// space and the name when there is one.
std::string post(const SelectedPosition& p) {
    if (p.codigocargo.empty()) return "ninguno";
    std::string text = p.codigocargo;
    if (!p.cargox.empty()) text += " " + p.cargox;
    return text;
}

class Changes {
public:
    // Equal texts give no sentence, so an entry whose shown text does not change is skipped. An
    // empty side is written "(vacío)", as in "Apellido y nombre: (vacío) → Pérez".
    void add(std::string_view caption, const std::string& before, const std::string& after) {
        if (before == after) return;
        std::string sentence(caption);
        sentence += ": ";
        sentence += before.empty() ? "(vacío)" : before;
        sentence += kArrow;
        sentence += after.empty() ? "(vacío)" : after;
        list_.push_back(std::move(sentence));
    }
    // Uses the same label that invalidEntryMessage names the field by.
    void add(InputField field, const std::string& before, const std::string& after) {
        add(fieldLabel(field), before, after);
    }
    // Moves the list out, so it is meant to be called once, after the last add.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
};

}  // namespace

std::vector<std::string> inputChanges(const EnteredData& before, const EnteredData& after) {
    const PayInput& a = before.input;
    const PayInput& b = after.input;
    const SelectedPosition& pa = before.position;
    const SelectedPosition& pb = after.position;
    Changes c;
    c.add("Apellido y nombre", a.docente, b.docente);
    c.add("Categoría", category(a), category(b));
    // The post and its points count only where they were read: for a post.
    if (a.cargo || b.cargo) {
        c.add("Cargo", post(pa), post(pb));
        // Point counts are compared as entered text, so "10" and "010" count as a change.
        c.add("Puntaje del cargo", pa.punbas, pb.punbas);
        c.add("Comp de Básico", pa.compbas, pb.compbas);
        c.add("Puntos prol jorn", pa.proljor, pb.proljor);
        c.add("Puntos Jor comp", pa.jorcom, pb.jorcom);
        c.add("Puntos tarea difer", pa.tardif, pb.tardif);
    }
    // These counts are also compared as typed text.
    c.add(InputField::numerohorasmed, a.numerohorasmed, b.numerohorasmed);
    c.add(InputField::numerohorassup, a.numerohorassup, b.numerohorassup);
    c.add(InputField::numhorascod06, a.numhorascod06, b.numhorascod06);
    c.add(InputField::numhorasincen, a.numhorasincen, b.numhorasincen);
    c.add(InputField::numhorascod113, a.numhorascod113, b.numhorascod113);
    c.add("Antigüedad", seniority(a.tramoantig), seniority(b.tramoantig));
    c.add("Ubicación Escuela (Zona)", zone(a.zona), zone(b.zona));
    c.add("Incentivo", yesNo(a.opincentivo), yesNo(b.opincentivo));
    c.add("Transporte", yesNo(a.transporte), yesNo(b.transporte));
    c.add(InputField::cantkm, a.cantkm, b.cantkm);
    c.add("Inasistencias Just", yesNo(a.inasist), yesNo(b.inasist));
    c.add(InputField::dinasist, a.dinasist, b.dinasist);
    c.add("Hijos", yesNo(a.hijos), yesNo(b.hijos));
    c.add(InputField::cantidadhijos, a.cantidadhijos, b.cantidadhijos);
    c.add("Hijos Diferenc", yesNo(a.hijosdisc), yesNo(b.hijosdisc));
    c.add(InputField::cantidadhijosdisc, a.cantidadhijosdisc, b.cantidadhijosdisc);
    c.add("Conyuge", yesNo(a.conyuge), yesNo(b.conyuge));
    c.add("IOSPER", yesNo(a.Iosper), yesNo(b.Iosper));
    c.add("OSPLAD", yesNo(a.Osplad), yesNo(b.Osplad));
    c.add("ZELAN", yesNo(a.ZELAN), yesNo(b.ZELAN));
    c.add("Aporte jubilatorio", yesNo(a.APORTEJUB), yesNo(b.APORTEJUB));
    c.add("Caja compensadora", yesNo(a.cajacomp), yesNo(b.cajacomp));
    c.add("Ley 4035", yesNo(a.Ley4035), yesNo(b.Ley4035));
    c.add("Seguro (3011)", yesNo(a.Seguro3011), yesNo(b.Seguro3011));
    return c.take();
}

}  // namespace sueldara::texts
