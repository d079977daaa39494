// The runner's 8-bit texts as the tools print them: in UTF-8, on one line.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The text in UTF-8 with its control characters escaped (EscapedControls).
std::string Shown(std::string_view text);

// The shown text in double quotes.
std::string Quoted(std::string_view text);

// The text as a literal that reads back unambiguously: in double quotes,
// with \\ and \" for a backslash and a double quote, \r, \n and \t, and
// \xHH for every other control character.
std::string Literal(std::string_view text);

}  // namespace corvane
