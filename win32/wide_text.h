// The one place where the engine's 8-bit texts (Windows-1252) meet the wide
// characters of the Windows API, both ways.
#pragma once

#include <string>
#include <string_view>

namespace corvane::win32 {

// Each byte becomes the UTF-16 unit of its code page character.
std::wstring Wide(std::string_view text);

// Each character becomes its code page byte; one that the code page lacks,
// a surrogate pair counted as one character, becomes "?".
std::string Narrow(std::wstring_view text);

}  // namespace corvane::win32
