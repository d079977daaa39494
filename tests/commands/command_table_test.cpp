// The one command table: its names in its order, each row's facts held
// against its own entry, and the other lists of the names held against it.
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "tests/support/recording_platform.h"

namespace corvane::commands {
namespace {

using corvane::testing::RecordingPlatform;

// The order counts, because both the table and the fuzz dictionary are compared entry by entry. A
// new command therefore has to be added at the same place in the table, in this list and in the
// dictionary.
constexpr std::string_view kNamesInOrder[] = {
    "caption",       "icon",          "picture",         "currentx",       "currenty",
    "scaleheight",   "scalewidth",    "scaletop",        "scaleleft",      "show",
    "hide",          "view",          "dontview",        "inputbox",       "msgbox",
    "line",          "point",         "cls",             "font",           "fontbold",
    "nofontbold",    "fontitalic",    "nofontitalic",    "fontunderline",  "nofontunderline",
    "fontsize",      "fontstrike",    "nofontstrike",    "shell",          "create textbox",
    "seltext",       "mid",           "lcase",           "ucase",          "instr",
    "len",           "chr",           "asc",             "reverse",
};

std::vector<std::string_view> TableNames() {
  std::vector<std::string_view> names;
  for (const Command& command : Table()) names.push_back(command.name);
  return names;
}

TEST(CommandTable, HoldsTheNamesOfTheTestsOwnListInItsOrder) {
  const CommandTable table = Table();
  // Stops the test on a different length, so that the loop cannot index past the end of the
  // shorter list.
  ASSERT_EQ(table.size(), std::size(kNamesInOrder));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].name, kNamesInOrder[i]) << i;
    EXPECT_NE(table[i].entry, nullptr) << kNamesInOrder[i];
    // Compares addresses: the lookup must end at this very row, not at a copy or at another row of
    // the same name.
    EXPECT_EQ(FindCommand(table, kNamesInOrder[i]), &table[i]) << kNamesInOrder[i];
  }
}

TEST(CommandTable, MatchesOnlyTheExactLowerCaseName) {
  const std::string_view misses[] = {
      "Caption", "CAPTION", " caption", "caption ", "\tcaption", "captio", "captions",
      "createtextbox", "create  textbox", "create\ttextbox", "Create Textbox", "", "foo",
  };
  // The lookup neither folds case nor trims or merges blanks, so a caller has to pass the name
  // already in this form.
  for (auto name : misses) EXPECT_EQ(FindCommand(Table(), name), nullptr) << '"' << name << '"';
}

// The kind of error the entry raises with this many arguments, each "1";
// nothing when it raises none.
std::optional<ErrorKind> ErrorWith(const Command& command, int count, Value* result) {
  RecordingPlatform recording;
  // An output box is made beforehand because seltext fails without one. The command that creates
  // the box is left out, as it fails when one exists.
  if (command.name != "create textbox") recording.model().CreateOutputBox();
  Platform platform = recording.platform();
  // "1" serves both as text and as a valid number, so one list suits commands of either kind.
  const std::vector<std::string> arguments(static_cast<std::size_t>(count), "1");
  try {
    *result = command.entry(ArgumentList(arguments), platform);
  } catch (const Error& error) {
    return error.kind();
  }
  return std::nullopt;
}

TEST(CommandTable, ArgumentCountsAndResultsAreThoseOfTheEntries) {
  for (const Command& command : Table()) {
    Value result;
    if (command.arguments > 0) {
      // Together with the next call this pins the count from both sides. A count that is too high
      // lets this call succeed, and one that is too low makes the next call fail. For mid, two
      // arguments must fail and three must pass.
      EXPECT_EQ(ErrorWith(command, command.arguments - 1, &result), ErrorKind::IndexOutOfRange) << command.name;
    }
    // Cleared so that a value from the shorter call, had it wrongly succeeded, is not taken for
    // this call's result.
    result = Value();
    EXPECT_EQ(ErrorWith(command, command.arguments, &result), std::nullopt) << command.name;
    EXPECT_EQ(result.kind() == Value::Kind::Empty, command.result == CommandResult::None) << command.name;
  }
}

// The fuzzer's dictionary offers every command as "NAME(", and no other.
TEST(CommandTable, TheFuzzDictionaryNamesTheTableCommands) {
  std::ifstream dictionary(std::string(CORVANE_SOURCE_DIR) + "/tests/fuzz/engine.dict");
  ASSERT_TRUE(dictionary) << "tests/fuzz/engine.dict";
  std::vector<std::string> names;
  for (std::string entry; std::getline(dictionary, entry);) {
    // The length test asks for at least one character of name between the opening quote and the
    // closing (".
    const bool call = entry.size() > 3 && entry.front() == '"' && entry.ends_with("(\"");
    // Three characters are dropped, one in front and two behind: "cls(" with its quotes is 6 long
    // and leaves the 3 of cls.
    if (call) names.push_back(entry.substr(1, entry.size() - 3));
  }
  const std::vector<std::string_view> table = TableNames();
  EXPECT_EQ(names, std::vector<std::string>(table.begin(), table.end()));
}

}  // namespace
}  // namespace corvane::commands
