// Call statements and command assignments: the operations the window saw,
// the values stored, and the errors that end the run.
#include <gtest/gtest.h>

#include "core/error.h"
#include "script_runner.h"

namespace corvane::testing {
namespace {

using Log = std::vector<std::string>;

Log LogOf(const std::string& script) { return RunScript(script).platform.log; }

ErrorKind ErrorOf(const std::string& script, Log* log = nullptr) {
  RecordedEngine run;
  run.engine.SetScript(script);
  try {
    run.engine.Execute();
  } catch (const Error& error) {
    if (log) *log = run.recording.log;
    return error.kind();
  }
  ADD_FAILURE() << "no error for " << script;
  return ErrorKind::InvalidArgument;
}

TEST(CallStatement, FindsTheNameInAnyCaseWithBlanksAround) {
  const std::pair<std::string, Log> cases[] = {
      {"CAPTION(\"Hi\")", {"caption Hi"}},
      {"Caption (\"Hi\")", {"caption Hi"}},
      {"   caption(\"Hi\")", {"caption Hi"}},
      {"\tcaption(\"Hi\")", {}},
      {"create textbox(\"1\", \"2\")", {"create textbox", "textbox left 1", "textbox top 2", "show textbox", "TxT Yes"}},
      {"createtextbox(\"1\", \"2\")", {}},
      {"foo(\"a\")", {}},
      {"cls()", {"cls"}},
      {"caption( )", {"caption "}},
      {"caption(\"a\") & \"b\"", {"caption a"}},
      {"caption(\"a\",)", {"caption a"}},
      {"caption(,\"a\")", {"caption "}},
      {"caption(\"(\")", {"caption ("}},
      {"caption(\"a\" & \"b\", \"1\" / \"0\")", {"msgbox(48,Error) Division by zero", "caption ab"}},
      {"f(a == b)", {}},
  };
  for (const auto& [line, log] : cases) EXPECT_EQ(LogOf(line + "\r\n"), log) << line;
}

TEST(CallStatement, EvaluatesEveryArgumentBeforeTheEntryReadsAny) {
  EXPECT_EQ(LogOf("msgbox(\"1\" / \"0\", \"0\", \"t\")"),
            (Log{"msgbox(48,Error) Division by zero", "msgbox(0,t) 1"}));
  // A name that matches nothing still has its arguments evaluated.
  EXPECT_EQ(LogOf("nothing(\"1\" / \"0\")"), (Log{"msgbox(48,Error) Division by zero"}));
}

TEST(CallStatement, CommasSplitEvenInsideQuotes) {
  // "a,b" becomes the pieces "a and b", each with a quote without partner;
  // the style code is then the empty text of b".
  Log log;
  EXPECT_EQ(ErrorOf("msgbox(\"a,b\", \"0\", \"t\")", &log), ErrorKind::TypeMismatch);
  EXPECT_EQ(log, (Log{"msgbox(48,Error) Invalid argument", "msgbox(48,Error) Invalid argument"}));
}

TEST(CallStatement, ErrorsThatEndTheRun) {
  EXPECT_EQ(ErrorOf("caption()"), ErrorKind::IndexOutOfRange);
  EXPECT_EQ(ErrorOf("caption(ucase(s))"), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("caption((\"a\"))"), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("f(a"), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("dim x\r\nx == y"), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("dim x\r\nx == )f(\"1\" / \"0\")"), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("currentx(100)"), ErrorKind::TypeMismatch);
}

TEST(CallStatement, StepsTakenBeforeAnErrorStayDone) {
  Log log;
  EXPECT_EQ(ErrorOf("caption(\"x\")\r\ncreate textbox(\"5\")", &log), ErrorKind::IndexOutOfRange);
  EXPECT_EQ(log, (Log{"caption x", "create textbox", "textbox left 5"}));
}

TEST(CommandAssignment, StoresTheResultAfterTheCommandHasRun) {
  ScriptResult result = RunScript(Lines({"dim s, n, m, e, x", "s = \"abc\"", "s == ucase(s)", "n == len(\"abc\") + \"1\"",
                                         "m == len(\"abc\", \"x\")", "e == cls()", "x == foo(\"a\")",
                                         "u == len(\"abcd\")"}));
  EXPECT_EQ(result.Get("s"), Value::Text("ABC"));
  EXPECT_EQ(result.Get("n"), Value::Long(3));
  EXPECT_EQ(result.Get("m"), Value::Long(3));
  EXPECT_EQ(result.Get("e").kind(), Value::Kind::Empty);
  EXPECT_EQ(result.Get("x").kind(), Value::Kind::Empty);
  EXPECT_EQ(result.Get("u").kind(), Value::Kind::Empty);
  EXPECT_EQ(result.platform.log, (Log{"cls"}));
}

// The arguments are read before the variable takes the result, also when an
// argument is the variable itself; with two variables of one name, the one
// read is the first and the one assigned the last.
TEST(CommandAssignment, AnArgumentThatIsTheAssignedVariableIsReadBeforeTheStore) {
  const struct {
    std::string line;
    Value stored;
  } cases[] = {
      {"s == mid(s, \"2\", \"3\")", Value::Text("bcD")},
      {"s == mid(s, \"1\", \"9\")", Value::Text("abcDef")},
      {"s == lcase(s)", Value::Text("abcdef")},
      {"s == reverse(s)", Value::Text("feDcba")},
      {"s == instr(\"1\", s, \"cD\")", Value::Long(3)},
      {"s == chr(\"65\")", Value::Text("A")},
      {"s == len(s)", Value::Long(6)},
  };
  for (const auto& c : cases) {
    ScriptResult result = RunScript(Lines({"dim s", "s = \"abcDef\"", c.line}));
    EXPECT_EQ(result.Get("s"), c.stored) << c.line;
  }
  ScriptResult twice = RunScript(Lines({"dim s", "s = \"abc\"", "dim t, s", "s = \"xyz\"", "s == ucase(s)"}));
  EXPECT_EQ(twice.variables.names(), (std::vector<std::string>{"s", "t", "s"}));
  EXPECT_EQ(twice.variables.values(), (std::vector<Value>{Value::Text("abc"), Value::Text(""), Value::Text("ABC")}));
}

// A literal's conversion is the same at every pass; an argument that is a
// variable is converted from what it holds at each pass.
TEST(CommandAssignment, ArgumentsAreConvertedAtEveryPassFromWhatTheyHold) {
  ScriptResult result = RunScript(Lines({"dim i, r, t", "i = \"0\"", "while i < \"3\"", "i = i + \"1\"",
                                         "r == mid(\"abcdef\", i, \"2\")", "t = t & r", "end"}));
  EXPECT_EQ(result.TextOf("t"), "abbccd");
}

// A literal that fails its strict conversion fails each time its line runs,
// with that line's number.
TEST(CommandAssignment, ALiteralThatFailsItsConversionFailsEachTimeItsLineRuns) {
  const struct {
    std::string line;
    std::string outcome;
  } cases[] = {
      {"r == mid(\"abc\", \"2x\", \"1\")", "Type mismatch at line 3"},
      {"r == chr(\"99999999999\")", "Overflow at line 3"},
      {"currentx(\"1E+39\")", "Overflow at line 3"},
  };
  for (const auto& c : cases) {
    RecordedEngine run;
    run.engine.SetScript(Lines({"dim r", "r = \"kept\"", c.line}));
    for (int pass = 0; pass < 2; ++pass) {
      try {
        run.engine.Execute();
        ADD_FAILURE() << "no error for " << c.line;
      } catch (const Error& error) {
        EXPECT_EQ(Outcome(error), c.outcome) << c.line << ", run " << pass;
      }
      EXPECT_EQ(TextForm(run.engine.variables().Get("r")), "kept") << c.line;
    }
  }
}

// A line that a listener changes is planned with its own literals.
TEST(CommandAssignment, ALineThatAListenerChangesHasItsOwnLiterals) {
  RecordedEngine run;
  run.engine.SetScript(Lines({"dim i, r, t", "i = \"0\"", "while i < \"3\"", "i = i + \"1\"",
                              "r == mid(\"abcdef\", \"2\", \"1\")", "t = t & r", "end"}));
  int passes = 0;
  run.engine.LineChange = [&](std::string& text, int16_t& line) {
    if (line == 4 && ++passes == 2) text = "r == mid(\"abcdef\", \"5\", \"2\")";
  };
  run.engine.Execute();
  EXPECT_EQ(TextForm(run.engine.variables().Get("t")), "befb");
}

TEST(CommandAssignment, OnTheLastLineOfAShortScriptIgnoresTheNulPadding) {
  std::string script = "caption(\"a\")";
  script.resize(1000, '\0');
  EXPECT_EQ(LogOf(script), (Log{"caption a"}));
}

}  // namespace
}  // namespace corvane::testing
