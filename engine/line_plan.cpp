/*
 * Turns one script line into a plan, so that its text need not be taken apart again each time it
 * runs. LinePlan cuts off the comment, and PlanStatement picks the kind by a leading keyword or
 * else by the leftmost "=" or "(". The pieces go to PlanCondition and PlanCall, and all operand
 * text ends in PlanExpression, which scans it into steps and marks the shapes that have a shorter
 * evaluation. The steps hold views into the line, so its text must outlive the plan.
 */
#include "engine/line_plan.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/locale.h"
#include "core/text_scan.h"
#include "engine/operators.h"

namespace corvane {
namespace {

// Views into the condition's text; left is empty when no split was found.
struct Split {
  std::string_view left;
  std::string_view rest;
};

// The left side ends at the first comparison character, group or quoted
// literal outside parentheses; without any, the whole text is the rest.
Split SplitCondition(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // The first group to close ends the left side, whatever follows: "(a) + b = c" splits into
      // "(a)" and "+ b = c", whose operator "+" then compares as Never.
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
      // The operator stays at the front of the rest for PlanCondition to cut off: "x >= 5" gives
      // "x" and ">= 5".
      return {Trim(text.substr(0, i)), Trim(text.substr(i))};
    }
  }
  return {{}, text};
}

Comparison ComparisonOf(std::string_view op) {
  if (op == ">") return Comparison::Greater;
  if (op == "<") return Comparison::Less;
  if (op == "<>") return Comparison::NotEqual;
  if (op == ">=") return Comparison::GreaterOrEqual;
  if (op == "<=") return Comparison::LessOrEqual;
  if (op == "=") return Comparison::Equal;
  if (op == "==") return Comparison::EqualIgnoringCase;
  // Also reached with an empty operator, as when nothing follows the left side.
  return Comparison::Never;
}

// The steps are the variable, then "&" and an operand, once or more; the
// variable is read nowhere else.
bool ExtendsTarget(std::string_view target, const ExpressionPlan& expression) {
  // For s = s & "," & t there are five steps: the target, then two pairs of "&" and operand. An
  // even count would leave an operator or operand without its pair. Names are compared exactly, so
  // a different case does not count as the target.
  const FlatSteps& steps = expression.steps;
  if (!expression.flat || steps.size() < 3 || steps.size() % 2 == 0) return false;
  auto readsTarget = [&](const FlatStep& step) { return step.kind == FlatStep::Kind::Name && step.text == target; };
  if (!readsTarget(steps[0])) return false;
  for (std::size_t i = 1; i < steps.size(); i += 2) {
    const FlatStep& operand = steps[i + 1];
    if (steps[i].kind != FlatStep::Kind::Operator || steps[i].op != '&') return false;
    if (operand.kind != FlatStep::Kind::Literal && operand.kind != FlatStep::Kind::Name) return false;
    if (readsTarget(operand)) return false;
  }
  return true;
}

std::vector<std::string_view> DimNames(std::string_view names) {
  std::vector<std::string_view> pieces;
  if (names.empty()) return pieces;
  for (;;) {
    std::size_t comma = names.find(',');
    // Without a further comma the count is npos, which takes all that is left. A trailing comma
    // therefore gives an empty last name: "a, b," yields "a", "b" and "".
    pieces.push_back(Trim(names.substr(0, comma)));
    if (comma == std::string_view::npos) return pieces;
    names.remove_prefix(comma + 1);
  }
}

}  // namespace

// None is the answer for a word that is no keyword, and sends PlanStatement on to look for "=" or
// "(".
StatementKind KeywordKind(std::string_view word) {
  for (const Keyword& keyword : kKeywords) {
    if (locale::EqualIgnoringCase(word, keyword.word)) return keyword.kind;
  }
  return StatementKind::None;
}

ExpressionPlan PlanExpression(std::string_view text) {
  ExpressionPlan plan;
  plan.text = text;
  // A text that is too long or has a group gets no steps, so the shape flags below stay false and
  // Evaluate works from the text, where it raises the overflow or takes the groups out.
  plan.flat = text.size() <= kMaxWorkingText && FindGroup(text).open == 0;
  if (plan.flat) plan.steps = ScanFlat(text);
  auto isOperand = [](const FlatStep& step) {
    return step.kind == FlatStep::Kind::Literal || step.kind == FlatStep::Kind::Name;
  };
  const FlatSteps& steps = plan.steps;
  plan.single = steps.size() == 1 && isOperand(steps[0]);
  // "&" is kept out because this path works on the operands' numbers, while "&" joins texts.
  plan.arithmetic = steps.size() == 3 && isOperand(steps[0]) && steps[1].kind == FlatStep::Kind::Operator &&
                    steps[1].op != '&' && isOperand(steps[2]);
  // Starts at five steps, as three are covered by arithmetic. The loop then wants operands at even
  // places and calculating operators at odd ones, as in a + b * c, and stops at the first misfit.
  plan.calculation = steps.size() >= 5 && steps.size() % 2 == 1;
  for (std::size_t i = 0; plan.calculation && i < steps.size(); ++i) {
    const bool operatorPlace = i % 2 == 1;
    plan.calculation = operatorPlace ? steps[i].kind == FlatStep::Kind::Operator && IsCalculatingOperator(steps[i].op)
                                     : isOperand(steps[i]);
  }
  if (plan.single && steps[0].kind == FlatStep::Kind::Literal) plan.literal = steps[0].text;
  return plan;
}

ConditionPlan PlanCondition(std::string_view text) {
  Split split = SplitCondition(text);
  std::string_view rest = split.rest;
  // A second comparison character makes the operator two long, so ">=" is not read as ">" with "="
  // left in the right side. An empty rest gives length 0.
  std::size_t operatorLength = rest.size() >= 2 && IsComparison(rest[1]) ? 2 : std::min<std::size_t>(rest.size(), 1);
  ConditionPlan plan;
  plan.left = PlanExpression(split.left);
  plan.op = rest.substr(0, operatorLength);
  plan.comparison = ComparisonOf(plan.op);
  plan.right = PlanExpression(rest.substr(operatorLength));
  // The tests read steps[0] of both sides, so they are set only when each side is one operand;
  // otherwise test keeps its default.
  if (plan.left.single && plan.right.single) {
    switch (plan.comparison) {
      case Comparison::Equal:
        plan.test = plan.left.steps[0].kind == FlatStep::Kind::Name && plan.right.steps[0].kind == FlatStep::Kind::Literal
                        ? ConditionTest::NameSameAsLiteral
                        : ConditionTest::SameTexts;
        break;
      case Comparison::EqualIgnoringCase: plan.test = ConditionTest::TextsIgnoringCase; break;
      case Comparison::Never: break;
      // The cast needs the ordering comparisons and NotEqual to have the same numeric values in
      // Comparison and ConditionTest; change both enums together.
      default: plan.test = static_cast<ConditionTest>(plan.comparison);
    }
  }
  return plan;
}

CallPlan PlanCall(std::string_view text, CommandTable commands) {
  CallPlan plan;
  std::size_t open = text.find('(');
  std::size_t close = text.find(')');
  // The first "(" and the first ")" bound the arguments, and text after that ")" is not looked at.
  // The plan returned here is not marked as well formed.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return plan;
  plan.wellFormed = true;
  plan.name = Trim(text.substr(0, open));
  plan.command = FindCommand(commands, locale::LowerCased(plan.name));
  std::string_view argumentText = text.substr(open + 1, close - open - 1);
  // Commas split with no regard to quotes or groups; empty pieces count.
  while (!argumentText.empty()) {
    std::size_t comma = argumentText.find(',');
    plan.arguments.push_back(PlanExpression(Trim(argumentText.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    argumentText.remove_prefix(comma + 1);
    // The loop would end on the empty remainder, so the piece after a last comma is added here:
    // "a," gives two arguments, while empty parentheses give none.
    if (argumentText.empty()) plan.arguments.push_back(PlanExpression({}));
  }
  plan.argumentTexts.resize(plan.arguments.size());
  plan.madeTexts.resize(plan.arguments.size());
  for (std::size_t i = 0; i < plan.arguments.size(); ++i) {
    const ExpressionPlan& argument = plan.arguments[i];
    if (argument.single && argument.steps[0].kind == FlatStep::Kind::Literal) {
      plan.argumentTexts[i].literal = true;
      // Points into plan.arguments, so this runs after the last push_back, and the vector must not
      // grow later. Moving the plan keeps the vector's buffer and these pointers; a memberwise
      // copy would still point into the source's arguments.
      plan.argumentTexts[i].text = &argument.literal;
    }
  }
  return plan;
}

StatementPlan PlanStatement(std::string_view text, CommandTable commands) {
  StatementPlan plan;
  // Only a word followed by a blank can be a keyword. Kinds without a case of their own go on to
  // the search for signs below.
  if (std::size_t blank = text.find(' '); blank != std::string_view::npos) {
    std::string_view keyword = text.substr(0, blank);
    std::string_view rest = text.substr(blank + 1);
    plan.kind = KeywordKind(keyword);
    switch (plan.kind) {
      case StatementKind::If: plan.condition = PlanCondition(rest); return plan;
      case StatementKind::Goto: plan.target = Trim(rest); return plan;
      case StatementKind::Dim: plan.names = DimNames(Trim(rest)); return plan;
      case StatementKind::While:
        plan.condition = PlanCondition(rest);
        plan.target = Trim(rest);
        // Planned from the trimmed target, which must be set first; condition above is planned
        // from the text as it stands.
        plan.loopCondition = PlanCondition(plan.target);
        return plan;
      default: break;
    }
  }
  // The leftmost of "==", "=" and "(" decides; at one position "==" first.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=') {
      // "x == f(a)" is a command assignment to x, while "x = f" is a plain one. In "f(a = b)" the
      // "(" comes first, so it is a call.
      bool command = i + 1 < text.size() && text[i + 1] == '=';
      plan.kind = command ? StatementKind::CommandAssignment : StatementKind::Assignment;
      plan.target = Trim(text.substr(0, i));
      if (command) {
        plan.call = PlanCall(text.substr(i + 2), commands);
        const std::vector<ExpressionPlan>& arguments = plan.call.arguments;
        // Only an argument that is the target's name alone counts; the name inside a longer
        // expression does not.
        plan.call.mayPassTarget = std::any_of(arguments.begin(), arguments.end(), [&](const ExpressionPlan& argument) {
          return argument.single && argument.steps[0].kind == FlatStep::Kind::Name && argument.steps[0].text == plan.target;
        });
      }
      else plan.expression = PlanExpression(text.substr(i + 1));
      plan.extendsTarget = !command && ExtendsTarget(plan.target, plan.expression);
      return plan;
    }
    if (text[i] == '(') {
      plan.kind = StatementKind::Call;
      plan.call = PlanCall(text, commands);
      return plan;
    }
  }
  return plan;
}

// The comment starts at the first apostrophe, with no regard to quotes; without one, npos keeps
// the whole line. The other members are built from text, so it must be declared before them.
LinePlan::LinePlan(std::string_view line, CommandTable commands)
    : text(line.substr(0, line.find('\''))),
      isEnd(locale::EqualIgnoringCase(text, kEndWord)),
      isElse(locale::EqualIgnoringCase(text, kElseWord)),
      statement(PlanStatement(text, commands)) {}

}  // namespace corvane
