// The command names as the checker meets them: the rows of the command
// table, and the nearest one to a name that is none.
#pragma once

#include <string_view>

#include "core/command.h"

namespace corvane::check {

// The row of the command with this lower-case name, or null.
const Command* CommandNamed(std::string_view lowerCaseName);

// The command name nearest to a name that is none, within two edits (one
// for a name of three characters or fewer); empty when none is that near.
std::string_view NearestCommand(std::string_view lowerCaseName);

}  // namespace corvane::check
