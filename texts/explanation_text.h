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

// Room enough for any of the number texts below.
inline constexpr std::size_t kMaxNumberText = 40;
// The exact text written at p; returns its end.
char* writeExactText(char* p, double value, char decimalSeparator);
// A double as std::to_chars writes it with no format given: the shortest text
// that reads back as the same double, fixed or with an exponent, whichever is
// shorter ("0.07", "680.8652000000001", "1e-04"). Written at p; returns its end.
char* writeShortestNumber(char* p, double value);

}  // namespace sueldara::texts
