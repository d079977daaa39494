// The runner's one locale: "." as decimal separator and the Windows-1252 code
// page for the engine's 8-bit texts, with that code page's letter pairs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::locale {

inline constexpr char kDecimalSeparator = '.';

// The Unicode code point of an 8-bit character. The five bytes that the code
// page leaves undefined map to the control characters of the same number.
char32_t CodePointOf(unsigned char byte);

// The 8-bit character of a code point, or nothing where the code page has none.
std::optional<unsigned char> ByteOf(char32_t codePoint);

// The 8-bit text as UTF-8, each byte its code point.
std::string ToUtf8(std::string_view bytes);

// One character for one: letters with a partner in the code page change case,
// every other character stays.
char ToLower(char c);
char ToUpper(char c);

// The text with each character changed as above.
std::string LowerCased(std::string_view text);
std::string UpperCased(std::string_view text);
// The same, written over `out` with its room; `out` must not be `text`.
void LowerCaseInto(std::string_view text, std::string& out);
void UpperCaseInto(std::string_view text, std::string& out);

// Whether the texts are equal once both are lower-cased: how "==" compares,
// and how command names and keywords are matched.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace corvane::locale
