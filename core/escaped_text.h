// How a text from a script or a file name is written where a person reads
// it (a terminal, a box): control characters escaped, so that none of them
// moves the cursor, cuts the line or ends the text early.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The 8-bit text with each control character written as \t, \r, \n, \0 or
// \xNN, and a run of NUL characters, such as the one that fills up a short
// script, as \0{N}; every other character stays as it is.
std::string EscapedControls(std::string_view text);

}  // namespace corvane
