#pragma once
// The bytes of texts that come from outside: whether they are UTF-8, and
// Windows-1252 (what spreadsheets in Spanish often write) turned into UTF-8.

#include <string>
#include <string_view>

namespace sueldara::batch {

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The bytes read as Windows-1252, written as UTF-8. The five bytes that
// Windows-1252 leaves unassigned become the control characters of the same
// number, as browsers read them, so every byte gives a character.
std::string utf8FromWindows1252(std::string_view bytes);

}  // namespace sueldara::batch
