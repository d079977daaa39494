#include "core/locale.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {
namespace {

bool CompareTexts(Comparison comparison, const Operand& left, const Operand& right) {
  std::string leftBuffer, rightBuffer;
  std::string_view l = left.Text(leftBuffer), r = right.Text(rightBuffer);
  return comparison == Comparison::Equal ? l == r : locale::EqualIgnoringCase(l, r);
}

inline bool Compare(Comparison comparison, const Operand& left, const Operand& right) {
  switch (comparison) {
    case Comparison::Equal:
    case Comparison::EqualIgnoringCase: return CompareTexts(comparison, left, right);
    case Comparison::Never: return false;
    default: break;
  }
  double a = left.Number(), b = right.Number();
  switch (comparison) {
    case Comparison::Greater: return a > b;
    case Comparison::Less: return a < b;
    case Comparison::NotEqual: return a != b;
    case Comparison::GreaterOrEqual: return a >= b;
    case Comparison::LessOrEqual: return a <= b;
    default: return false;
  }
}

}  // namespace

int16_t CVNS::TestCondition(std::string_view condition) { return TestCondition(PlanCondition(condition)); }

int16_t CVNS::TestCondition(const ConditionPlan& condition) {
  if (condition.left.single && condition.right.single) {
    // A single side is read in place instead of being evaluated into a copy.
    Operand left = ReadOperand(condition.left.steps[0]);
    Operand right = ReadOperand(condition.right.steps[0]);
    return Compare(condition.comparison, left, right) ? -1 : 0;
  }
  Value left = Evaluate(condition.left);
  Value right = Evaluate(condition.right);
  return Compare(condition.comparison, {&left}, {&right}) ? -1 : 0;
}

}  // namespace corvane
