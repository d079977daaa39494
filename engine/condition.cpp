#include "engine/cvns.h"
#include "engine/locale.h"

namespace corvane {
namespace {

bool EqualIgnoringCase(const std::string& l, const std::string& r) {
  if (l.size() != r.size()) return false;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (locale::ToLower(l[i]) != locale::ToLower(r[i])) return false;
  }
  return true;
}

bool Compare(Comparison comparison, const Value& left, const Value& right) {
  switch (comparison) {
    case Comparison::Equal: return TextForm(left) == TextForm(right);
    case Comparison::EqualIgnoringCase: return EqualIgnoringCase(TextForm(left), TextForm(right));
    case Comparison::Never: return false;
    default: break;
  }
  double a = NumberOf(left), b = NumberOf(right);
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
  Value left = Evaluate(condition.left);
  Value right = Evaluate(condition.right);
  return Compare(condition.comparison, left, right) ? -1 : 0;
}

}  // namespace corvane
