// The command table: the commands that scripts call, one row each. A call
// finds its row by the exact name; nothing else decides dispatch.
#pragma once

#include "core/command.h"

namespace corvane::commands {

CommandTable Table();

}  // namespace corvane::commands
