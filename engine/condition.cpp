#include "core/locale.h"
#include "engine/cvns.h"

namespace corvane {
namespace {

// One side of a comparison: a value, or a literal read in place with the
// number that the scan read from it.
struct Operand {
  const Value* value = nullptr;
  std::string_view literal{};
  double number = 0;

  double Number() const { return value ? NumberOf(*value) : number; }
  // The text form, made in the buffer only when it is not already a text.
  std::string_view Text(std::string& buffer) const {
    if (!value) return literal;
    if (value->kind() == Value::Kind::Text) return value->text();
    buffer = TextForm(*value);
    return buffer;
  }
};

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

// A single side is read in place instead of being evaluated into a copy.
inline Operand SingleOperand(const ExpressionPlan& side, const Variables& variables) {
  static const Value kEmpty;
  const FlatStep& step = side.steps[0];
  if (step.kind == FlatStep::Kind::Literal) return {nullptr, step.text, step.number};
  const Value* value = variables.Find(step.text, step.hint);
  return {value ? value : &kEmpty};
}

}  // namespace

int16_t CVNS::TestCondition(std::string_view condition) { return TestCondition(PlanCondition(condition)); }

int16_t CVNS::TestCondition(const ConditionPlan& condition) {
  if (condition.left.single && condition.right.single) {
    Operand left = SingleOperand(condition.left, variables_);
    Operand right = SingleOperand(condition.right, variables_);
    return Compare(condition.comparison, left, right) ? -1 : 0;
  }
  Value left = Evaluate(condition.left);
  Value right = Evaluate(condition.right);
  return Compare(condition.comparison, {&left}, {&right}) ? -1 : 0;
}

}  // namespace corvane
