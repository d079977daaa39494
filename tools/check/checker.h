// The checker: reads a script as the runner will see it and tells, in the
// manner of a compiler, where it silently does something other than what
// its author most likely meant.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/check/warning.h"

namespace corvane::check {

// packed: the script as the packer appends it (converted, of any length);
// packedNames: the files packed with it. The warnings come in the order of
// the script.
std::vector<Warning> CheckScript(std::string_view packed, const std::set<std::string>& packedNames = {});

}  // namespace corvane::check
