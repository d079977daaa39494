// The engine's 8-bit texts and the page's Unicode meet only here, through
// the runner's code page; the page is given and gives back UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace corvane::web {

std::string ToPageText(std::string_view text);

// A character that the code page cannot hold becomes "?".
std::string FromPageText(std::string_view utf8);

}  // namespace corvane::web
