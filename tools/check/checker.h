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
// packedNames: the files packed with it; scriptFolder: the script's folder
// as the packer was given it, where the advice looks for the files that the
// script names. The warnings come in the order of the script.
std::vector<Warning> CheckScript(std::string_view packed, const std::set<std::string>& packedNames = {},
                                 const std::string& scriptFolder = "");

}  // namespace corvane::check
