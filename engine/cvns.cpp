#include "engine/cvns.h"

#include "engine/script_lines.h"

namespace corvane {
namespace {

constexpr int kLinesBetweenWindowTurns = 256;

}  // namespace

void CVNS::Execute() {
  variables_.Clear();
  Run run;
  run.lines = SplitLines(script_);
  run.plans.reserve(run.lines.size());
  for (std::string_view line : run.lines) run.plans.emplace_back(line, commands_);
  const int lastIndex = static_cast<int>(run.lines.size()) - 1;
  // Expression errors tell the line of this run, while it lasts.
  struct RunScope {
    CVNS& engine;
    ~RunScope() { engine.run_ = nullptr; }
  } scope{*this};
  run_ = &run;
  int linesToWindow = kLinesBetweenWindowTurns;
  int index = 0;
  try {
    for (; index <= lastIndex; ++index) {
      // The window takes its turn between lines; a count is cheaper than a clock.
      if (--linesToWindow == 0) {
        linesToWindow = kLinesBetweenWindowTurns;
        platform_.window.BetweenLines();
      }
      const auto current = static_cast<int16_t>(index);
      run.nLine = current;
      RunLine(run, static_cast<std::size_t>(index));
      // A loop end or a listener may have moved the index; an index below the
      // first line starts over at the first line.
      if (run.nLine != current) index = run.nLine < -1 ? -1 : run.nLine;
    }
  } catch (Error& error) {
    // A run-time error leaves with the line it happened on.
    if (error.line() == 0) error.SetLine(index + 1, run.lines[static_cast<std::size_t>(index)]);
    throw;
  }
}

void CVNS::RunLine(Run& run, std::size_t index) {
  std::string_view line = run.lines[index];
  if (line.empty()) return;
  if (LineChange && RunChangedLine(run, line)) return;
  RunPlan(run, run.plans[index], true);
}

bool CVNS::RunChangedLine(Run& run, std::string_view line) {
  std::string edited(line);
  LineChange(edited, run.nLine);
  if (edited == line) return false;
  LinePlan plan(edited, commands_);
  RunPlan(run, plan, false);
  return true;
}

inline void CVNS::RunPlan(Run& run, const LinePlan& plan, bool kept) {
  if (plan.text.empty()) return;
  if (!run.sGotoLabel.empty()) {
    if (plan.text == run.sGotoLabel) run.sGotoLabel.clear();
    return;
  }
  // Only a line "end" or "else", or a set skip flag, makes a block step.
  if ((plan.isEnd || plan.isElse || run.bSkipToEnd || run.bSkipToElse) && BlockStep(run, plan)) return;
  RunStatement(run, plan.statement, kept);
}

inline void CVNS::RunStatement(Run& run, const StatementPlan& statement, bool kept) {
  switch (statement.kind) {
    case StatementKind::None: return;
    case StatementKind::If: return IfStatement(run, statement.condition);
    case StatementKind::Goto: run.sGotoLabel = statement.target; return;
    case StatementKind::Dim:
      for (std::string_view name : statement.names) variables_.Declare(name);
      return;
    case StatementKind::While: return WhileStatement(run, statement, kept);
    case StatementKind::CommandAssignment: {
      Value result = CallCommand(statement.call);
      SetVariable(statement.target, std::move(result), statement.targetHint);
      return;
    }
    case StatementKind::Assignment: {
      // "s = s & ...": the value is taken instead of copied, as this
      // assignment replaces it before anything can read it again.
      const ExpressionPlan& expression = statement.expression;
      Value* own = statement.extendsTarget ? variables_.Sole(statement.target) : nullptr;
      Value value = own ? EvaluateFlat(expression.steps, own) : Evaluate(expression);
      SetVariable(statement.target, std::move(value), statement.targetHint);
      return;
    }
    case StatementKind::Call: CallCommand(statement.call); return;
  }
}

}  // namespace corvane
