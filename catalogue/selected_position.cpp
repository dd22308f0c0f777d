/*
 * Turns a catalogue row into a SelectedPosition of owned strings, directly or by looking up its
 * code.
 */
#include "catalogue/selected_position.h"

#include <string>

namespace sueldara {

SelectedPosition selectedPositionOf(const Position& row) {
    SelectedPosition p;
    p.codigocargo = std::string(row.codigocargo);
    p.puntosbasicos = std::string(row.puntosbasicos);
    p.cargox = std::string(row.cargox);
    // punbas starts as the row's basic points, the same value as puntosbasicos, and is the
    // editable copy.
    p.punbas = std::string(row.puntosbasicos);
    p.compbas = std::string(row.compbasico);
    p.proljor = std::string(row.proljornada);
    p.jorcom = std::string(row.jorcompleta);
    p.tardif = std::string(row.tareadif);
    return p;
}

std::optional<SelectedPosition> selectedPositionForCode(std::string_view code) {
    const auto row = PositionCatalogue::findByCode(code);
    // A code that findByCode rejects, such as "12" or "abc", or one no row has, gives nothing.
    if (!row) return std::nullopt;
    return selectedPositionOf(PositionCatalogue::rowAt(*row));
}

}  // namespace sueldara
