#pragma once
// An explanation of the engine (calc/explanation.h) as the receipt shows it:
// the Spanish sentence a teacher reads in the window and in the batch tool's
// text, the rule's short name and its terms as named values for the batch
// tool's JSON. Writing only: every number comes from the explanation, none is
// computed again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/explanation.h"

namespace sueldara::texts {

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

// A double as a reader sees it: up to ten decimals, trailing zeros dropped
// ("399,42276"), the given separator.
std::string exactText(double value, char decimalSeparator);
void appendExactText(std::string& out, double value, char decimalSeparator);

}  // namespace sueldara::texts
