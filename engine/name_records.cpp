// Every name that a plan reads or assigns is given its record in the store
// before the plan runs, so that no operation looks a name up on its way.
#include "engine/cvns.h"

namespace corvane {

void CVNS::RecordNames(const FlatSteps& steps) {
  for (const FlatStep& step : steps) {
    if (step.kind == FlatStep::Kind::Name) variables_.Record(step.text, step.hint);
  }
}

void CVNS::RecordNames(const ConditionPlan& condition) {
  RecordNames(condition.left);
  RecordNames(condition.right);
}

void CVNS::RecordNames(const StatementPlan& statement) {
  if (statement.kind == StatementKind::Assignment || statement.kind == StatementKind::CommandAssignment) {
    variables_.Record(statement.target, statement.targetHint);
  }
  RecordNames(statement.expression);
  RecordNames(statement.condition);
  RecordNames(statement.loopCondition);
  for (const ExpressionPlan& argument : statement.call.arguments) RecordNames(argument);
}

}  // namespace corvane
