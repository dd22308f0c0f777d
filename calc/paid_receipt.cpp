/*
 * Compares a computed receipt with the paid paper one, and lists the codes this program writes.
 * comparePaidReceipt walks the computed lines in order, pairs each with the earliest untaken paid
 * line of the same code and scores the pair with setDifference; the paid lines left over follow,
 * then one entry for each total the paper shows. The summary counts lines that do not coincide
 * before the totals are appended. coincidesToTheCent sets the half-cent tolerance used for every
 * entry, and knownCode gives concept text to paid codes the calculation did not produce.
 */
#include "calc/paid_receipt.h"

#include <array>

namespace sueldara {

namespace {

constexpr AmountColumn kEarning = AmountColumn::haberes;
constexpr AmountColumn kDeduction = AmountColumn::descuentos;

// Every code the pay items write on a receipt, with the concept they print.
// 001 prints "Hs. N. Medio" or "Hs. N. Superior" on a receipt of hours; 052
// prints "Prol. de Jornada" on its second line.
constexpr std::array<KnownCode, 25> kKnownCodes = {{
    {"001", "Asign. de la categoría", kEarning, 1},
    {"002", "Comp. de Básico", kEarning, 1},
    {"052", "Jornada completa", kEarning, 2},
    {"016", "Tarea diferenciada", kEarning, 1},
    {"010", "Antigüedad", kEarning, 1},
    {"078", "As. por zona", kEarning, 1},
    {"006", "Adic. Art 2 y 3 Dcrto 5863/05", kEarning, 1},
    {"014", "Product Dcrto 5863/05", kEarning, 1},
    {"084", "Incentivo de Nación", kEarning, 1},
    {"113", "Negro de Nación", kEarning, 1},
    {"188", "Plus Productividad", kEarning, 1},
    {"172", "Adic para mínimo", kEarning, 1},
    {"029", "transporte por KM", kEarning, 1},
    {"1001", "Sal fam hijo", kEarning, 1},
    {"1002", "Sal fam hijo diferenciado", kEarning, 1},
    {"1003", "Familia numerosa", kEarning, 1},
    {"1010", "Sal fam Cony", kEarning, 1},
    {"440", "Reajuste cod. 188", kDeduction, 1},
    {"505", "IOSPER", kDeduction, 1},
    {"508", "OSPLAD", kDeduction, 1},
    {"502", "Aporte Jub.", kDeduction, 1},
    {"504", "Ley 4035", kDeduction, 1},
    {"332", "ZELAN", kDeduction, 1},
    {"512", "Caja Comp.", kDeduction, 1},
    {"510", "Seguro 3011", kDeduction, 1},
}};

// Pairs each total with its key and caption and with member pointers that read the same total from
// the computed and the paid receipt, so one loop handles all three.
struct TotalRow {
    PaidTotal total;
    std::string_view key;
    std::string_view caption;
    Money Receipt::*computed;
    std::optional<Money> PaidReceipt::*paid;
};

constexpr std::array<TotalRow, 3> kTotals = {{
    {PaidTotal::totalHaberes, "thaberes", "Total Haberes", &Receipt::totalHaberes, &PaidReceipt::totalHaberes},
    {PaidTotal::totalDescuentos, "tdescuentos", "Total descuentos", &Receipt::totalDescuentos,
     &PaidReceipt::totalDescuentos},
    {PaidTotal::liquidoPagar, "liquido", "Liquido a pagar", &Receipt::liquidoPagar, &PaidReceipt::liquidoPagar},
}};

// The difference is paid minus computed: paid 117,73 against computed 117,725 gives 0,005 (raw
// 50), which coincides.
void setDifference(PaidComparisonEntry& e, Money computed, Money paid) {
    e.computed = computed;
    e.paid = paid;
    e.difference = Money::fromRaw(paid.raw - computed.raw);
    e.state = coincidesToTheCent(e.difference) ? PaidState::coincide : PaidState::difiere;
}

}  // namespace

// A linear search that returns the first entry with the code, or nullptr for a code the table
// lacks.
const KnownCode* knownCode(std::string_view code) {
    for (const KnownCode& k : kKnownCodes) {
        if (k.code == code) return &k;
    }
    return nullptr;
}

std::string_view paidStateText(PaidState state) {
    switch (state) {
        case PaidState::coincide: return "coincide";
        case PaidState::difiere: return "difiere";
        case PaidState::noPagado: return "no pagado";
        case PaidState::noCalculado: return "no calculado";
    }
    return "";
}

// The bound is inclusive: raw ±50 is ±0,0050, so a line off by 0,0051 differs.
bool coincidesToTheCent(Money difference) {
    // Half a cent either way: 117,725 computed is printed 117,73.
    return difference.raw >= -50 && difference.raw <= 50;
}

PaidComparison comparePaidReceipt(const Receipt& receipt, const PaidReceipt& paid) {
    PaidComparison out;
    // Marks paid lines already paired, so a repeated code such as 052 pairs with successive paid
    // lines instead of the same one twice.
    std::vector<bool> taken(paid.lines.size(), false);
    for (const PayLine& line : receipt.lines()) {
        PaidComparisonEntry e;
        e.code.assign(line.code);
        e.conceptText = line.conceptText;
        e.computed = line.amount;
        // Stays not paid when no untaken paid line has this code; paid is then unset and
        // difference stays zero.
        e.state = PaidState::noPagado;
        for (std::size_t i = 0; i < paid.lines.size(); ++i) {
            if (!taken[i] && paid.lines[i].code == line.code) {
                taken[i] = true;
                setDifference(e, line.amount, paid.lines[i].amount);
                break;
            }
        }
        out.entries.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < paid.lines.size(); ++i) {
        if (taken[i]) continue;
        PaidComparisonEntry e;
        e.code = paid.lines[i].code;
        // A paid code the table does not know keeps an empty concept text.
        if (const KnownCode* k = knownCode(e.code)) e.conceptText = k->conceptText;
        e.paid = paid.lines[i].amount;
        e.state = PaidState::noCalculado;
        out.entries.push_back(std::move(e));
    }
    // Counted before the totals are appended, so the totals never add to differingLines.
    for (const PaidComparisonEntry& e : out.entries) {
        if (e.state != PaidState::coincide) ++out.summary.differingLines;
    }
    for (const TotalRow& t : kTotals) {
        const std::optional<Money>& given = paid.*t.paid;
        // A total the paper does not show produces no entry.
        if (!given) continue;
        PaidComparisonEntry e;
        e.code.assign(t.key);
        e.conceptText = t.caption;
        e.total = t.total;
        setDifference(e, receipt.*t.computed, *given);
        out.entries.push_back(std::move(e));
    }
    // The printed Liquido is used first; otherwise the paper's haberes minus descuentos, so
    // 1000,00 − 150,00 against a computed 849,99 gives 0,01.
    if (paid.liquidoPagar) {
        out.summary.netDifference = Money::fromRaw(paid.liquidoPagar->raw - receipt.liquidoPagar.raw);
    } else if (paid.totalHaberes && paid.totalDescuentos) {
        out.summary.netDifference = Money::fromRaw(paid.totalHaberes->raw - paid.totalDescuentos->raw -
                                                   receipt.liquidoPagar.raw);
    }
    return out;
}

}  // namespace sueldara
