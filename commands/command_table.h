// The command table: the 39 commands that scripts call, in the order in
// which their names are compared; nothing else decides dispatch.
#pragma once

#include "core/command.h"

namespace corvane::commands {

CommandTable Table();

}  // namespace corvane::commands
