// The assignment statement, by the shape of its expression: each shape is
// evaluated the cheapest way that gives the value the flat evaluation gives.
#include "core/error.h"
#include "engine/cvns.h"
#include "engine/operators.h"

namespace corvane {

// After an error the first operand is the value.
void CVNS::FailedArithmetic(const StatementPlan& statement, const Error& error) {
  ShowExpressionError(error);
  SetVariable(statement.targetHint, ReadOperand(statement.expression.steps[0]).Copy());
}

void CVNS::FailedArithmeticAt(const CompiledLine& line, const Error& error) {
  run_->line = &line;
  FailedArithmetic(line.plan->statement, error);
}

void CVNS::ShowExpressionErrorAt(const CompiledLine& line, const Error& error) {
  run_->line = &line;
  ShowExpressionError(error);
}

// A variable's value is copied.
void CVNS::AssignVariable(const StatementPlan& statement) {
  const FlatStep& step = statement.expression.steps[0];
  Value value = GetVariable(step.hint);
  NoteTextWork(value);
  SetVariable(statement.targetHint, std::move(value));
}

// "s = s & x & y": the texts are joined to the variable where it stands, as
// the assignment would replace it with the joined value anyway. With another
// variable of the same name, the one read is not the one assigned.
void CVNS::AssignJoin(const StatementPlan& statement) {
  VariableSlot* own = Variables::SoleSlot(statement.targetHint);
  if (!own) return Assign(statement);
  const FlatSteps& steps = statement.expression.steps;
  try {
    for (std::size_t i = 2; i < steps.size(); i += 2) {
      const FlatStep& step = steps[i];
      if (step.kind == FlatStep::Kind::Literal) {
        Concatenate(own->value, step.text);
      } else {
        const Value& joined = GetVariable(step.hint);
        NoteTextWork(joined);
        Concatenate(own->value, joined);
      }
    }
  } catch (const Error& error) {
    // The value is what was joined before the failing step.
    ShowExpressionError(error);
  }
  variables_.Touch(*own);
}

void CVNS::Assign(const StatementPlan& statement) {
  Value value = Evaluate(statement.expression);
  NoteTextWork(value);
  SetVariable(statement.targetHint, std::move(value));
}

}  // namespace corvane
