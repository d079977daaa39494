// Conditions: which texts are True (-1) and which False (0).
#include <gtest/gtest.h>

#include "core/error.h"
#include "script_runner.h"

namespace corvane::testing {
namespace {

struct ConditionCase {
  std::string condition;
  int16_t result;
};

TEST(Condition, ComparesNumbersOrTexts) {
  const ConditionCase cases[] = {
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
  };
  for (const auto& c : cases) {
    RecordedEngine run;
    run.engine.SetScript("dim x, y\r\nx = \"2\" + \"3\"\r\ny = \"\"");
    run.engine.Execute();
    ASSERT_EQ(run.engine.variables().Get("x"), Value::Double(5));
    EXPECT_EQ(run.engine.TestCondition(c.condition), c.result) << "condition: " << c.condition;
  }
}

TEST(Condition, EvaluatesBothSidesWhateverTheOperator) {
  RecordedEngine run;
  EXPECT_EQ(run.engine.TestCondition(R"(("1" / "0") => ("2" / "0"))"), 0);
  EXPECT_EQ(run.recording.warnings(), (std::vector<std::string>{"Division by zero", "Division by zero"}));
}

TEST(Condition, AnErrorOfEvaluateLeavesIt) {
  RecordedEngine run;
  EXPECT_THROW(run.engine.TestCondition(R"("1" = ("2")"), Error);
}

}  // namespace
}  // namespace corvane::testing
