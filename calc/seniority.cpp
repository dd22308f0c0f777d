/*
 * Holds the seniority-bracket and zone tables and turns a chosen index into its percent. An index
 * outside either table falls back to the no-choice value instead of being read.
 */
#include "calc/seniority.h"

#include <string>

namespace sueldara {

// Rows 0 and 1 both give 0 %: no bracket chosen, and under one year, pay no seniority.
const std::array<SeniorityBracket, 13> kSeniorityBrackets = {{
    {"", "0 %", 0},
    {"Menos de 1 año", "0 %", 0},
    {"Entre 1 y 2 años", "10 %", 10},
    {"Entre 2 y 5 años", "15 %", 15},
    {"Entre 5 y 7 años", "30 %", 30},
    {"Entre 7 y 10 años", "40 %", 40},
    {"Entre 10 y 12 años", "50 %", 50},
    {"Entre 12 y 15 años", "60 %", 60},
    {"Entre 15 y 17 años", "70 %", 70},
    {"Entre 17 y 20 años", "80 %", 80},
    {"Entre 20 y 22 años", "100 %", 100},
    {"Entre 22 y 24 años", "110 %", 110},
    {"Más de 24 años", "120 %", 120},
}};

void applySeniorityBracket(PayInput& input, int bracket) {
    // An out-of-range bracket such as -1 or 13 becomes 0, so the fields reset to "0 %" and 0.
    if (bracket < 0 || bracket >= static_cast<int>(kSeniorityBrackets.size())) bracket = 0;
    const SeniorityBracket& b = kSeniorityBrackets[static_cast<std::size_t>(bracket)];
    // The three fields are written together so the shown text and the percent always match the
    // stored bracket.
    input.tramoantig = bracket;
    input.porcantig = std::string(b.percentText);
    input.porcentajeantig = b.percent;
}

const std::array<Zone, 5> kZones = {{
    {"Común", 0},
    {"Alejada radio urbano", 20},
    {"Desfavorable", 40},
    {"Muy desfavorable", 80},
    {"Zona Inhóspita", 120},
}};

// zona -1 (none picked) and anything above 4 give 0; for example, zona 3 gives 80.
int zonePercent(int zona) {
    if (zona < 0 || zona >= static_cast<int>(kZones.size())) return 0;
    return kZones[static_cast<std::size_t>(zona)].percent;
}

}  // namespace sueldara
