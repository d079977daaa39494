/*
 * Keeps what each command reads and gives, and finds commands by exact or by similar name. Both
 * lookups let the command table decide which names exist; the table in here only adds facts to
 * them. FactsOf expects a lower-case name and compares it exactly, while NearestCommand ranks the
 * names by edit distance.
 */
#include "tools/check/command_facts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "commands/command_table.h"

namespace corvane::check {
namespace {

// Names are lower case and may hold a blank, as "create textbox" does. The array size has to
// follow the rows: a row too many does not compile, and one too few leaves an entry with an empty
// name.
constexpr std::array<CommandFacts, 39> kFacts = {{
    {"caption", 1, Result::None},
    {"icon", 1, Result::None},
    {"picture", 1, Result::None},
    {"currentx", 1, Result::None},
    {"currenty", 1, Result::None},
    {"scaleheight", 1, Result::None},
    {"scalewidth", 1, Result::None},
    {"scaletop", 1, Result::None},
    {"scaleleft", 1, Result::None},
    {"show", 0, Result::None},
    {"hide", 0, Result::None},
    {"view", 0, Result::None},
    {"dontview", 0, Result::None},
    {"inputbox", 3, Result::Answer},
    {"msgbox", 3, Result::Answer},
    {"line", 4, Result::None},
    {"point", 2, Result::None},
    {"cls", 0, Result::None},
    {"font", 1, Result::None},
    {"fontbold", 0, Result::None},
    {"nofontbold", 0, Result::None},
    {"fontitalic", 0, Result::None},
    {"nofontitalic", 0, Result::None},
    {"fontunderline", 0, Result::None},
    {"nofontunderline", 0, Result::None},
    {"fontsize", 1, Result::None},
    {"fontstrike", 0, Result::None},
    {"nofontstrike", 0, Result::None},
    {"shell", 1, Result::None},
    {"create textbox", 2, Result::None},
    {"seltext", 1, Result::None},
    {"mid", 3, Result::Value},
    {"lcase", 1, Result::Value},
    {"ucase", 1, Result::Value},
    {"instr", 3, Result::Value},
    {"len", 1, Result::Value},
    {"chr", 1, Result::Value},
    {"asc", 1, Result::Value},
    {"reverse", 1, Result::Value},
}};

// The fewest insertions, deletions and replacements that turn one text into
// the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Keeps a single row of the usual distance table: after round i, row[j] is the distance between
  // the first i characters of a and the first j of b. Swapped neighbours cost two edits, so mgsbox
  // is 2 away from msgbox.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, as the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const CommandFacts* FactsOf(std::string_view lowerCaseName) {
  // Only names that the command table dispatches count.
  if (!FindCommand(lowerCaseName)) return nullptr;
  for (const CommandFacts& facts : kFacts) {
    if (facts.name == lowerCaseName) return &facts;
  }
  // A command that is dispatched but has no row above also ends here, so callers must expect null
  // for it.
  return nullptr;
}

std::string_view NearestCommand(std::string_view lowerCaseName) {
  std::string_view nearest;
  // A short name is near too many others to guess from two edits.
  std::size_t best = lowerCaseName.size() <= 3 ? 2 : 3;
  for (const Command& command : CommandTable()) {
    // best starts one above the permitted distance and the comparison is strict, so 3 admits two
    // edits. Among equally near names the first in the table wins.
    const std::size_t distance = EditDistance(lowerCaseName, command.name);
    if (distance < best) {
      best = distance;
      nearest = command.name;
    }
  }
  return nearest;
}

}  // namespace corvane::check
