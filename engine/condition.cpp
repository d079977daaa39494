#include <algorithm>

#include "core/locale.h"
#include "engine/cvns.h"
#include "engine/operand.h"

namespace corvane {
namespace {

// Compared texts are mostly short: a plain loop beats a call to memcmp.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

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
    default: return CompareNumbers(comparison, left.Number(), right.Number());
  }
}

}  // namespace

// Text operands: a literal's or a variable's text as it stands.
bool CVNS::SameTexts(const ConditionPlan& condition) {
  const FlatStep& leftStep = condition.left.steps[0];
  const FlatStep& rightStep = condition.right.steps[0];
  const Value* left = leftStep.kind == FlatStep::Kind::Literal ? nullptr : &GetVariable(leftStep.text, leftStep.hint);
  const Value* right = rightStep.kind == FlatStep::Kind::Literal ? nullptr : &GetVariable(rightStep.text, rightStep.hint);
  if ((left && left->kind() != Value::Kind::Text) || (right && right->kind() != Value::Kind::Text)) {
    return CompareTexts(condition.comparison, {left, leftStep.text, leftStep.number}, {right, rightStep.text, rightStep.number});
  }
  const std::string_view l = left ? std::string_view(left->text()) : leftStep.text;
  const std::string_view r = right ? std::string_view(right->text()) : rightStep.text;
  NoteTextWork(std::min(l.size(), r.size()));
  return condition.comparison == Comparison::Equal ? SameText(l, r) : locale::EqualIgnoringCase(l, r);
}

int16_t CVNS::TestCondition(std::string_view condition) { return TestCondition(PlanCondition(condition)); }

int16_t CVNS::TestCondition(const ConditionPlan& condition) {
  if (condition.numbers || condition.texts) return Holds(condition) ? -1 : 0;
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
