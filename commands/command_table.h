// The command table: the 39 names that scripts call, in the order in which
// they are compared, and nothing else decides dispatch.
#pragma once

#include <span>
#include <string_view>

#include "core/argument_list.h"
#include "core/value.h"
#include "platform/platform.h"

namespace corvane {

using CommandEntry = Value (*)(const ArgumentList& args, Platform& platform);

struct Command {
  std::string_view name;
  CommandEntry entry;
};

std::span<const Command> CommandTable();

// The entry whose name equals the lower-cased name, or null.
const Command* FindCommand(std::string_view lowerCaseName);

}  // namespace corvane
