#include "commands/command_table.h"

namespace corvane {

std::span<const Command> CommandTable() { return {}; }

const Command* FindCommand(std::string_view) { return nullptr; }

}  // namespace corvane
