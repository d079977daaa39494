/*
 * Decides conditions that the engine's inline tests do not settle by themselves: "=" and its
 * case-blind form by the sides' text forms, the other comparisons by their numbers. Holds comes
 * here for an Evaluated test, and from its text tests when text forms are needed. A condition
 * given as text is planned first and then takes the same path as a kept plan.
 */
#include <algorithm>

#include "core/locale.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {
namespace {

bool CompareTexts(Comparison comparison, const Operand& left, const Operand& right) {
  // One buffer a side: a view may point into its buffer until the comparison is done.
  std::string leftBuffer, rightBuffer;
  std::string_view l = left.Text(leftBuffer), r = right.Text(rightBuffer);
  return comparison == Comparison::Equal ? l == r : locale::EqualIgnoringCase(l, r);
}

inline bool Compare(Comparison comparison, const Operand& left, const Operand& right) {
  switch (comparison) {
    case Comparison::Equal:
    case Comparison::EqualIgnoringCase: return CompareTexts(comparison, left, right);
    // False without reading either side.
    case Comparison::Never: return false;
    default: return CompareNumbers(comparison, left.Number(), right.Number());
  }
}

}  // namespace

// Text operands that SameTexts leaves, a number on either side, and "==".
bool CVNS::CompareTextForms(const ConditionPlan& condition, const Value* left, const Value* right) {
  const FlatStep& leftStep = condition.left.steps[0];
  const FlatStep& rightStep = condition.right.steps[0];
  const Operand l{left, leftStep.text, leftStep.number}, r{right, rightStep.text, rightStep.number};
  if (HoldsText(left) && HoldsText(right)) {
    std::string unused;  // texts stand as they are
    NoteTextWork(std::min(l.Text(unused).size(), r.Text(unused).size()));
  }
  return CompareTexts(condition.comparison, l, r);
}

std::optional<bool> CVNS::WholeNumberSameAsLiteral(const Value* left, const FlatStep& leftStep, const Value* right,
                                                    const FlatStep& rightStep) {
  // Null stands for a literal, so exactly one side must be null; two names or two literals are
  // left to the caller.
  if ((left == nullptr) == (right == nullptr)) return std::nullopt;
  const Value& number = left ? *left : *right;
  const FlatStep& literal = left ? rightStep : leftStep;
  // A Long 5 against the literal "5" gives true and against "6" false, with no text made for the
  // number.
  double whole = 0;
  switch (number.kind()) {
    case Value::Kind::Long: whole = number.longValue(); break;
    case Value::Kind::Integer: whole = number.integerValue(); break;
    case Value::Kind::Double:
      whole = number.doubleValue();
      if (!IsPlainIntegral(whole)) return std::nullopt;
      break;
    default: return std::nullopt;
  }
  // Minus zero is written "0", as zero is.
  return literal.wholeNumber && literal.number == whole;
}

int16_t CVNS::TestCondition(std::string_view condition) {
  const ConditionPlan plan = PlanCondition(condition);
  // The operands are read through their names' records, so these must be set before the test.
  RecordNames(plan);
  return TestCondition(plan);
}

int16_t CVNS::TestCondition(const ConditionPlan& condition) {
  // Holds calls back only for Evaluated, so the two cannot call each other without end.
  if (condition.test != ConditionTest::Evaluated) return Holds(condition) ? -1 : 0;
  if (condition.left.single && condition.right.single) {
    // A single side is read in place instead of being evaluated into a copy.
    Operand left = ReadOperand(condition.left.steps[0]);
    Operand right = ReadOperand(condition.right.steps[0]);
    return Compare(condition.comparison, left, right) ? -1 : 0;
  }
  Value left = Evaluate(condition.left);
  Value right = Evaluate(condition.right);
  NoteTextWork(left);
  NoteTextWork(right);
  return Compare(condition.comparison, {&left}, {&right}) ? -1 : 0;
}

}  // namespace corvane
