/*
 * Moves a run through its blocks with two skip flags and a list of loops. BlockStep returns true
 * for a line it has used up; a failed condition raises the flag that makes it pass over the lines
 * that follow.
 */
#include "engine/cvns.h"

namespace corvane {

bool CVNS::BlockStep(Run& run, const LinePlan& plan) {
  if (run.bSkipToEnd) {
    // Nesting is not counted: the first end met stops the skip.
    if (plan.isEnd) run.bSkipToEnd = false;
    return true;
  }
  if (run.bSkipToElse) {
    if (plan.isEnd || plan.isElse) run.bSkipToElse = false;
    return true;
  }
  if (plan.isElse) {
    run.bSkipToEnd = true;
    return true;
  }
  if (!plan.isEnd || run.colLoops.empty()) return false;
  run.nLine = static_cast<int16_t>(LoopEnd(run, run.nLine));
  return true;
}

void CVNS::IfStatement(Run& run, const ConditionPlan& condition) {
  if (!Holds(condition)) run.bSkipToElse = true;
}

void CVNS::WhileStatement(Run& run, const StatementPlan& statement, bool kept) {
  if (!Holds(statement.condition)) {
    run.bSkipToEnd = true;
    return;
  }
  const auto next = static_cast<int16_t>(run.nLine + 1);
  if (kept) run.colLoops.push_back({next, {}, &statement.loopCondition});
  else run.colLoops.push_back({next, std::string(statement.target), nullptr});
}

}  // namespace corvane
