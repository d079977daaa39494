/*
 * Finds a row by linear scan; the result points into the caller's table.
 */
#include "core/command.h"

namespace corvane {

const Command* FindCommand(CommandTable table, std::string_view lowerCaseName) {
  for (const Command& command : table) {
    if (command.name == lowerCaseName) return &command;
  }
  return nullptr;
}

}  // namespace corvane
