/*
 * Turns a script into an array of operations with the jumps worked out beforehand. The constructor
 * plans every line, chooses an operation from each plan and then has Landings find where each line
 * can send control. That order matters, because Landings reads the chosen operations. The entries
 * point into the plans and into the array itself, so neither may be reallocated afterwards.
 */
#include "engine/compiled_script.h"

#include "engine/script_lines.h"

namespace corvane {

namespace {

Operation IfOperation(ConditionTest test) {
  switch (test) {
    case ConditionTest::Greater: return Operation::IfGreater;
    case ConditionTest::Less: return Operation::IfLess;
    case ConditionTest::NotEqual: return Operation::IfNotEqual;
    case ConditionTest::GreaterOrEqual: return Operation::IfGreaterOrEqual;
    case ConditionTest::LessOrEqual: return Operation::IfLessOrEqual;
    case ConditionTest::NameSameAsLiteral: return Operation::IfNameIsLiteral;
    default: return Operation::If;
  }
}

}  // namespace

Operation OperationOf(const StatementPlan& statement) {
  switch (statement.kind) {
    case StatementKind::None: return Operation::Nothing;
    case StatementKind::If: return IfOperation(statement.condition.test);
    // An empty label is never searched for.
    case StatementKind::Goto: return statement.target.empty() ? Operation::Nothing : Operation::Goto;
    case StatementKind::Dim: return Operation::Dim;
    case StatementKind::While: return Operation::While;
    case StatementKind::CommandAssignment: return Operation::CommandAssignment;
    case StatementKind::Call: return Operation::Call;
    case StatementKind::Assignment: break;
  }
  // Tested before the expression's shape, so a join that extends its target never falls into the
  // cases below.
  if (statement.extendsTarget) return Operation::AssignJoin;
  if (statement.expression.single) {
    return statement.expression.steps[0].kind == FlatStep::Kind::Literal ? Operation::AssignLiteral
                                                                         : Operation::AssignOperand;
  }
  if (statement.expression.arithmetic) {
    const FlatStep& first = statement.expression.steps[0];
    // With "n = n + 1" the first step is the name "n", spelled exactly like the target, so '+'
    // gives UpdateAdd; "n = m + 1" gives AssignAdd.
    const bool update = first.kind == FlatStep::Kind::Name && first.text == statement.target;
    switch (statement.expression.steps[1].op) {
      case '+': return update ? Operation::UpdateAdd : Operation::AssignAdd;
      case '-': return update ? Operation::UpdateSubtract : Operation::AssignSubtract;
      case '*': return update ? Operation::UpdateMultiply : Operation::AssignMultiply;
      default: return Operation::AssignArithmetic;
    }
  }
  return Operation::Assign;
}

namespace {

Operation OperationOf(const LinePlan& plan) {
  if (plan.isEnd) return Operation::End;
  if (plan.isElse) return Operation::Else;
  return OperationOf(plan.statement);
}

}  // namespace

CompiledScript::CompiledScript(std::string_view script, CommandTable commands) : lines_(SplitLines(script)) {
  plans_.reserve(lines_.size());
  for (std::string_view line : lines_) plans_.emplace_back(line, commands);
  // One entry more than there are lines: the final Stop is what a landing past the last line
  // reaches.
  operations_.resize(lines_.size() + 1);
  operations_.back().operation = Operation::Stop;
  for (std::size_t i = 0; i < plans_.size(); ++i) {
    operations_[i].plan = &plans_[i];
    operations_[i].operation = OperationOf(plans_[i]);
    operations_[i].loopTest = plans_[i].statement.loopCondition.test;
  }
  const std::vector<int16_t> landings = Landings();
  for (std::size_t i = 0; i < plans_.size(); ++i) {
    CompiledLine& line = operations_[i];
    // The entry just before the landing is kept, with its distance from this line. An If on index
    // 2 whose else is on index 5 lands on 6, so it points to entry 5 and passes over 3. An
    // ordinary line points to itself and passes over 0.
    line.beforeLanding = &operations_[static_cast<std::size_t>(landings[i] - 1)];
    line.passedOver = static_cast<int16_t>(landings[i] - 1 - static_cast<int>(i));
  }
}

std::vector<int16_t> CompiledScript::Landings() const {
  const auto count = static_cast<int16_t>(plans_.size());
  std::vector<int16_t> landings(plans_.size(), count);
  // From the last line up: the first "end" and the first "else" or "end"
  // below each line.
  int16_t endBelow = count, elseOrEndBelow = count;
  // A line takes its landing before its own end or else is recorded, so an Else finds the end
  // below it and not itself. Both records hold the index after the marker, or the line count while
  // none has been met.
  for (int16_t i = static_cast<int16_t>(count - 1); i >= 0; --i) {
    const LinePlan& plan = plans_[static_cast<std::size_t>(i)];
    const auto at = static_cast<std::size_t>(i);
    const Operation operation = operations_[at].operation;
    if (IsIf(operation)) landings[at] = elseOrEndBelow;
    else if (operation == Operation::Else || operation == Operation::While) landings[at] = endBelow;
    else landings[at] = static_cast<int16_t>(i + 1);
    if (plan.isEnd) endBelow = elseOrEndBelow = static_cast<int16_t>(i + 1);
    if (plan.isElse) elseOrEndBelow = static_cast<int16_t>(i + 1);
  }
  // A label is the first line below the goto whose text, after the comment
  // cut, is the label; the search passes over everything else.
  for (std::size_t i = 0; i < plans_.size(); ++i) {
    if (operations_[i].operation != Operation::Goto) continue;
    // Without a matching label below, the goto lands on Stop.
    landings[i] = count;
    for (std::size_t k = i + 1; k < plans_.size(); ++k) {
      if (plans_[k].text == plans_[i].statement.target) {
        landings[i] = static_cast<int16_t>(k + 1);
        break;
      }
    }
  }
  return landings;
}

}  // namespace corvane
