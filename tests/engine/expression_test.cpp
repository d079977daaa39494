// Expressions as a script author writes them: result kind, text form and the
// "Error" warning boxes shown on the way.
#include <gtest/gtest.h>

#include "core/error.h"
#include "script_runner.h"

namespace corvane::testing {
namespace {

using Kind = Value::Kind;

// The kind is checked apart from the text because Text "5" and Double 5 have the same text form,
// as do Empty and Text "".
struct ExpressionCase {
  std::string expression;
  Kind kind;
  std::string text;
  std::vector<std::string> warnings;
};

// Evaluates with a = "3", b = "4", s = "x" and n = the Double 2 declared.
ScriptResult Evaluated(const std::string& expression) {
  // The expression follows "r =" directly, so each case brings its own leading blank. A "dim"
  // gives r the Text "", so a kind of Empty shows that the assignment stored Empty over it.
  ScriptResult result = RunScript(Lines({"dim a, b, s, n, r", "a = \"3\"", "b = \"4\"", "s = \"x\"", "n = \"1\" + \"1\"",
                     "r =" + expression}));
  return result;
}

TEST(Expression, EvaluatesStrictlyLeftToRight) {
  const ExpressionCase cases[] = {
      {R"( "2" + "3" * "4")", Kind::Double, "20", {}},
      {R"( "2" + ("3" * "4"))", Kind::Double, "14", {}},
      {R"( ("2" + "3"))", Kind::Text, "5", {}},
      {R"( ())", Kind::Text, "", {}},
      {R"( (("2")))", Kind::Text, "2", {}},
      {R"( ("2" + ("3" * "4")) * "2")", Kind::Double, "28", {}},
      {R"( -"5")", Kind::Double, "-5", {}},
      {R"( +"5")", Kind::Double, "5", {}},
      {R"( &"5")", Kind::Text, "5", {}},
      {R"( *"5")", Kind::Double, "0", {}},
      {R"( "5" +)", Kind::Text, "5", {}},
      {R"( "a" "b")", Kind::Text, "b", {}},
      {R"( "")", Kind::Text, "", {}},
      {"", Kind::Empty, "", {}},
      {R"( "7" \ "2")", Kind::Long, "3", {}},
      {R"( "-7" \ "2")", Kind::Long, "-3", {}},
      {R"( "2.5" \ "1")", Kind::Long, "2", {}},
      {R"( "3.5" \ "1")", Kind::Long, "4", {}},
      {R"( "2" ^ "10")", Kind::Double, "1024", {}},
      {R"( "1" / "3" * "3")", Kind::Double, "0.999999999999999", {}},
      {R"( "0.1" + "0.2")", Kind::Double, "0.3", {}},
      {R"( "abc" + "1")", Kind::Double, "1", {}},
      {R"( "12abc" + "1")", Kind::Double, "13", {}},
      {R"( "1" & "2" + "3")", Kind::Double, "15", {}},
      {R"( "1" + "2" & "3")", Kind::Text, "33", {}},
      {R"( "(" & a)", Kind::Text, "(3", {}},
      {R"( "1" - -"2")", Kind::Double, "-1", {}},
      {R"( "1" / "0")", Kind::Text, "1", {"Division by zero"}},
      {R"( "1" \ "0.4")", Kind::Text, "1", {"Division by zero"}},
      {R"( "-8" ^ "0.5")", Kind::Text, "-8", {"Invalid argument"}},
      {R"( "1e308" * "10")", Kind::Text, "1e308", {"Overflow"}},
      {R"( "3000000000" \ "1")", Kind::Text, "3000000000", {"Overflow"}},
      {R"( "-2147483648" \ "-1")", Kind::Text, "-2147483648", {"Overflow"}},
      {R"( "1" + "2" / "0" + "5")", Kind::Double, "3", {"Division by zero"}},
      // Each result that an operator takes further is read as its text form.
      {R"( "1" / "3" + "1" / "3")", Kind::Double, "0.444444444444443", {}},
      {R"( "2" ^ "0.5" * "2" ^ "2")", Kind::Double, "8.00000000000006", {}},
      {R"( "0.1" * "3" - "0.3")", Kind::Double, "0", {}},
      {R"( a * "15" + "7" - b)", Kind::Double, "48", {}},
      {R"( s * "2" + "1")", Kind::Double, "1", {}},
      {R"( "1" / "0" + "2")", Kind::Text, "1", {"Division by zero"}},
      {R"( "1e308" * "1.5" * "10" + "1")", Kind::Double, "1.5E+308", {"Overflow"}},
      {R"( "1" + "unclosed)", Kind::Text, "1", {"Invalid argument"}},
      // Names: one character between a name and its operator.
      {" a + b", Kind::Double, "7", {}},
      {" a+b", Kind::Double, "4", {}},
      {" ab+b", Kind::Double, "7", {}},
      {" a  + b", Kind::Double, "4", {}},
      {" a ", Kind::Empty, "", {}},
      {" a b", Kind::Empty, "", {}},
      {R"( a "x" + b)", Kind::Double, "4", {}},
      {" 5", Kind::Empty, "", {}},
      {" n & s", Kind::Text, "2x", {}},
      {R"( s & ("y" & s) & s)", Kind::Text, "xyxx", {}},
      {R"( a) + (b)", Kind::Double, "0", {}},
      {R"( len("abc"))", Kind::Text, "abc", {}},
  };
  for (const auto& c : cases) {
    ScriptResult result = Evaluated(c.expression);
    Value value = result.Get("r");
    EXPECT_EQ(value.kind(), c.kind) << c.expression;
    EXPECT_EQ(TextForm(value), c.text) << c.expression;
    // The whole list is compared, so a case without warnings also proves that no box was shown.
    EXPECT_EQ(result.platform.warnings(), c.warnings) << c.expression;
  }
}

TEST(Expression, GroupValueHoldingQuotesRereadsTheText) {
  // The group's value "a"b" pairs with the quotes put around it.
  ScriptResult result = RunScript(Lines({"dim q, r", "q == chr(\"34\")", R"(r = ("a" & q & "b") & "c")"}));
  // chr runs only because "==" makes the line a command assignment; after "=" its group would be
  // read as a literal.
  EXPECT_EQ(result.TextOf("q"), "\"");
}

TEST(Expression, NulCharactersEndTheLastOperandOfAShortScript) {
  RecordedEngine run;
  run.engine.SetScript("dim a\r\na = \"2\"");
  run.engine.Execute();
  // The count is needed: a plain literal would end at its first NUL.
  const std::string padding(5, '\0');
  EXPECT_EQ(run.engine.Evaluate(" \"5\"" + padding).kind(), Kind::Empty);
  // b has no variable here and counts as 0, so the sum is 2 + 0. NULs after a closing quote, as in
  // the other two calls, make the whole result Empty instead.
  EXPECT_EQ(run.engine.Evaluate(" a + b" + padding), Value::Double(2));
  EXPECT_EQ(run.engine.Evaluate(" a + \"1\"" + padding).kind(), Kind::Empty);
}

TEST(Expression, UnclosedGroupIsAnInvalidArgumentError) {
  RecordedEngine run;
  try {
    run.engine.Evaluate("(\"1\"");
    FAIL() << "no error";
  } catch (const Error& error) {
    // This error leaves Evaluate as an exception; no warning box stands in for it and no operand
    // is kept.
    EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
  }
}

TEST(Expression, WorkingTextOverTheSixteenBitLimitIsAnOverflowError) {
  RecordedEngine run;
  // With its quotes and parentheses the text has 32771 characters, above the 32767 that a signed
  // 16-bit number can hold.
  std::string longGroup = "(\"" + std::string(32767, 'x') + "\")";
  try {
    run.engine.Evaluate(longGroup);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::Overflow);
  }
  // This one has 32004 characters and fits; the value comes back without the quotes and
  // parentheses, at 32000.
  EXPECT_EQ(TextForm(run.engine.Evaluate("(\"" + std::string(32000, 'x') + "\")")).size(), 32000u);
}

TEST(Expression, UnpairedQuoteEndsTheGroupScan) {
  RecordedEngine run;
  // No "(" before it: the flat scan reports the unterminated literal.
  EXPECT_EQ(TextForm(run.engine.Evaluate("\"1\" & \"x")), "1");
  // The first operand is kept as the value, and the box is the only sign of the error.
  EXPECT_EQ(run.recording.warnings(), std::vector<std::string>{"Invalid argument"});
  // A "(" before it and no ")": the unclosed group.
  EXPECT_THROW(run.engine.Evaluate("(\"a)"), Error);
}

TEST(Assignment, StoresOnlyIntoDeclaredNamesButAlwaysEvaluates) {
  // b and x are never declared. The box from b's line shows that its right side is worked out
  // before the value is dropped, and c can be assigned because its "dim" stands above.
  ScriptResult result = RunScript(Lines({"dim a", "  a   = \"1\" & \"2\"", "b = \"1\" / \"0\"", "x =", "dim c", "c =\"5\""}));
  EXPECT_EQ(result.Get("a"), Value::Text("12"));
  EXPECT_EQ(result.Get("b").kind(), Kind::Empty);
  EXPECT_EQ(result.platform.warnings(), std::vector<std::string>{"Division by zero"});
  EXPECT_EQ(result.Get("c"), Value::Text("5"));
}

TEST(Assignment, ReadsTheDoubleThroughItsFifteenDigitTextForm) {
  // The sum is really 0.30000000000000004, but its text form is "0.3", so the subtraction gives 0;
  // with the full Double a tiny remainder would be left.
  ScriptResult result = RunScript(Lines({"dim s, t", "s = \"0.1\" + \"0.2\"", "t = s - \"0.3\""}));
  EXPECT_EQ(result.TextOf("t"), "0");
}

TEST(Assignment, TrailingBlankOrCommentLeavesTheFinalNameUnread) {
  // Cutting the comment from y's line leaves "a " with its blank, so both lines end alike and
  // store Empty, not the "1" that a holds.
  ScriptResult result = RunScript(Lines({"dim a, x, y", "a = \"1\"", "x = a ", "y = a 'note"}));
  EXPECT_EQ(result.Get("x").kind(), Kind::Empty);
  EXPECT_EQ(result.Get("y").kind(), Kind::Empty);
}

}  // namespace
}  // namespace corvane::testing
