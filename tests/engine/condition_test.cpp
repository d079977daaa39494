// Conditions: which texts are True (-1) and which False (0).
#include <gtest/gtest.h>

#include "core/error.h"
#include "script_runner.h"

namespace corvane::testing {
namespace {

// The condition is what would follow "if" on a script line. The result is the exact number that
// TestCondition returns, so a True given as 1 would fail here.
struct ConditionCase {
  std::string condition;
  int16_t result;
};

// Each condition on x = 5 and y = "".
const ConditionCase kConditionCases[] = {
    {R"("10" > "9")", -1},      {R"("abc" < "1")", -1},     {R"("5" = "5.0")", 0},
    {R"("5" >= "5.0")", -1},    {R"("5" <= "5.0")", -1},    {R"("5" <> "5.0")", 0},
    {R"("5" <> "6")", -1},      {R"("ABC" = "abc")", 0},    {R"("ABC" == "abc")", -1},
    {"\"\xC9\" == \"\xE9\"", -1}, {R"("a"="a")", -1},         {R"(x = "5")", -1},
    {"", 0},                    {"=y", -1},                 {"=x", 0},
    {"x", 0},                   {R"((x > "1"))", 0},        {"x => y", 0},
    {"x >< y", 0},              {"x >> y", 0},              {R"("abc)", 0},
    {"x>y", -1},                {"  x  >  y  ", -1},        {"x > = y", -1},
    {"x + (y) > y", -1},        {R"(x & "x" > y)", -1},     {"x + (y) + y > y", 0},
    {R"("x" & x = y)", 0},      {"x = x = y", 0},           {R"(("a" > "b") = "0")", 0},
    {"(\"(\" > \")\")", 0},      {"(\"a)\" = \"a)\")", 0},   {R"((x = ")", 0},
    {R"(y = "")", -1},           {R"(y = "a")", 0},          {R"(x <> "5")", 0},
    {"y > x", 0},                {R"(x < "5")", 0},          {R"(x >= "6")", 0},
    {R"(y <= "-1")", 0},
};

// The ordering operators and "<>" compare numbers, and a text that does not start with one counts
// as 0: "abc" < "1" is 0 < 1. "=" compares texts, so "5" = "5.0" is False, yet "5" <> "5.0" is
// False as well, because 5 is 5. "==" compares texts without regard to case.
TEST(Condition, ComparesNumbersOrTexts) {
  for (const auto& c : kConditionCases) {
    RecordedEngine run;
    // The sum makes x a Double; a quoted "5" would leave it Text. The variables outlive Execute,
    // so TestCondition can read them.
    run.engine.SetScript("dim x, y\r\nx = \"2\" + \"3\"\r\ny = \"\"");
    run.engine.Execute();
    ASSERT_EQ(run.engine.variables().Get("x"), Value::Double(5));
    EXPECT_EQ(run.engine.TestCondition(c.condition), c.result) << "condition: " << c.condition;
  }
}

// The same conditions decide an "if" of a run, with and without a listener.
TEST(Condition, DecidesAnIfAsItTests) {
  for (const auto& c : kConditionCases) {
    ScriptResult result = RunScript(Lines({"dim x, y, t", "x = \"2\" + \"3\"", "y = \"\"", "if " + c.condition, "t = \"True\"",
                                           "else", "t = \"False\"", "end"}));
    // Either branch writes t, so a run that reached neither would leave "" and fail both ways.
    EXPECT_EQ(result.TextOf("t"), c.result ? "True" : "False") << "condition: " << c.condition;
  }
}

// "=" with a number on one side compares its text form with the literal,
// also where a whole number is compared without making it.
TEST(Condition, ANumberEqualsTheLiteralThatItsTextFormIs) {
  const char* const assignments[] = {R"("169" + "1")", R"("0" * "-1")", R"("341" \ "2")", R"("170.5" + "0")",
                                     R"("999999999999999" + "1")", R"("-7" + "0")", R"("2147483647" \ "1")"};
  const char* const literals[] = {"170", "0170", "170.0", "+170", "-170", "1.7E+2", " 170", "170 ", "",
                                  "0", "-0", "1E+15", "-7", "170.5", "2147483647", "1000000000000000"};
  for (const char* assignment : assignments) {
    RecordedEngine run;
    run.engine.SetScript(std::string("dim x\r\nx = ") + assignment);
    run.engine.Execute();
    const std::string text = TextForm(run.engine.variables().Get("x"));
    for (const char* literal : literals) {
      // The literals all differ, so at most one equals x: for 170 that is "170", not "0170" or
      // "170.0", though their numbers are equal.
      const int16_t expected = text == literal ? -1 : 0;
      EXPECT_EQ(run.engine.TestCondition(std::string("x = \"") + literal + "\""), expected) << text << " = " << literal;
      EXPECT_EQ(run.engine.TestCondition(std::string("\"") + literal + "\" = x"), expected) << literal << " = " << text;
    }
  }
}

TEST(Condition, EvaluatesBothSidesWhateverTheOperator) {
  RecordedEngine run;
  // "=>" is no comparison and gives False, but two boxes show that both groups were still worked
  // out.
  EXPECT_EQ(run.engine.TestCondition(R"(("1" / "0") => ("2" / "0"))"), 0);
  EXPECT_EQ(run.recording.warnings(), (std::vector<std::string>{"Division by zero", "Division by zero"}));
}

TEST(Condition, AnErrorOfEvaluateLeavesIt) {
  RecordedEngine run;
  // The unclosed group throws, unlike a division by zero, which only shows a box.
  EXPECT_THROW(run.engine.TestCondition(R"("1" = ("2")"), Error);
}

}  // namespace
}  // namespace corvane::testing
