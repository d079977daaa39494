#include "tools/check/command_names.h"

#include <algorithm>
#include <vector>

#include "commands/command_table.h"

namespace corvane::check {
namespace {

// The fewest insertions, deletions and replacements that turn one text into
// the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const Command* CommandNamed(std::string_view lowerCaseName) { return FindCommand(commands::Table(), lowerCaseName); }

std::string_view NearestCommand(std::string_view lowerCaseName) {
  std::string_view nearest;
  // A short name is near too many others to guess from two edits.
  std::size_t best = lowerCaseName.size() <= 3 ? 2 : 3;
  for (const Command& command : commands::Table()) {
    const std::size_t distance = EditDistance(lowerCaseName, command.name);
    if (distance < best) {
      best = distance;
      nearest = command.name;
    }
  }
  return nearest;
}

}  // namespace corvane::check
