// What the line loop's commonest operations hold in their lines: the values
// they read and the variable they assign, read where they stand instead of
// through a name's record on every pass.
#include "engine/compiled_script.h"

namespace corvane {

// Fills the pointers of the lines that have something to hold, and files each under the names it
// uses so that HoldAgain can find it. holders_ keeps the lines' addresses, so the elements of
// operations_ must stay where they are afterwards.
void CompiledScript::HoldOperands() {
  for (CompiledLine& line : operations_) {
    const HeldSteps held = HeldStepsOf(line);
    if (!held.left && !held.right && !held.target) continue;
    Hold(line, held);
    for (const FlatStep* step : {held.left, held.right}) {
      if (step && step->kind == FlatStep::Kind::Name) holders_[step->text].push_back(&line);
    }
    if (held.target) holders_[line.plan->statement.target].push_back(&line);
  }
}

// Refreshes the lines filed under these names from the records. A line such as x = a + a is filed
// twice under one name, which only sets the same pointers again.
void CompiledScript::HoldAgain(const std::vector<std::string_view>& names) {
  for (std::string_view name : names) {
    const auto holders = holders_.find(name);
    if (holders == holders_.end()) continue;
    for (CompiledLine* line : holders->second) Hold(*line, HeldStepsOf(*line));
  }
}

CompiledScript::HeldSteps CompiledScript::HeldStepsOf(const CompiledLine& line) {
  // Leaves before line.plan is read, so a Stop line needs no plan here.
  if (line.operation == Operation::Stop) return {};
  const StatementPlan& statement = line.plan->statement;
  const FlatSteps& steps = statement.expression.steps;
  switch (line.operation) {
    case Operation::AssignAdd:
    case Operation::AssignSubtract:
    case Operation::AssignMultiply: return {&steps[0], &steps[2], &statement.targetHint};
    case Operation::UpdateAdd:
    case Operation::UpdateSubtract:
    case Operation::UpdateMultiply: return {nullptr, &steps[2], &statement.targetHint};
    case Operation::AssignLiteral: return {nullptr, nullptr, &statement.targetHint};
    case Operation::IfNameIsLiteral: return {&statement.condition.left.steps[0], nullptr, nullptr};
    case Operation::IfGreater:
    case Operation::IfLess:
    case Operation::IfNotEqual:
    case Operation::IfGreaterOrEqual:
    case Operation::IfLessOrEqual:
      return {&statement.condition.left.steps[0], &statement.condition.right.steps[0], nullptr};
    case Operation::While:
      // PlanCondition sets a test only when both sides are single operands, so past this check
      // steps[0] exists on either side.
      if (!IsNumberComparison(statement.loopCondition.test)) return {};
      return {&statement.loopCondition.left.steps[0], &statement.loopCondition.right.steps[0], nullptr};
    default: return {};
  }
}

void CompiledScript::Hold(CompiledLine& line, const HeldSteps& held) {
  Hold(line.left, held.left);
  Hold(line.right, held.right);
  if (!held.target) return;
  const NameRecord& record = *held.target->record;
  // Relies on the enum's order: only the update operations may stand between UpdateAdd and
  // UpdateMultiply, as these take record.sole and the others record.assigned.
  const bool update = line.operation >= Operation::UpdateAdd && line.operation <= Operation::UpdateMultiply;
  line.target = update ? record.sole : record.assigned;
}

void CompiledScript::Hold(const Value*& operand, const FlatStep* step) {
  if (!step) return;
  if (step->kind == FlatStep::Kind::Name) {
    // Read from the record on every call, so the step's hint must have its record by now.
    operand = step->hint.record->read;
  } else if (!operand) {
    // Made once, since a literal does not change when names are held again. The line keeps its
    // address, so literals_ must not relocate its elements as it grows.
    Value& literal = literals_.emplace_back();
    literal.SetText(step->text, step->number);
    operand = &literal;
  }
}

}  // namespace corvane
