#include "engine/cvns.h"

#include <iterator>
#include <utility>

namespace corvane {

void CVNS::Execute() {
  variables_.Clear();
  Run run(script_, commands_);
  for (const LinePlan& plan : run.script.plans()) RecordNames(plan.statement);
  run.script.HoldOperands();
  // Expression errors tell the line of this run, while it lasts.
  struct RunScope {
    CVNS& engine;
    ~RunScope() { engine.run_ = nullptr; }
  } scope{*this};
  run_ = &run;
  try {
    run.listened = static_cast<bool>(LineChange);
    if (run.listened) ListenToLines(run);
    else RunLines(run);
  } catch (Error& error) {
    // A run-time error leaves with the line it happened on.
    if (error.line() == 0) error.SetLine(run.Index() + 1, run.script.lines()[static_cast<std::size_t>(run.Index())]);
    throw;
  }
}

// The window takes its turn between lines; a count is cheaper than a clock.
int CVNS::WindowTurn(Run& run) {
  if (run.textTurnDue) {
    // Brought forward by text work: the count goes on as it would have, and
    // a turn of the count that falls on this line is this same turn. A turn
    // that came due where nothing brought it forward is the count's own.
    run.textTurnDue = false;
    run.textWork = 0;
    const int linesToWindow = std::exchange(run.linesBeforeTextTurn, 0) - 1;
    if (linesToWindow > 0) {
      platform_.window.BetweenLines();
      return linesToWindow;
    }
  }
  platform_.window.BetweenLines();
  return kLinesBetweenWindowTurns;
}

void CVNS::AddTextWork(std::size_t bytes) {
  if (!run_) return;
  Run& run = *run_;
  run.textWork += bytes;
  if (run.textWork >= kTextWorkBetweenTurns) run.textTurnDue = true;
}

int CVNS::BringTurnForward(Run& run, int linesToWindow) {
  run.linesBeforeTextTurn = linesToWindow;
  return 1;
}

void CVNS::TextTurn(Run& run) {
  run.textTurnDue = false;
  run.textWork = 0;
  platform_.window.BetweenLines();
}

// The three operators with operations of their own, each raising its overflow.
constexpr auto kAdd = [](double left, double right) { return Finite(left + right); };
constexpr auto kSubtract = [](double left, double right) { return Finite(left - right); };
constexpr auto kMultiply = [](double left, double right) { return Finite(left * right); };

// Each operation ends by going straight on to the next line's operation:
// an indirect jump of its own, which the processor predicts for that
// operation alone, where one jump shared by all of them was predicted far
// worse. The operations on numbers alone, which do no text work, go on at
// once; the others may have made the window's turn due.
//
// The line being run is kept in a register: an operation that may raise an
// error or show an expression error's box stores it first, the number
// operations only when one fails. No handler is wrapped around the loop: the
// web build would then call every function of the loop through a handler of
// its own (its exceptions are JavaScript's).
void CVNS::RunLines(Run& run) {
  // In the order of Operation.
  static const void* const kOperationCode[] = {
      &&Nothing, &&End, &&Else, &&If, &&IfGreater, &&IfLess, &&IfNotEqual, &&IfGreaterOrEqual, &&IfLessOrEqual,
      &&IfNameIsLiteral, &&Goto, &&Dim, &&While, &&AssignAdd, &&AssignSubtract, &&AssignMultiply, &&AssignArithmetic,
      &&UpdateAdd, &&UpdateSubtract, &&UpdateMultiply, &&AssignLiteral, &&AssignOperand, &&AssignJoin, &&Assign,
      &&CommandAssignment, &&Call, &&Stop};
  static_assert(std::size(kOperationCode) == static_cast<std::size_t>(Operation::Stop) + 1);
  // How an "end" decides whether its loop goes on, in the order of ConditionTest.
  static const void* const kLoopTestCode[] = {&&LoopGreater, &&LoopLess, &&LoopNotEqual, &&LoopGreaterOrEqual,
                                              &&LoopLessOrEqual, &&LoopTested, &&LoopTested, &&LoopTested,
                                              &&LoopTested};
  static_assert(std::size(kLoopTestCode) == static_cast<std::size_t>(ConditionTest::Evaluated) + 1);
  for (const CompiledLine& compiled : run.script.operations()) {
    compiled.code = kOperationCode[static_cast<std::size_t>(compiled.operation)];
  }
  int toWindow = kLinesBetweenWindowTurns;
  const CompiledLine* line = run.first;
  // The Stop after the last line is no line of the script.
#define RUN_LINE()                                                                           \
  do {                                                                                       \
    if (--toWindow == 0 && line->operation != Operation::Stop) [[unlikely]]                  \
      toWindow = WindowTurn(run);                                                            \
    goto* line->code;                                                                        \
  } while (false)
#define NEXT_LINE() \
  do {              \
    ++line;         \
    RUN_LINE();     \
  } while (false)
#define NEXT_LINE_AFTER_TEXT()                                                               \
  do {                                                                                       \
    if (run.textTurnDue) [[unlikely]] toWindow = BringTurnForward(run, toWindow);            \
    NEXT_LINE();                                                                             \
  } while (false)
  RUN_LINE();
Nothing:
  NEXT_LINE();
Else:
Goto:
  line = Jump(run, *line, toWindow);
  NEXT_LINE();
Dim:
  DeclareHeld(run, line->plan->statement);
  NEXT_LINE();
AssignAdd:
  AssignCalculated(*line, kAdd);
  NEXT_LINE();
AssignSubtract:
  AssignCalculated(*line, kSubtract);
  NEXT_LINE();
AssignMultiply:
  AssignCalculated(*line, kMultiply);
  NEXT_LINE();
UpdateAdd:
  UpdateCalculated(*line, kAdd);
  NEXT_LINE();
UpdateSubtract:
  UpdateCalculated(*line, kSubtract);
  NEXT_LINE();
UpdateMultiply:
  UpdateCalculated(*line, kMultiply);
  NEXT_LINE();
AssignArithmetic:
  run.line = line;
  AssignArithmetic(line->plan->statement);
  NEXT_LINE();
IfGreater:
  if (!OperandsHold(*line, std::greater<>())) line = Jump(run, *line, toWindow);
  NEXT_LINE();
IfLess:
  if (!OperandsHold(*line, std::less<>())) line = Jump(run, *line, toWindow);
  NEXT_LINE();
IfNotEqual:
  if (!OperandsHold(*line, std::not_equal_to<>())) line = Jump(run, *line, toWindow);
  NEXT_LINE();
IfGreaterOrEqual:
  if (!OperandsHold(*line, std::greater_equal<>())) line = Jump(run, *line, toWindow);
  NEXT_LINE();
IfLessOrEqual:
  if (!OperandsHold(*line, std::less_equal<>())) line = Jump(run, *line, toWindow);
  NEXT_LINE();
End:
  if (run.colLoops.empty()) NEXT_LINE();
  goto* kLoopTestCode[static_cast<std::size_t>(run.colLoops.back().whileLine->loopTest)];
  // The loop goes on from the line after its while line, or it is closed.
#define LOOP_END(compare)                                                \
  do {                                                                   \
    const CompiledLine* const whileLine = run.colLoops.back().whileLine; \
    if (OperandsHold(*whileLine, compare)) line = whileLine;             \
    else run.colLoops.pop_back();                                        \
  } while (false)
LoopGreater:
  LOOP_END(std::greater<>());
  NEXT_LINE();
LoopLess:
  LOOP_END(std::less<>());
  NEXT_LINE();
LoopNotEqual:
  LOOP_END(std::not_equal_to<>());
  NEXT_LINE();
LoopGreaterOrEqual:
  LOOP_END(std::greater_equal<>());
  NEXT_LINE();
LoopLessOrEqual:
  LOOP_END(std::less_equal<>());
  NEXT_LINE();
LoopTested:
  // Every loop of this run was opened from a kept plan.
  run.line = line;
  if (Holds(*run.colLoops.back().plan)) line = run.colLoops.back().whileLine;
  else run.colLoops.pop_back();
  NEXT_LINE_AFTER_TEXT();
If:
  run.line = line;
  if (!Holds(line->plan->statement.condition)) line = Jump(run, *line, toWindow);
  NEXT_LINE_AFTER_TEXT();
IfNameIsLiteral:
  if (!NameSameAsLiteral(*line)) line = Jump(run, *line, toWindow);
  NEXT_LINE_AFTER_TEXT();
While:
  run.line = line;
  if (Holds(line->plan->statement.condition)) {
    const auto next = static_cast<int16_t>(line - run.first + 1);
    run.colLoops.push_back({next, {}, &line->plan->statement.loopCondition, line});
  } else {
    line = Jump(run, *line, toWindow);
  }
  NEXT_LINE_AFTER_TEXT();
AssignLiteral:
  AssignLiteral(*line);
  NEXT_LINE();
AssignOperand:
  AssignOperand(line->plan->statement);
  NEXT_LINE_AFTER_TEXT();
AssignJoin:
  run.line = line;
  AssignJoin(line->plan->statement);
  NEXT_LINE_AFTER_TEXT();
Assign:
  run.line = line;
  Assign(line->plan->statement);
  NEXT_LINE_AFTER_TEXT();
CommandAssignment:
  run.line = line;
  CommandAssignment(line->plan->statement);
  NEXT_LINE_AFTER_TEXT();
Call:
  run.line = line;
  CallCommand(line->plan->statement.call);
  NEXT_LINE_AFTER_TEXT();
Stop:
  return;
#undef RUN_LINE
#undef NEXT_LINE
#undef NEXT_LINE_AFTER_TEXT
#undef LOOP_END
}

int CVNS::CountTurns(int linesToWindow) {
  while (linesToWindow <= 0) {
    linesToWindow += kLinesBetweenWindowTurns;
    platform_.window.BetweenLines();
  }
  return linesToWindow;
}

void CVNS::ListenToLines(Run& run) {
  const std::vector<std::string_view>& lines = run.script.lines();
  const int lastIndex = static_cast<int>(lines.size()) - 1;
  for (int index = 0; index <= lastIndex; ++index) {
    if (--run.linesToWindow == 0) run.linesToWindow = WindowTurn(run);
    run.line = run.first + index;
    const auto current = static_cast<int16_t>(index);
    run.nLine = current;
    std::string_view line = lines[static_cast<std::size_t>(index)];
    if (!line.empty() && !RunChangedLine(run, line)) RunPlan(run, run.script.plans()[static_cast<std::size_t>(index)], true);
    if (run.textTurnDue) run.linesToWindow = BringTurnForward(run, run.linesToWindow);
    // A loop end or a listener may have moved the index; an index below the
    // first line starts over at the first line.
    if (run.nLine != current) index = run.nLine < -1 ? -1 : run.nLine;
  }
}

bool CVNS::RunChangedLine(Run& run, std::string_view line) {
  std::string edited(line);
  LineChange(edited, run.nLine);
  if (edited == line) return false;
  LinePlan plan(edited, commands_);
  RecordNames(plan.statement);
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

void CVNS::Declare(const StatementPlan& statement) {
  for (std::string_view name : statement.names) variables_.Declare(name);
}

void CVNS::DeclareHeld(Run& run, const StatementPlan& statement) {
  Declare(statement);
  run.script.HoldAgain(statement.names);
}

inline void CVNS::RunStatement(Run& run, const StatementPlan& statement, bool kept) {
  switch (statement.kind) {
    case StatementKind::None: return;
    case StatementKind::If: return IfStatement(run, statement.condition);
    case StatementKind::Goto: run.sGotoLabel = statement.target; return;
    case StatementKind::Dim: return Declare(statement);
    case StatementKind::While: return WhileStatement(run, statement, kept);
    default: return RunStatement(OperationOf(statement), statement);
  }
}

void CVNS::RunStatement(Operation operation, const StatementPlan& statement) {
  switch (operation) {
    case Operation::AssignAdd:
    case Operation::AssignSubtract:
    case Operation::AssignMultiply:
    case Operation::UpdateAdd:
    case Operation::UpdateSubtract:
    case Operation::UpdateMultiply:
    case Operation::AssignArithmetic: return AssignArithmetic(statement);
    case Operation::AssignLiteral:
    case Operation::AssignOperand: return AssignOperand(statement);
    case Operation::AssignJoin: return AssignJoin(statement);
    case Operation::Assign: return Assign(statement);
    case Operation::CommandAssignment: return CommandAssignment(statement);
    case Operation::Call: CallCommand(statement.call); return;
    default: return;
  }
}

}  // namespace corvane
