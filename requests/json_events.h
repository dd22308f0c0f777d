#pragma once
// A JSON reader built for the batch tool's speed: it walks one JSON text and
// hands each value to a handler as it meets it, the same events in the same
// order as nlohmann's SAX parser gives (null, boolean, number_integer,
// number_unsigned, number_float, string, start_object, key, end_object,
// start_array, end_array, and parse_error at the first fault), and accepts
// exactly the texts that parser accepts in strict mode: RFC 8259 JSON, strings
// of well-formed UTF-8 with their escapes and surrogate pairs, one value and
// blanks after it, a byte order mark before it. A request is read without
// building any tree and without copying what needs no unescaping.

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace sueldara::batch {

namespace json_events_detail {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
inline std::size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

template <typename Handler>
class Reader {
public:
    Reader(std::string_view text, Handler& handler)
        : p_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

    bool run() {
        // A byte order mark may open the text.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return fault();
            p_ += 3;
        }
        if (!value()) return false;
        skipBlanks();
        if (p_ != end_) return fault();
        return true;
    }

private:
    const char* p_;
    const char* end_;
    Handler& handler_;
    std::string text_;  // the string being read, unescaped
    std::vector<char> open_;  // '{' or '[' for each container not yet closed

    bool fault() {
        handler_.parse_error();
        return false;
    }

    void skipBlanks() {
        while (p_ != end_ && isBlank(*p_)) ++p_;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // One value and, for a container, everything in it. Containers are kept
    // on a stack rather than by recursion, so no depth exhausts the stack.
    bool value() {
        for (;;) {
            skipBlanks();
            if (p_ == end_) return fault();
            bool scalarRead = true;
            switch (*p_) {
                case '{':
                    ++p_;
                    if (!handler_.start_object(static_cast<std::size_t>(-1))) return false;
                    skipBlanks();
                    if (p_ != end_ && *p_ == '}') {
                        ++p_;
                        if (!handler_.end_object()) return false;
                        break;
                    }
                    open_.push_back('{');
                    if (!member()) return false;
                    scalarRead = false;
                    break;
                case '[':
                    ++p_;
                    if (!handler_.start_array(static_cast<std::size_t>(-1))) return false;
                    skipBlanks();
                    if (p_ != end_ && *p_ == ']') {
                        ++p_;
                        if (!handler_.end_array()) return false;
                        break;
                    }
                    open_.push_back('[');
                    scalarRead = false;
                    break;
                case '"':
                    if (!string()) return fault();
                    if (!handler_.string(text_)) return false;
                    break;
                case 't':
                    if (!literal("true")) return fault();
                    if (!handler_.boolean(true)) return false;
                    break;
                case 'f':
                    if (!literal("false")) return fault();
                    if (!handler_.boolean(false)) return false;
                    break;
                case 'n':
                    if (!literal("null")) return fault();
                    if (!handler_.null()) return false;
                    break;
                default:
                    if (!number()) return false;
                    break;
            }
            if (!scalarRead) continue;  // the container's first value or member comes next
            // After a value: the container's next one, or its end.
            for (;;) {
                if (open_.empty()) return true;
                skipBlanks();
                if (p_ == end_) return fault();
                const char closing = open_.back() == '{' ? '}' : ']';
                if (*p_ == ',') {
                    ++p_;
                    if (open_.back() == '{' && !member()) return false;
                    break;  // the next value
                }
                if (*p_ != closing) return fault();
                ++p_;
                open_.pop_back();
                if (!(closing == '}' ? handler_.end_object() : handler_.end_array())) return false;
            }
        }
    }

    // A member's name and its colon; its value comes next.
    bool member() {
        skipBlanks();
        if (p_ == end_ || *p_ != '"' || !string()) return fault();
        if (!handler_.key(text_)) return false;
        skipBlanks();
        if (p_ == end_ || *p_ != ':') return fault();
        ++p_;
        return true;
    }

    // The string at p_ (its opening quote) into text_, unescaped.
    bool string() {
        ++p_;
        text_.clear();
        const char* run = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                text_.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                text_.append(run, p_);
                ++p_;
                if (!escape()) return false;
                run = p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            const std::size_t n = utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                             reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return false;
            p_ += n;
        }
        return false;
    }

    bool hex4(std::uint32_t& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(p_[i]);
            if (h < 0) return false;
            code = code * 16 + static_cast<std::uint32_t>(h);
        }
        p_ += 4;
        return true;
    }

    bool escape() {
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"': text_.push_back('"'); return true;
            case '\\': text_.push_back('\\'); return true;
            case '/': text_.push_back('/'); return true;
            case 'b': text_.push_back('\b'); return true;
            case 'f': text_.push_back('\f'); return true;
            case 'n': text_.push_back('\n'); return true;
            case 'r': text_.push_back('\r'); return true;
            case 't': text_.push_back('\t'); return true;
            case 'u': {
                std::uint32_t code;
                if (!hex4(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // A high surrogate takes the low one that must follow.
                    std::uint32_t low;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(text_, code);
                return true;
            }
            default: return false;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number that fits
    // is an integer (negative) or unsigned; any other is a double, which must
    // be finite.
    bool number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !isDigit(*p_)) return fault();
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) return fault();
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) return fault();
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        const std::string token(start, p_);
        if (whole) {
            errno = 0;
            char* stop = nullptr;
            if (negative) {
                const long long n = std::strtoll(token.c_str(), &stop, 10);
                if (errno == 0 && stop == token.c_str() + token.size())
                    return handler_.number_integer(static_cast<std::int64_t>(n));
            } else {
                const unsigned long long n = std::strtoull(token.c_str(), &stop, 10);
                if (errno == 0 && stop == token.c_str() + token.size())
                    return handler_.number_unsigned(static_cast<std::uint64_t>(n));
            }
        }
        // Read with the C locale's point whatever the program's locale; a
        // number too large for a double is a fault, one too small is zero.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        const double d = strtod_l(token.c_str(), nullptr, c);
        if (!std::isfinite(d)) return fault();
        return handler_.number_float(d, token);
    }
};

}  // namespace json_events_detail

// Reads text, handing its events to handler; false at the first fault (after
// handler.parse_error()) or when a handler's event returns false.
template <typename Handler>
bool readJsonEvents(std::string_view text, Handler& handler) {
    return json_events_detail::Reader<Handler>(text, handler).run();
}

}  // namespace sueldara::batch
