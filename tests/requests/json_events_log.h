#pragma once
// Two readers of one JSON text side by side: the batch tool's own
// (readJsonEvents) and nlohmann's SAX parser, each writing its events into a
// log, so that a test or a fuzz target can hold the first to the second.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "requests/json_events.h"

namespace sueldara::batch::test {

// One event a line: "{", "}", "[", "]", "null", "true", "false", "i 12",
// "u 12", "f", "s text", "k key", and "error" at a fault.
struct EventLog {
    std::string log;
    bool null() { return add("null"); }
    bool boolean(bool b) { return add(b ? "true" : "false"); }
    bool number_integer(std::int64_t n) { return add("i " + std::to_string(n)); }
    bool number_unsigned(std::uint64_t n) { return add("u " + std::to_string(n)); }
    bool number_float(double, const std::string&) { return add("f"); }
    bool string(std::string& s) { return add("s " + s); }
    bool key(std::string& s) { return add("k " + s); }
    bool start_object(std::size_t) { return add("{"); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    bool parse_error() { return add("error"), false; }
    bool add(const std::string& event) {
        log += event;
        log += '\n';
        return true;
    }
};

struct NlohmannLog : nlohmann::json_sax<nlohmann::json> {
    EventLog events;
    bool null() override { return events.null(); }
    bool boolean(bool b) override { return events.boolean(b); }
    bool number_integer(number_integer_t n) override { return events.number_integer(n); }
    bool number_unsigned(number_unsigned_t n) override { return events.number_unsigned(n); }
    bool number_float(number_float_t d, const string_t& s) override { return events.number_float(d, s); }
    bool string(string_t& s) override { return events.string(s); }
    bool binary(binary_t&) override { return events.add("binary"); }
    bool start_object(std::size_t n) override { return events.start_object(n); }
    bool key(string_t& s) override { return events.key(s); }
    bool end_object() override { return events.end_object(); }
    bool start_array(std::size_t n) override { return events.start_array(n); }
    bool end_array() override { return events.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return events.parse_error();
    }
};

// What each reader made of the text: its events, and whether it accepted it.
// nlohmann's parser takes a NUL byte for the end of the text; JSON allows none
// outside strings and only escaped inside them, so a text with one is refused,
// as the batch tool always refused it, and only the verdicts are compared.
struct BothReadings {
    std::string ours, theirs;
    bool oursAccepted = false, theirsAccepted = false;
    bool same() const {
        return oursAccepted == theirsAccepted && (ours == theirs || hasNul);
    }
    bool hasNul = false;
};

inline BothReadings readBoth(std::string_view text) {
    BothReadings r;
    EventLog ours;
    r.oursAccepted = readJsonEvents(text, ours);
    r.ours = ours.log;
    NlohmannLog theirs;
    r.theirsAccepted = nlohmann::json::sax_parse(text.begin(), text.end(), &theirs, nlohmann::json::input_format_t::json, true);
    r.theirs = theirs.events.log;
    r.hasNul = text.find('\0') != std::string_view::npos;
    if (r.hasNul) r.theirsAccepted = false;
    return r;
}

}  // namespace sueldara::batch::test
