/*
 * Checks whether bytes are well-formed UTF-8 and converts Windows-1252 bytes to UTF-8. The check
 * decodes each multibyte sequence in full and rejects a bad lead byte, a truncated sequence, a
 * non-continuation byte, or a decoded value that is out of range. The converter maps each input
 * byte to one code unit and encodes it with a local helper.
 */
#include "requests/text_encoding.h"

#include <cstdint>

namespace sueldara::batch {

bool isUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t lowest;
        std::uint32_t code;
        // Leads 0xC0, 0xC1 and anything above 0xF4 fall to the final else; E0 and F0 forms that
        // are too short are caught by the lowest bound, so E0 80 80 decodes to 0, which is below
        // 0x800, and is rejected.
        if (c >= 0xC2 && c <= 0xDF) length = 2, lowest = 0x80, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, lowest = 0x800, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, lowest = 0x10000, code = c & 0x07;
        else return false;
        // i < n holds here, so n - i cannot wrap; a sequence cut off by the end of the input
        // fails.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

namespace {

// Windows-1252's bytes 0x80 to 0x9F; from 0xA0 on it is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, which is enough for any char16_t value; 0xE9, for example, gives C3
// A9.
void appendUtf8(std::string& out, char16_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    // Each input byte gives one to three output bytes, so text with many high bytes can still
    // reallocate past this reserve.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Only 0x80 to 0x9F go through the table; every other byte is its own code point.
        if (c >= 0x80 && c < 0xA0) appendUtf8(out, kHighControls[c - 0x80]);
        else appendUtf8(out, c);
    }
    return out;
}

}  // namespace sueldara::batch
