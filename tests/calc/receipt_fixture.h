#pragma once
// Shared helpers of the engine tests: a run with its receipt and its state, and
// the receipt's lines as plain records
// (with their amounts as the receipt shows them) to compare against.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation.h"
#include "calc/seniority.h"
#include "texts/amount_text.h"

namespace sueldara::test {

struct Line {
    std::string code;
    std::optional<std::string> quantity;
    std::string conceptText;
    std::string amountText;
    AmountColumn column;

    bool operator==(const Line&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << l.code << " | " << (l.quantity ? *l.quantity : "<none>") << " | " << l.conceptText << " | "
              << l.amountText << " | " << (l.column == AmountColumn::haberes ? "haberes" : "descuentos");
}

// The lines of a receipt as the window shows them.
inline std::vector<Line> linesOf(const sueldara::Receipt& receipt) {
    std::vector<Line> lines;
    for (const PayLine& l : receipt.lines()) {
        lines.push_back(Line{std::string(l.code), l.quantity, std::string(l.conceptText),
                             texts::amountText(l.code, l.amount, receipt.decimalSeparator), l.column});
    }
    return lines;
}

struct Receipt {
    RunResult result;
    sueldara::Receipt values;
    PayState state;

    std::vector<Line> lines() const { return linesOf(values); }
    std::optional<Line> find(const std::string& code, const std::string& conceptText = {}) const {
        for (const Line& l : lines()) {
            if (l.code == code && (conceptText.empty() || l.conceptText == conceptText)) return l;
        }
        return std::nullopt;
    }
    bool has(const std::string& code) const { return find(code).has_value(); }
    // The line to read: a missing line fails the test that reads it (naming the
    // code) and reads as an empty line, instead of ending the test binary.
    Line line(const std::string& code, const std::string& conceptText = {}) const {
        if (auto l = find(code, conceptText)) return *l;
        ADD_FAILURE() << "the receipt has no line " << code << (conceptText.empty() ? "" : " ") << conceptText;
        return Line{"", std::nullopt, "", "", AmountColumn::haberes};
    }
};

// The same for the receipt's own lines, with their explanations.
inline const PayLine& lineOr(const sueldara::Receipt& receipt, std::string_view code) {
    for (const PayLine& l : receipt.lines()) {
        if (l.code == code) return l;
    }
    ADD_FAILURE() << "the receipt has no line " << code;
    static const PayLine missing{};
    return missing;
}

inline Receipt calculate(const PayInput& in, const SelectedPosition& pos = {}, char sep = ',') {
    Receipt r;
    Calculation c = runCalculation(in, pos, sep, "11/12/2026 10:30:00");
    r.result = c.result;
    if (c.result.status == RunStatus::done) {
        r.state = c.state;
        r.values = std::move(c.receipt);
    }
    return r;
}

// A post as the selection dialog leaves it after choosing it.
inline SelectedPosition post(std::string code, std::string basic, std::string name, std::string compbas = "0",
                             std::string proljor = "0", std::string jorcom = "0", std::string tardif = "0") {
    return SelectedPosition{code, basic, name, basic, compbas, proljor, jorcom, tardif};
}

inline SelectedPosition post813() {
    return post("813", "971", "Maestro De Grado Jornada Completa", "170", "0", "620", "0");
}

inline PayInput positionInput(int bracket = 0) {
    PayInput in;
    in.cargo = true;
    applySeniorityBracket(in, bracket);
    return in;
}

// The typical request: post 813, "Entre 5 y 7 años" (30 %), IOSPER and the pension
// contribution, for Pérez, Ana.
inline PayInput typicalInput() {
    PayInput in = positionInput(4);
    in.docente = "Pérez, Ana";
    in.Iosper = true;
    in.APORTEJUB = true;
    return in;
}

// A post with every supplement, family item and deduction: the longest receipts.
inline PayInput everyItemInput(int zona = 4, std::string km = "301") {
    PayInput in = positionInput(12);
    in.zona = zona;
    in.hijos = in.hijosdisc = in.conyuge = true;
    in.cantidadhijos = "2";
    in.cantidadhijosdisc = "1";
    in.transporte = true;
    in.cantkm = std::move(km);
    in.inasist = true;
    in.dinasist = "2";
    in.Iosper = in.Osplad = in.APORTEJUB = in.Ley4035 = in.ZELAN = in.cajacomp = in.Seguro3011 = true;
    return in;
}

inline PayInput hoursInput(bool secondary, std::string hours) {
    PayInput in;
    (secondary ? in.horasmedio : in.horassup) = true;
    (secondary ? in.numerohorasmed : in.numerohorassup) = std::move(hours);
    return in;
}

inline Money money(const char* text) { return readMoney(text, '.').value; }

}  // namespace sueldara::test
