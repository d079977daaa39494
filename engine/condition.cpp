#include "engine/cvns.h"
#include "engine/text_scan.h"

namespace corvane {
namespace {

struct Split {
  std::string_view left;
  std::string_view rest;
};

bool IsComparison(char c) { return c == '>' || c == '<' || c == '='; }

// The left side ends at the first comparison character, group or quoted
// literal outside parentheses; without any, the whole text is the rest.
Split SplitCondition(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return {text.substr(0, i + 1), Trim(text.substr(i + 1))};
    } else if (c == '"') {
      std::size_t closing = text.find('"', i + 1);
      if (closing == std::string_view::npos) {
        // Without a partner: at depth 0 the whole text is the rest; inside
        // a group the scan ends without a split.
        if (depth == 0) return {{}, Trim(text)};
        break;
      }
      if (depth == 0) return {text.substr(0, closing + 1), Trim(text.substr(closing + 1))};
      i = closing;
    } else if (IsComparison(c) && depth == 0) {
      return {Trim(text.substr(0, i)), Trim(text.substr(i))};
    }
  }
  return {{}, text};
}

bool Compare(std::string_view op, const Value& left, const Value& right) {
  if (op == "=") return TextForm(left) == TextForm(right);
  if (op == "==") {
    std::string l = TextForm(left), r = TextForm(right);
    if (l.size() != r.size()) return false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (locale::ToLower(l[i]) != locale::ToLower(r[i])) return false;
    }
    return true;
  }
  double a = NumberOf(left), b = NumberOf(right);
  if (op == ">") return a > b;
  if (op == "<") return a < b;
  if (op == "<>") return a != b;
  if (op == ">=") return a >= b;
  if (op == "<=") return a <= b;
  return false;
}

}  // namespace

int16_t CVNS::TestCondition(std::string_view condition) {
  Split split = SplitCondition(condition);
  std::string_view rest = split.rest;
  std::size_t operatorLength = rest.size() >= 2 && IsComparison(rest[1]) ? 2 : std::min<std::size_t>(rest.size(), 1);
  std::string_view op = rest.substr(0, operatorLength);
  Value left = Evaluate(split.left);
  Value right = Evaluate(rest.substr(operatorLength));
  return Compare(op, left, right) ? -1 : 0;
}

}  // namespace corvane
