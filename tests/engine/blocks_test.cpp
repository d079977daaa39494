// Blocks and loops: which lines run, shown by a trace variable that each
// line appends to.
#include <gtest/gtest.h>

#include "script_runner.h"

namespace corvane::testing {
namespace {

// Runs the lines after "dim t, i" with i = "0"; returns the trace t.
std::string Trace(std::initializer_list<std::string_view> lines) {
  std::string script = Lines({"dim t, i", "i = \"0\""});
  script += Lines(lines);
  return RunScript(script).TextOf("t");
}

TEST(Blocks, IfWithAndWithoutElse) {
  EXPECT_EQ(Trace({"if \"1\" = \"1\"", "t = t & \"a\"", "end", "t = t & \"z\""}), "az");
  EXPECT_EQ(Trace({"if \"1\" = \"2\"", "t = t & \"a\"", "end", "t = t & \"z\""}), "z");
  EXPECT_EQ(Trace({"if \"1\" = \"1\"", "t = t & \"a\"", "else", "t = t & \"b\"", "end", "t = t & \"z\""}), "az");
  EXPECT_EQ(Trace({"IF \"1\" = \"2\"", "t = t & \"a\"", "ELSE", "t = t & \"b\"", "End", "t = t & \"z\""}), "bz");
}

TEST(Blocks, DoNotNest) {
  // The inner "end" ends the skipping; the lines after it run.
  EXPECT_EQ(Trace({"if \"1\" = \"2\"", "if \"1\" = \"1\"", "t = t & \"a\"", "end", "t = t & \"b\"", "end",
                   "t = t & \"z\""}),
            "bz");
}

TEST(Blocks, ElseAndEndCountOnlyAsWholeLines) {
  EXPECT_EQ(Trace({"if \"1\" = \"2\"", "t = t & \"a\"", "end ", " end", "end ' done", "t = t & \"b\"", "end",
                   "t = t & \"z\""}),
            "z");
  EXPECT_EQ(Trace({"else", "t = t & \"a\"", "end", "t = t & \"z\""}), "z");
  EXPECT_EQ(Trace({"end", "t = t & \"z\""}), "z");
}

TEST(Loops, WhileRepeatsItsBodyAndRetestsAtTheEnd) {
  EXPECT_EQ(Trace({"while i < \"3\"", "i = i + \"1\"", "t = t & i", "end", "t = t & \"z\""}), "123z");
  EXPECT_EQ(Trace({"while i > \"3\"", "t = t & \"a\"", "end", "t = t & \"z\""}), "z");
}

TEST(Loops, NestedLoopsEachPopOnlyTheInnermost) {
  EXPECT_EQ(Trace({"dim j", "while i < \"2\"", "i = i + \"1\"", "j = \"0\"", "while j < \"2\"", "j = j + \"1\"",
                   "t = t & i & j", "end", "end"}),
            "11122122");
}

TEST(Loops, TheEndOfAnIfInALoopBodyEndsThePass) {
  // The True "if" has no "else": its "end" is the loop's end, so the line
  // after it runs only once the loop is done.
  EXPECT_EQ(Trace({"while i < \"2\"", "i = i + \"1\"", "if \"1\" = \"1\"", "t = t & i", "end",
                   "t = t & \"x\"", "end", "t = t & \"z\""}),
            "12xz");
}

TEST(Loops, AFalseWhileSkipsToTheFirstEnd) {
  EXPECT_EQ(Trace({"while \"1\" = \"2\"", "if \"1\" = \"1\"", "t = t & \"a\"", "end", "t = t & \"b\"", "end",
                   "t = t & \"z\""}),
            "bz");
}

TEST(Loops, AGotoOutOfALoopLeavesItOpen) {
  // The next "end" met while running tests the abandoned loop and jumps back.
  EXPECT_EQ(Trace({"while i < \"2\"", "i = i + \"1\"", "t = t & i", "goto out", "end", "out", "t = t & \"o\"",
                   "end", "t = t & \"z\""}),
            "1o2oz");
}

TEST(Loops, AConditionHoldingAColonStaysWhole) {
  EXPECT_EQ(Trace({"dim s", "s = \"a:b\"", "while s = \"a:b\"", "t = t & \"x\"", "s = \"c\"", "end"}), "x");
}

TEST(Loops, TheWhileLineRunsOncePerEntry) {
  ScriptResult result = RunScript(Lines({"dim i", "i = \"0\"", "while i < \"2\"", "i = i + \"1\"", "end"}));
  EXPECT_EQ(result.linesRaised, (std::vector<int>{0, 1, 2, 3, 4, 3, 4}));
}

TEST(Loops, LinesPassedOverByAGotoTouchNoBlockState) {
  EXPECT_EQ(Trace({"goto past", "if \"1\" = \"2\"", "else", "past", "t = t & \"a\"", "end", "t = t & \"z\""}), "az");
}

// Without a listener a skip or a goto lands at once; each run also goes
// line by line with a listener (RunScript), and both must do the same.
TEST(Landing, EndsWhereTheLineByLineSearchEnds) {
  const struct {
    std::initializer_list<std::string_view> lines;
    std::string trace;
  } cases[] = {
      // A label written twice: the first one below the goto.
      {{"goto L", "t = t & \"a\"", "L", "t = t & \"b\"", "L", "t = t & \"c\""}, "bc"},
      // A label above the goto is never found: the rest is passed over.
      {{"L", "t = t & \"a\"", "if t = \"a\"", "goto L", "end", "t = t & \"b\""}, "a"},
      // Conditions without a comparison are False.
      {{"i = \"1\"", "while i", "t = t & \"a\"", "end", "t = t & \"z\""}, "z"},
      {{"while (\"1\" < \"2\")", "t = t & \"a\"", "end", "t = t & \"z\""}, "z"},
      {{"if i", "t = t & \"a\"", "else", "t = t & \"b\"", "end", "t = t & \"z\""}, "bz"},
      // A skip ends at the first "end" below, written for any block.
      {{"while i < \"4\"", "i = i + \"1\"", "if t = \"1\"", "t = \"0\"", "else", "t = \"1\"", "end", "end"},
       "0"},
      {{"if \"1\" = \"2\"", "goto x", "end", "x", "t = t & \"x\""}, "x"},
      // Nothing below to land on: the run ends.
      {{"t = \"a\"", "if \"1\" = \"2\"", "t = \"b\""}, "a"},
      {{"t = \"a\"", "else", "t = \"b\""}, "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trace(c.lines), c.trace) << Lines(c.lines);
  }
}

// A "dim" in a loop body declares a new variable on each pass: reads keep
// the oldest, assignments go to the newest.
TEST(Landing, ADimInALoopRedeclaresOnEachPass) {
  ScriptResult result = RunScript(Lines({"dim i, t", "i = \"0\"", "while i < \"3\"", "dim t", "t = t & i",
                                         "i = i + \"1\"", "end"}));
  EXPECT_EQ(result.TextOf("t"), "");
  EXPECT_EQ(result.variables.names(), (std::vector<std::string>{"t", "t", "t", "t", "i"}));
  std::vector<std::string> texts;
  for (const Value& value : result.variables.values()) texts.push_back(TextForm(value));
  EXPECT_EQ(texts, (std::vector<std::string>{"", "0", "1", "2", "3"}));
}

}  // namespace
}  // namespace corvane::testing
