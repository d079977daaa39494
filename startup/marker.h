// The marker between a runner's image and the script appended to it.
#pragma once

#include <string>

namespace corvane {

// The marker's 7 bytes, "|*CVR*|". The runner keeps its own copy as 16-bit
// text and makes the bytes only when asked, so that its image never holds
// them: such a copy would be found before the appended marker.
std::string MarkerBytes();

}  // namespace corvane
