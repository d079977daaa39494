// The checker: reads a script as the runner will see it and tells, in the
// manner of a compiler, where it silently does something other than what
// its author most likely meant.
#pragma once

#include <string_view>
#include <vector>

#include "tools/check/warning.h"

namespace corvane::check {

// packed: the script as the packer appends it (converted, of any length).
// The warnings come in the order of the script.
std::vector<Warning> CheckScript(std::string_view packed);

}  // namespace corvane::check
