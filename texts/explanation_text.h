#pragma once
// An explanation of the engine (calc/explanation.h) as the receipt shows it:
// the Spanish sentence a teacher reads in the window and in the batch tool's
// text, the rule's short name and its terms as named values for the batch
// tool's JSON. Writing only: every number comes from the explanation, none is
// computed again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/explanation.h"

namespace sueldara::texts {

// The text of the last base a writer wrote on this thread, kept to be written
// again while the base and the separator are the same: the deductions of a
// receipt share their base, one after another. `write(p)` writes the base's
// text at p, which has `room` characters, and returns its end.
class RecalledBaseText {
public:
    template <typename Write>
    std::string_view text(const BaseSum& base, char sep, std::size_t room, Write write) {
        if (sep_ != sep || !base_.sameTerms(base)) {
            base_ = base;
            sep_ = sep;
            if (storage_.size() < room) storage_.resize(room);  // only grows: never cleared ahead
            length_ = static_cast<std::size_t>(write(storage_.data()) - storage_.data());
        }
        return {storage_.data(), length_};
    }

private:
    BaseSum base_;
    char sep_ = 0;
    std::string storage_;
    std::size_t length_ = 0;
};

// A short name of the rule, for data: "puntos-por-valor", "porcentaje-de-base" ...
std::string_view ruleName(const Explanation& explanation);

// The Spanish sentence: the rule in a few words, each term with its value, the
// rate, the exact product, what decided, and the amount; numbers with the given
// decimal separator.
std::string explanationText(const Explanation& explanation, char decimalSeparator);
void appendExplanationText(std::string& out, const Explanation& explanation, char decimalSeparator);

// The same terms as named values.
struct ExplanationField {
    enum class Kind { money, decimal, whole, text, flag, terms };
    std::string_view key;
    Kind kind = Kind::money;
    Money money;
    double decimal = 0;
    std::int64_t whole = 0;
    std::string_view text;
    bool flag = false;
    const BaseSum* terms = nullptr;
};
// Replaces the contents of fields.
void explanationFields(const Explanation& explanation, std::vector<ExplanationField>& fields);

// The same terms handed one by one, in the same order, to a visitor with the
// members money(key, Money), decimal(key, double), whole(key, std::int64_t),
// text(key, std::string_view), flag(key, bool) and terms(key, const BaseSum&):
// a writer of results takes them in without a list between.
template <typename Visitor>
void visitExplanationFields(const Explanation& explanation, Visitor& v);
// The same for an explanation of a known kind: a writer that looks at the kind
// once writes the sentence and the fields without looking again.
template <typename Visitor, typename Kind>
void visitExplanationFieldsOf(const Kind& explanation, Visitor& v);

// The sentence written at p, never past end: returns where it ends, or
// nothing when it does not fit (what was written is then to be dropped). Each
// number asks for kMaxNumberText of room, so a sentence is written whole when
// it leaves that much to spare.
char* writeExplanationText(char* p, char* end, const Explanation& explanation, char decimalSeparator);
// The same for an explanation of a known kind (PointsTimesValue, ...).
template <typename Kind>
char* writeExplanationTextOf(char* p, char* end, const Kind& explanation, char decimalSeparator);

// A double as a reader sees it: up to ten decimals, trailing zeros dropped
// ("399,42276"), the given separator.
std::string exactText(double value, char decimalSeparator);
void appendExactText(std::string& out, double value, char decimalSeparator);

// Room enough for any of the number texts below.
inline constexpr std::size_t kMaxNumberText = 40;
// The exact text written at p; returns its end.
char* writeExactText(char* p, double value, char decimalSeparator);
// A double as std::to_chars writes it with no format given: the shortest text
// that reads back as the same double, fixed or with an exponent, whichever is
// shorter ("0.07", "680.8652000000001", "1e-04"). Written at p; returns its end.
char* writeShortestNumber(char* p, double value);

namespace explanation_text_detail {

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace explanation_text_detail

template <typename Visitor, typename Kind>
void visitExplanationFieldsOf(const Kind& explanation, Visitor& v) {
    using explanation_text_detail::Overloaded;
    const auto money = [&](std::string_view key, Money m) { v.money(key, m); };
    const auto decimal = [&](std::string_view key, double d) { v.decimal(key, d); };
    const auto whole = [&](std::string_view key, std::int64_t n) { v.whole(key, n); };
    const auto text = [&](std::string_view key, std::string_view t) { v.text(key, t); };
    const auto flag = [&](std::string_view key, bool b) { v.flag(key, b); };
    const auto terms = [&](std::string_view key, const BaseSum& b) { v.terms(key, b); };
    const auto visit = Overloaded{
                   [](const std::monostate&) {},
                   [&](const PointsTimesValue& e) {
                       text("puntos_de", e.what);
                       decimal("puntos", e.points);
                       decimal("valor_punto", e.pointValue);
                       decimal("exacto", e.exact);
                   },
                   [&](const DayExtension& e) {
                       decimal("puntos_jornada_completa", e.fullDayPoints);
                       decimal("puntos_prolongacion", e.prolongedPoints);
                       decimal("valor_punto", e.pointValue);
                       decimal("exacto_jornada_completa", e.fullDayExact);
                       money("jornada_completa", e.fullDay);
                       flag("prolongacion_cuenta", e.prolongedCounts);
                       decimal("exacto_prolongacion", e.prolongedExact);
                       money("prolongacion", e.prolonged);
                   },
                   [&](const HoursTimesPoints& e) {
                       decimal("horas", e.hours);
                       decimal("puntos_por_hora", e.pointsPerHour);
                       decimal("puntos", e.points);
                       decimal("valor_punto", e.pointValue);
                       decimal("exacto", e.exact);
                   },
                   [&](const PercentOfBase& e) {
                       terms("base", e.base);
                       whole("porcentaje", e.percent);
                       text("motivo", e.reason);
                       decimal("exacto", e.exact);
                   },
                   [&](const RateOfBase& e) {
                       terms("base", e.base);
                       decimal("tasa", e.rate);
                       decimal("exacto", e.exact);
                   },
                   [&](const DecreeCell& e) {
                       whole("tramo", e.bracket);
                       text("tramo_nombre", e.bracketName);
                       whole("columna", e.column);
                       text("columna_nombre", e.columnName);
                       whole("puntos_basicos", e.basicPoints);
                       whole("puntos_jornada_completa", e.fullDayPoints);
                       whole("celda", e.value);
                   },
                   [&](const HoursCapped& e) {
                       decimal("horas", e.hours);
                       decimal("tasa_por_hora", e.ratePerHour);
                       flag("tope_por_horas", e.capOnHours);
                       if (e.capOnHours) decimal("horas_tope", e.hourLimit);
                       whole("tope", e.cap);
                       decimal("exacto", e.exact);
                       flag("con_tope", e.capped);
                   },
                   [&](const FullDayStep& e) {
                       whole("puntos_jornada_completa", e.fullDayPoints);
                       whole("umbral", e.threshold);
                       whole("debajo", e.below);
                       whole("desde_umbral", e.atOrAbove);
                       if (e.needsIncentive) flag("incentivo_marcado", e.incentiveTicked);
                   },
                   [&](const MinimumTopUp& e) {
                       terms("X", e.X);
                       money("imp078", e.imp078);
                       decimal("factor_zona", e.zoneFactor);
                       money("Z", e.Z);
                       money("base_aportes", e.contributionBase);
                       money("imp006", e.imp006);
                       money("imp014", e.imp014);
                       money("aportado", e.contributed);
                       decimal("tasa_aportes", e.contributionRate);
                       decimal("D", e.D);
                       decimal("N", e.N);
                       decimal("garantizado", e.guaranteed);
                       decimal("exacto", e.exact);
                   },
                   [&](const Transport& e) {
                       whole("km", e.km);
                       decimal("tasa_prueba", e.testRate);
                       decimal("semanas", e.weeks);
                       decimal("prueba", e.test);
                       decimal("limite", e.limit);
                       flag("con_tope", e.capped);
                       decimal("tope", e.cap);
                       decimal("tasa", e.rate);
                       decimal("exacto", e.exact);
                   },
                   [&](const ChildAllowance& e) {
                       whole("hijos", e.children);
                       terms("ingresos", e.income);
                       whole("limite_anterior", e.previousLimit);
                       whole("limite", e.bracketLimit);
                       whole("por_hijo", e.perChild);
                   },
                   [&](const PerChild& e) {
                       whole("hijos", e.children);
                       whole("por_hijo", e.perChild);
                   },
                   [&](const LargeFamily& e) {
                       whole("hijos", e.children);
                       whole("hijos_diferenciados", e.disabledChildren);
                       whole("total", e.total);
                       whole("umbral", e.threshold);
                       whole("monto", e.value);
                   },
                   [&](const FixedAmount& e) { whole("monto", e.value); },
                   [&](const AbsenceShare& e) {
                       decimal("dias", e.days);
                       money("imp188", e.imp188);
                       flag("todo_el_188", e.wholePlus);
                       decimal("parte", e.share);
                       decimal("exacto", e.exact);
                   },
                   [&](const ColumnTotal& e) { terms("suma", e.terms); },
                   [&](const NetPay& e) {
                       money("total_haberes", e.haberes);
                       money("total_descuentos", e.descuentos);
                   },
               };
    visit(explanation);
}

template <typename Visitor>
void visitExplanationFields(const Explanation& explanation, Visitor& v) {
    std::visit([&](const auto& kind) { visitExplanationFieldsOf(kind, v); }, explanation);
}

}  // namespace sueldara::texts
