// What the checker knows of each command, held against the entries of the
// command table themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "core/error.h"
#include "tests/support/recording_platform.h"
#include "tools/check/command_facts.h"

namespace corvane::check {
namespace {

using corvane::testing::RecordingPlatform;

// The kind of error the entry raises with this many arguments, each "1";
// nothing when it raises none.
std::optional<ErrorKind> ErrorWith(const Command& command, int count, Value* result) {
  // A fresh platform for each call keeps the window state left by one entry from changing the
  // outcome of the next.
  RecordingPlatform recording;
  // Commands that work on the output box need one to succeed; "create textbox" makes it itself.
  if (command.name != "create textbox") recording.model().CreateOutputBox();
  Platform platform = recording.platform();
  const std::vector<std::string> arguments(static_cast<std::size_t>(count), "1");
  try {
    *result = command.entry(ArgumentList(arguments), platform);
  } catch (const Error& error) {
    // The result is then left as the caller had it, as the assignment is reached only when the
    // entry returns.
    return error.kind();
  }
  return std::nullopt;
}

TEST(CommandFacts, ArgumentCountsAndResultsAreThoseOfTheEntries) {
  for (const Command& command : CommandTable()) {
    const CommandFacts* facts = FactsOf(command.name);
    ASSERT_NE(facts, nullptr) << command.name;
    Value result;
    // A command without arguments has no smaller count to try, and -1 would become a huge size in
    // ErrorWith.
    if (facts->arguments > 0) {
      EXPECT_EQ(ErrorWith(command, facts->arguments - 1, &result), ErrorKind::IndexOutOfRange) << command.name;
    }
    // Clears what the call before may have stored, so that the kind checked below comes from the
    // full call alone.
    result = Value();
    EXPECT_EQ(ErrorWith(command, facts->arguments, &result), std::nullopt) << command.name;
    // Holds both ways: a command said to have no result must leave Empty, and one with a result
    // must not.
    EXPECT_EQ(result.kind() == Value::Kind::Empty, facts->result == Result::None) << command.name;
  }
}

TEST(CommandFacts, OnlyTableNamesHaveFacts) {
  EXPECT_EQ(FactsOf("Caption"), nullptr);
  EXPECT_EQ(FactsOf("create  textbox"), nullptr);
  EXPECT_EQ(FactsOf("print"), nullptr);
}

// "msgbx" lacks one letter, and the swap in "captoin" costs at most two changes. With nothing near
// enough the answer is an empty name.
TEST(CommandFacts, NearestCommandIsWithinTwoEdits) {
  EXPECT_EQ(NearestCommand("captoin"), "caption");
  EXPECT_EQ(NearestCommand("msgbx"), "msgbox");
  EXPECT_EQ(NearestCommand("create  textbox"), "create textbox");
  EXPECT_EQ(NearestCommand("lenn"), "len");
  EXPECT_EQ(NearestCommand("banana"), "");
  EXPECT_EQ(NearestCommand("ab"), "");
}

}  // namespace
}  // namespace corvane::check
