// The batch tool's own JSON reader gives the events nlohmann's parser gives,
// and accepts and refuses the same texts: valid requests, every kind of value,
// escapes and surrogates, UTF-8 well and badly formed, numbers at the edges of
// their types, and faults at every place.

#include <gtest/gtest.h>

#include <string>

#include "json_events_log.h"

namespace sueldara::batch::test {
namespace {

// Each text goes through both readers by readBoth, and the verdicts must agree; the event logs
// must agree as well, so for a refused text the events read before the fault are compared too, and
// the two readers must stop at the same place.
TEST(JsonEvents, SameEventsAndVerdictsAsNlohmann) {
    // The text is a std::string so that a case can hold a NUL byte: std::string("[\"a\0b\"]", 7)
    // keeps all 7 bytes, where a plain C string would end after "[\"a".
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a request", R"({"docente": "Pérez, Ana", "categoria": "cargo", "codigo": "813", "tramoantig": 4, "Iosper": true})"},
        {"nested objects and arrays", R"({"a": {"b": [1, -2, 3.5, "x", null, true, false, [], {}]}, "c": []})"},
        {"blanks everywhere", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n "},
        {"a byte order mark", "\xEF\xBB\xBF{\"a\": 1}"},
        {"half a byte order mark", "\xEF\xBB{\"a\": 1}"},
        {"escapes", R"({"s": "\"\\\/\b\f\n\r\t\u00e1\u20AC"})"},
        {"a surrogate pair", R"(["\ud83d\ude00"])"},
        {"a lone high surrogate", R"(["\ud83d"])"},
        {"a lone low surrogate", R"(["\ude00"])"},
        {"a high surrogate and no low one", R"(["\ud83d\u0041"])"},
        {"a bad escape", R"(["\x"])"},
        {"a short unicode escape", R"(["\u12"])"},
        {"a raw tab in a string", "[\"a\tb\"]"},
        {"a raw NUL in a string", std::string("[\"a\0b\"]", 7)},
        {"a NUL after the value", std::string("{}\0", 3)},
        {"well-formed UTF-8 of 2, 3 and 4 bytes", "[\"\xC3\xA1\xE2\x82\xAC\xF0\x9F\x98\x80\"]"},
        {"an overlong form", "[\"\xC0\xAF\"]"},
        {"a surrogate in UTF-8", "[\"\xED\xA0\x80\"]"},
        {"past U+10FFFF", "[\"\xF4\x90\x80\x80\"]"},
        {"a lone continuation byte", "[\"\x80\"]"},
        {"a truncated sequence", "[\"\xE2\x82\"]"},
        {"Windows-1252 text", "{\"docente\": \"P\xE9rez\"}"},
        {"the largest integers", "[9223372036854775807, -9223372036854775808, 18446744073709551615]"},
        {"integers past their types", "[18446744073709551616, -9223372036854775809]"},
        {"numbers with fractions and exponents", "[0, -0, 0.5, -1.25e3, 1E+2, 2e-3, 1e-400]"},
        {"a number too large for a double", "[1e400]"},
        {"a leading zero", "[01]"},
        {"a sign alone", "[-]"},
        {"a plus sign", "[+1]"},
        {"a point without digits", "[1.]"},
        {"an exponent without digits", "[1e]"},
        {"a number and a letter", "[12a]"},
        {"a trailing comma in an object", R"({"a": 1,})"},
        {"a trailing comma in an array", "[1,]"},
        {"a missing colon", R"({"a" 1})"},
        {"a name that is no string", "{a: 1}"},
        {"two values", "{} {}"},
        {"an unclosed object", R"({"docente": "Ana")"},
        {"an unclosed string", R"({"docente": "Ana)"},
        {"nothing", ""},
        {"blanks only", "  \n"},
        {"a misspelt literal", "[tru]"},
        {"a literal cut short", "[nul"},
        {"a value after an error's place", R"({"docente": "Ana", "x": ], "y": 1})"},
        {"a string at the top", R"("solo")"},
        {"deep nesting", std::string(500, '[') + std::string(500, ']')},
        {"a bracket that does not match", "[1}"},
    };
    // The cases reach the limits of both readers, such as 500 nested arrays and integers one past
    // int64 and uint64, and both must give the same verdict on each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // readBoth sets theirsAccepted to false whenever the text holds a NUL, so for the two NUL
        // cases this test requires our reader to refuse the text.
        const BothReadings r = readBoth(c.text);
        EXPECT_EQ(r.oursAccepted, r.theirsAccepted);
        // nlohmann's parser takes a NUL for the end of the text, so its events end there and
        // cannot match ours; for such a text only the verdicts are compared.
        if (!r.hasNul) {
            EXPECT_EQ(r.ours, r.theirs);
        }
    }
}

}  // namespace
}  // namespace sueldara::batch::test
