// Which lines raise LineChange, with what text and index, and which
// statement each line holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/error.h"
#include "script_runner.h"

namespace corvane::testing {
namespace {

TEST(LineLoop, RaisesLineChangeForEachNonEmptyLine) {
  EXPECT_EQ(RunScript("").linesRaised, std::vector<int>{});
  EXPECT_EQ(RunScript("a\r\n\r\nb").linesRaised, (std::vector<int>{0, 2}));
  EXPECT_EQ(RunScript("a\r\n").linesRaised, (std::vector<int>{0}));
  EXPECT_EQ(RunScript("   \r\n' note\r\nx").linesRaised, (std::vector<int>{0, 1, 2}));
  // A lone CR or LF stays inside its line.
  EXPECT_EQ(RunScript("a\rb\nc\r\nd").linesRaised, (std::vector<int>{0, 1}));
}

TEST(LineLoop, PassesTheWholeLineWithItsComment) {
  ScriptResult result = RunScript("dim x\r\nx = \"1\" ' set x\r\n");
  EXPECT_EQ(result.textsRaised[1], "x = \"1\" ' set x");
  EXPECT_EQ(result.Get("x"), Value::Text("1"));
}

TEST(LineLoop, CommentStartsAtTheFirstApostropheEvenInQuotes) {
  ScriptResult result = RunScript(Lines({"dim x", "x = \"it's\""}));
  // What is left, x = "it, has an unterminated literal.
  EXPECT_EQ(result.Get("x").kind(), Value::Kind::Empty);
  EXPECT_EQ(result.platform.warnings(), std::vector<std::string>{"Invalid argument"});
}

TEST(LineLoop, FindsKeywordsInAnyCaseOnlyAtTheStartBeforeABlank) {
  ScriptResult result = RunScript(Lines({"DIM a", "Dim b", "  dim c", "dim\td", "a = \"1\"", "b = \"2\""}));
  EXPECT_EQ(result.variables.names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(result.TextOf("a"), "1");
}

TEST(LineLoop, DimDeclaresEachTrimmedPiece) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"dim a, b ,c", {"a", "b", "c"}},
      {"dim a,,b", {"a", "", "b"}},
      {"dim   ", {}},
      {"dim", {}},
      {"dim a, a", {"a", "a"}},
      {"dim x\ty", {"x\ty"}},
  };
  for (const auto& [line, names] : cases) {
    EXPECT_EQ(RunScript(line + "\r\n").variables.names(), names) << line;
  }
}

TEST(LineLoop, TheLeftmostOfEqualsEqualsEqualsAndParenthesisDecides) {
  ScriptResult result = RunScript(Lines({"dim x, s, y", "s = \"abc\"", "x = ucase(s)", "y == ucase(s)",
                                         "caption(x=s)"}));
  EXPECT_EQ(result.TextOf("x"), "abc");  // an assignment: the group is a literal
  EXPECT_EQ(result.TextOf("y"), "ABC");  // a command assignment
  EXPECT_EQ(result.platform.log, std::vector<std::string>{"caption "});  // a call statement
}

TEST(LineLoop, AssignmentToTheEmptyName) {
  ScriptResult result = RunScript(Lines({"dim a,,b", " = \"5\""}));
  EXPECT_EQ(result.TextOf(""), "5");
}

// A run-time error leaves Execute with the one-based line it happened on and
// that line as the script has it, comment and all.
TEST(LineLoop, ARunTimeErrorLeavesWithItsLine) {
  const struct {
    std::string script;
    int line;
    std::string text;
  } cases[] = {
      {"caption(\"a\")\r\ncaption() ' none", 2, "caption() ' none"},
      {"goto on\r\ncaption()\r\non\r\nx = ((\"1\")", 4, "x = ((\"1\")"},
      {"dim i\r\nwhile i < \"2\"\r\ni = i + \"1\"\r\nend\r\nseltext(i)", 5, "seltext(i)"},
  };
  for (const auto& c : cases) {
    try {
      RunScript(c.script);
      ADD_FAILURE() << "no error: " << c.script;
    } catch (const Error& error) {
      EXPECT_EQ(error.line(), c.line) << c.script;
      EXPECT_EQ(error.lineText(), c.text) << c.script;
    }
  }
}

// Each expression error is raised with the line that was running, before
// its box is shown; the run goes on. The operations on two numbers are here
// too, an assignment and one to the variable itself.
TEST(LineLoop, ExpressionErrorsAreRaisedWithTheirLine) {
  RecordedEngine run;
  run.engine.SetScript(Lines({"dim x, y", "x = \"1\" / \"0\"", "if x = \"2\" \\ \"0\"", "end",
                              "y = \"1E300\" * \"1E300\"", "y = \"1E300\"", "y = y * y"}));
  std::vector<std::string> raised;
  run.engine.ExpressionError = [&](const Error& error, int line) {
    const std::string boxesBefore = std::to_string(run.recording.warnings().size());
    raised.push_back(std::to_string(line) + " " + error.what() + " (" + boxesBefore + ")");
  };
  run.engine.Execute();
  EXPECT_EQ(raised, (std::vector<std::string>{"2 Division by zero (0)", "3 Division by zero (1)", "5 Overflow (2)",
                                              "7 Overflow (3)"}));
  EXPECT_EQ(run.recording.warnings(),
            (std::vector<std::string>{"Division by zero", "Division by zero", "Overflow", "Overflow"}));
}

TEST(Variables, DuplicateNamesReadTheOldestAndAssignTheNewest) {
  ScriptResult result = RunScript(Lines({"dim a, b", "a = \"1\"", "b = \"2\"", "dim a", "a = \"3\""}));
  EXPECT_EQ(result.TextOf("a"), "1");
  EXPECT_EQ(result.variables.names(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(result.variables.values().back(), Value::Text("3"));
}

// "a = a + ..." reads the oldest "a" and assigns the newest, whether one or
// more variables have the name, and even after an error.
TEST(Variables, AnAssignmentFromItselfReadsTheOldestAndAssignsTheNewest) {
  const struct {
    std::vector<std::string_view> lines;
    std::vector<std::string> names;
    std::vector<Value> values;
  } cases[] = {
      {{"dim a, b", "a = \"5\"", "a = a + \"1\"", "a = a * \"3\"", "a = a - b"}, {"b", "a"},
       {Value::Text(""), Value::Double(18)}},
      {{"dim a", "a = \"5\"", "dim a", "a = a + \"1\""}, {"a", "a"}, {Value::Text("5"), Value::Double(6)}},
      {{"dim a, i", "while i < \"3\"", "i = i + \"1\"", "dim a", "a = a - \"1\"", "end"}, {"a", "a", "a", "i", "a"},
       {Value::Text(""), Value::Double(-1), Value::Double(-1), Value::Double(3), Value::Double(-1)}},
      // The overflow keeps the first operand, and the variable moves all the same.
      {{"dim a, b", "a = \"1E300\"", "b = \"2\"", "a = a * a"}, {"b", "a"}, {Value::Text("2"), Value::Text("1E300")}},
  };
  for (const auto& c : cases) {
    std::string script;
    for (std::string_view line : c.lines) script.append(line).append("\r\n");
    ScriptResult result = RunScript(script);
    EXPECT_EQ(result.variables.names(), c.names) << script;
    EXPECT_EQ(result.variables.values(), c.values) << script;
  }
}

// A "dim" inside a loop changes what the lines after it read and assign on
// the next pass: a name that had no variable, and a name given a newer one.
TEST(Variables, ADeclarationInsideALoopChangesWhatItsLinesReadAndAssign) {
  const struct {
    std::initializer_list<std::string_view> lines;
    std::vector<std::string> valueTexts;
  } cases[] = {
      {{"dim i, n", "while i < \"2\"", "i = i + \"1\"", "n = k * \"2\"", "dim k", "k = \"5\"", "end"},
       {"5", "2", "10", "5"}},
      {{"dim i, x", "while i < \"2\"", "i = i + \"1\"", "dim x", "x = i * \"2\"", "end"}, {"", "2", "2", "4"}},
      // Once declared, the name the loop tests ends it.
      {{"dim i", "while j < \"3\"", "i = i + \"1\"", "dim j", "j = \"5\"", "if i > \"4\"", "goto out", "end",
        "end", "out"},
       {"1", "5"}},
      {{"dim i", "while i < \"2\"", "i = i + \"1\"", "if k > \"1\"", "i = \"9\"", "end", "dim k", "k = \"5\"",
        "end"},
       {"5", "9", "5"}},
  };
  for (const auto& c : cases) {
    const std::string script = Lines(c.lines);
    ScriptResult result = RunScript(script);
    std::vector<std::string> texts;
    for (const Value& value : result.variables.values()) texts.push_back(TextForm(value));
    EXPECT_EQ(texts, c.valueTexts) << script;
  }
}

TEST(Variables, AnAssignmentMovesItsVariableToTheEnd) {
  ScriptResult result = RunScript(Lines({"dim a, b, c", "a = \"1\"", "b = \"2\""}));
  EXPECT_EQ(result.variables.names(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(result.TextOf("a"), "1");
  EXPECT_EQ(result.Get("c"), Value::Text(""));
  EXPECT_EQ(result.Get("C").kind(), Value::Kind::Empty);
}

TEST(Variables, EveryRunStartsWithout) {
  RecordedEngine run;
  run.engine.SetScript("dim a\r\na = \"1\"");
  run.engine.Execute();
  EXPECT_EQ(run.engine.variables().names(), (std::vector<std::string>{"a"}));
  std::vector<std::string> seen;
  run.engine.SetScript("x");
  run.engine.LineChange = [&](std::string&, int16_t&) { seen = run.engine.variables().names(); };
  run.engine.Execute();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(run.engine.variables().names().empty());
}

TEST(Goto, PassesOverLinesUpToItsLabel) {
  ScriptResult result = RunScript(Lines({"dim a, b", "goto skip", "a = \"1\"", "skip", "b = \"2\""}));
  EXPECT_EQ(result.TextOf("a"), "");
  EXPECT_EQ(result.TextOf("b"), "2");
  EXPECT_EQ(result.linesRaised, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Goto, SearchesOnlyForwardAndMatchesTheExactText) {
  // The label stands before the goto: the rest of the script is passed over.
  ScriptResult before = RunScript(Lines({"dim a", "top", "goto top", "a = \"1\""}));
  EXPECT_EQ(before.TextOf("a"), "");
  // The comment cut leaves "skip " with its blank, which is no match.
  ScriptResult blank = RunScript(Lines({"dim a", "goto skip", "skip ' here", "a = \"1\""}));
  EXPECT_EQ(blank.TextOf("a"), "");
  ScriptResult found = RunScript(Lines({"dim a", "GOTO   skip  ", "Skip", "skip", "a = \"1\""}));
  EXPECT_EQ(found.TextOf("a"), "1");
  ScriptResult empty = RunScript(Lines({"dim a", "goto   ", "a = \"1\""}));
  EXPECT_EQ(empty.TextOf("a"), "1");
}

TEST(LineChangeListener, ChangesTheTextOfThisPassOnly) {
  RecordedEngine run;
  run.engine.SetScript("caption(\"a\")\r\ncaption(\"b\")");
  run.engine.LineChange = [](std::string& text, int16_t& line) {
    if (line == 0) text = "caption(\"changed\")";
  };
  run.engine.Execute();
  EXPECT_EQ(run.recording.log, (std::vector<std::string>{"caption changed", "caption b"}));
}

TEST(LineChangeListener, MovesTheLineIndex) {
  RecordedEngine run;
  run.engine.SetScript("caption(\"0\")\r\ncaption(\"1\")\r\ncaption(\"2\")\r\ncaption(\"3\")");
  std::vector<int> seen;
  run.engine.LineChange = [&](std::string&, int16_t& line) {
    seen.push_back(line);
    if (line == 0) line = 2;     // line 0 runs, then the loop goes on at 3
    else if (line == 3) line = 99;  // past the end: the run ends after this line
  };
  run.engine.Execute();
  EXPECT_EQ(seen, (std::vector<int>{0, 3}));
  EXPECT_EQ(run.recording.log, (std::vector<std::string>{"caption 0", "caption 3"}));
}

// An index set before the first line makes the loop go on at the first line:
// the changed line itself still runs.
TEST(LineChangeListener, AnIndexBeforeTheFirstLineStartsOverAtTheFirstLine) {
  for (int16_t moved : {int16_t{-1}, int16_t{-2}, int16_t{-300}, int16_t{INT16_MIN}}) {
    RecordedEngine run;
    run.engine.SetScript("caption(\"0\")\r\ncaption(\"1\")\r\ncaption(\"2\")");
    std::vector<int> seen;
    bool movedOnce = false;
    run.engine.LineChange = [&](std::string&, int16_t& line) {
      seen.push_back(line);
      if (line == 1 && !movedOnce) {
        movedOnce = true;
        line = moved;
      }
    };
    run.engine.Execute();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 2})) << moved;
    EXPECT_EQ(run.recording.log, (std::vector<std::string>{"caption 0", "caption 1", "caption 0", "caption 1", "caption 2"}))
        << moved;
  }
}

// A listener that edits a line runs the edited text for that pass, also on
// a line that a skip or a loop passes over.
TEST(LineChangeListener, AnEditedLineRunsInPlaceOfTheScriptsLine) {
  const std::string script = Lines({"dim i, t", "i = \"0\"", "if \"1\" = \"2\"", "t = t & \"a\"", "t = t & \"b\"",
                                    "end", "while i < \"3\"", "i = i + \"1\"", "t = t & i", "end"});
  const struct {
    int line;  // edited on its first pass only
    std::string text;
    std::string trace;
  } cases[] = {
      {0, "dim i, t", "123"},
      {3, "end", "b123"},                // the skip ends at the edited line
      {5, "t = t & \"c\"", ""},            // no "end" now: the skip goes on to the last line
      {7, "i = i + \"2\"", "23"},        // the loop's next pass reads the script's line again
      {9, "t = t & \"e\"", "1e"},        // no loop end: the run goes on past it
      {6, "while i < \"2\"", "12"},      // each loop end tests the edited condition
  };
  for (const auto& c : cases) {
    RecordedEngine run;
    run.engine.SetScript(script);
    bool edited = false;
    run.engine.LineChange = [&](std::string& text, int16_t& line) {
      if (line != c.line || edited) return;
      edited = true;
      text = c.text;
    };
    run.engine.Execute();
    EXPECT_EQ(TextForm(run.engine.variables().Get("t")), c.trace) << c.line << ": " << c.text;
  }
}

// The window's turn comes every 256 lines, and also right after a line that
// handled long texts, which may have taken longer than the window can wait.
// What the platform was asked for in a run of the script, its window's turns
// among it, with a listener or without.
std::vector<std::string> LogWithTurns(const std::string& script, bool listened) {
  RecordingPlatform recording;
  recording.recordTurns = true;
  auto platform = recording.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(script);
  if (listened) engine.LineChange = [](std::string&, int16_t&) {};
  engine.Execute();
  return recording.log;
}

TEST(WindowTurn, ComesAfterALineThatHandledLongTexts) {
  const struct {
    std::string doublings;  // of a text of 16 characters
    std::vector<std::string> logAfterBuilding;
  } cases[] = {
      {"3", {"caption built", "caption copied"}},
      {"17", {"caption built", "turn", "caption copied"}},  // 2 MiB copied by b = a
  };
  for (const auto& c : cases) {
    for (bool listened : {false, true}) {
      const std::vector<std::string> log =
          LogWithTurns(Lines({"dim a, b, i", "a = \"xxxxxxxxxxxxxxxx\"", "i = \"0\"", "while i < \"" + c.doublings + "\"",
                              "a = a & a", "i = i + \"1\"", "end", "caption(\"built\")", "b = a", "caption(\"copied\")"}),
                       listened);
      const auto built = std::find(log.begin(), log.end(), "caption built");
      EXPECT_EQ(std::vector<std::string>(built, log.end()), c.logAfterBuilding) << c.doublings << listened;
    }
  }
}

// A turn that text work brought forward leaves the count's own turns where
// they were: before the 256th line.
TEST(WindowTurn, TheCountGoesOnAfterATurnOfTextWork) {
  std::string script = Lines({"dim a, b", "a = \"xxxxxxxxxxxxxxxx\""});
  for (int i = 0; i < 17; ++i) script += "a = a & a\r\n";
  script += "b = a\r\n";  // line 20 copies 2 MiB
  for (int line = 21; line <= 300; ++line) script += "caption(\"" + std::to_string(line) + "\")\r\n";
  for (bool listened : {false, true}) {
    const std::vector<std::string> log = LogWithTurns(script, listened);
    const auto first = std::find(log.begin(), log.end(), "caption 21");
    ASSERT_NE(first, log.end());
    EXPECT_EQ(*(first - 1), "turn") << listened;
    const auto turn = std::find(first, log.end(), "turn");
    ASSERT_NE(turn, log.end()) << listened;
    EXPECT_EQ(*(turn - 1), "caption 255") << listened;
    EXPECT_EQ(std::count(first, log.end(), "turn"), 1) << listened;
  }
}

// Lines passed over by a skip count towards the turn as lines that run.
TEST(WindowTurn, ComesEvery256LinesAlsoWhereLinesArePassedOver) {
  std::string script = "if \"1\" = \"2\"\r\n";
  for (int i = 0; i < 300; ++i) script += "caption(\"skipped\")\r\n";
  script += "end\r\ncaption(\"after\")";
  for (bool listened : {false, true}) {
    EXPECT_EQ(LogWithTurns(script, listened), (std::vector<std::string>{"turn", "caption after"})) << listened;
  }
}

}  // namespace
}  // namespace corvane::testing
