// The script engine: one object holds a script and runs it line by line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "engine/compiled_script.h"
#include "engine/line_plan.h"
#include "engine/operand.h"
#include "engine/operators.h"
#include "engine/variables.h"
#include "platform/platform.h"

namespace corvane {

class CVNS {
 public:
  // Raised before each non-empty line; a listener may change the text for
  // this pass or the line index itself.
  using LineChangeListener = std::function<void(std::string& sContents, int16_t& nLine)>;
  // Raised for each expression error before its "Error" box is shown, with
  // the one-based number of the line that was running (0 outside a run).
  using ExpressionErrorListener = std::function<void(const Error& error, int line)>;

  // The engine knows no command of its own: the calls of its scripts run the
  // rows of the table it is given, which must outlive it.
  CVNS(Platform& platform, CommandTable commands) : platform_(platform), commands_(commands) {}

  const std::string& Script() const { return script_; }
  void SetScript(std::string script) { script_ = std::move(script); }

  // Runs the script from its first line; every run starts without variables.
  void Execute();

  LineChangeListener LineChange;
  ExpressionErrorListener ExpressionError;

  // The variables as the last run left them, for the trace and the tests.
  const Variables& variables() const { return variables_; }

  // An expression or a condition on the variables that the last run left.
  Value Evaluate(std::string_view text);
  // Plans the condition first: for a condition that a listener changed.
  [[gnu::noinline]] int16_t TestCondition(std::string_view condition);

 private:

  // An open while loop: the line after its while line and the condition
  // that its "end" tests. The plan is that of the while line when the line
  // ran from its kept plan, and null when a listener had changed its text.
  // A run without a listener keeps its while line too, to go back to.
  struct OpenLoop {
    int16_t next;
    std::string condition;
    const ConditionPlan* plan;
    const CompiledLine* whileLine = nullptr;
  };

  // State of one run of Execute.
  struct Run {
    Run(std::string_view script, CommandTable commands) : script(script, commands) {}

    CompiledScript script;
    const CompiledLine* const first = script.operations().data();
    // The line being run, for an error's line; the loop without a listener
    // stores it only where an error can come.
    const CompiledLine* line = first;
    // The line as a listener sees and sets it; only a run with a listener
    // keeps it.
    int16_t nLine = 0;
    bool listened = false;
    int Index() const { return static_cast<int>(line - first); }
    // The lines to the window's next turn, for the loop with a listener; the
    // other loop keeps its count in a local, where it stays in a register.
    int linesToWindow = kLinesBetweenWindowTurns;
    // Text work since the window's last turn; once there is much of it, the
    // turn is due, and the loop brings it forward to the next line: the
    // count is set to 1, and the count it had is kept to go on with.
    std::size_t textWork = 0;
    bool textTurnDue = false;
    int linesBeforeTextTurn = 0;  // 0 when the turn was not brought forward
    // Only a run with a listener goes line by line through skips and label
    // searches; any other lands at once.
    std::string sGotoLabel;
    bool bSkipToEnd = false;
    bool bSkipToElse = false;
    std::vector<OpenLoop> colLoops;
  };

  static constexpr int kLinesBetweenWindowTurns = 256;
  // A line that handles long texts can take longer than the window's
  // cadence (a copy of a text of a gigabyte takes a good part of a second),
  // and the count of lines alone would keep the window waiting. Texts from
  // kLongText on count as work; kTextWorkBetweenTurns of it, a fraction of
  // a millisecond, brings the turn forward to the end of the line, where the
  // window reads its own clock. Short texts cost one comparison each.
  static constexpr std::size_t kLongText = std::size_t{16} << 10;
  static constexpr std::size_t kTextWorkBetweenTurns = std::size_t{1} << 20;
  void NoteTextWork(std::size_t bytes) {
    if (bytes >= kLongText) AddTextWork(bytes);
  }
  void NoteTextWork(const Value& value) {
    if (value.kind() == Value::Kind::Text) NoteTextWork(value.text().size());
  }
  [[gnu::noinline]] void AddTextWork(std::size_t bytes);
  // After a line whose text work made the turn due: the count to the turn.
  [[gnu::noinline]] static int BringTurnForward(Run& run, int linesToWindow);
  // The turn that text work made due, taken now; the count goes on.
  [[gnu::noinline]] void TextTurn(Run& run);

  // The line loop without a listener: each line is its operation.
  void RunLines(Run& run);
  // The line loop with a listener: every non-empty line raises LineChange.
  void ListenToLines(Run& run);
  // The turn of a count that reached 0; gives the count to the next turn.
  [[gnu::noinline]] int WindowTurn(Run& run);
  // Passes over the lines up to the line's landing line, as a line-by-line
  // skip would; gives the line before it.
  [[gnu::always_inline]] const CompiledLine* Jump(Run& run, const CompiledLine& line, int& linesToWindow) {
    if (run.textTurnDue) TextTurn(run);
    linesToWindow -= line.passedOver;
    if (linesToWindow <= 0) linesToWindow = CountTurns(linesToWindow);
    return line.beforeLanding;
  }
  // The turns of the lines passed over; gives the count to the next turn.
  [[gnu::noinline]] int CountTurns(int linesToWindow);
  // A loop end with a loop open: gives the index before the next line.
  // The innermost loop's stored condition decides.
  [[gnu::always_inline]] int LoopEnd(Run& run, int index) {
    const OpenLoop& loop = run.colLoops.back();
    if (LoopHolds(loop)) return loop.next - 1;
    run.colLoops.pop_back();
    return index;
  }
  [[gnu::always_inline]] bool LoopHolds(const OpenLoop& loop) {
    return loop.plan ? Holds(*loop.plan) : TestCondition(loop.condition) != 0;
  }

  // Raises LineChange; a text that the listener changed is planned and run
  // for this pass alone, and then the result is true.
  bool RunChangedLine(Run& run, std::string_view line);
  // kept: the plan lives as long as the run, not only for this pass.
  void RunPlan(Run& run, const LinePlan& plan, bool kept);
  // True when the block step has taken the line.
  bool BlockStep(Run& run, const LinePlan& plan);
  void RunStatement(Run& run, const StatementPlan& statement, bool kept);
  void IfStatement(Run& run, const ConditionPlan& condition);
  void WhileStatement(Run& run, const StatementPlan& statement, bool kept);
  void Declare(const StatementPlan& statement);
  // The same in the loop without a listener, whose lines hold what the
  // names give.
  [[gnu::noinline]] void DeclareHeld(Run& run, const StatementPlan& statement);
  // The assignments and calls, alike in both loops.
  void RunStatement(Operation operation, const StatementPlan& statement);
  [[gnu::always_inline]] void AssignArithmetic(const StatementPlan& statement);
  // The operator on the two operands' numbers, stored as a Double.
  template <class Operator>
  [[gnu::always_inline]] void AssignCalculated(const CompiledLine& line, Operator calculate);
  // The same where the first operand is the assigned variable itself.
  template <class Operator>
  [[gnu::always_inline]] void UpdateCalculated(const CompiledLine& line, Operator calculate);
  [[gnu::noinline]] void FailedArithmetic(const StatementPlan& statement, const Error& error);
  // The error of a number operation of the line loop, which had not stored
  // its line: the box tells that line.
  [[gnu::noinline]] void FailedArithmeticAt(const CompiledLine& line, const Error& error);
  [[gnu::noinline]] void ShowExpressionErrorAt(const CompiledLine& line, const Error& error);
  [[gnu::always_inline]] void AssignOperand(const StatementPlan& statement);
  // The same for a literal, into the variable that its line holds.
  [[gnu::always_inline]] void AssignLiteral(const CompiledLine& line);
  [[gnu::noinline]] void AssignVariable(const StatementPlan& statement);
  void AssignJoin(const StatementPlan& statement);
  void Assign(const StatementPlan& statement);
  void CommandAssignment(const StatementPlan& statement);

  // The store's two operations, each through the record of the name that
  // the plan holds.
  void SetVariable(const NameHint& hint, Value&& value) { variables_.Set(hint, std::move(value)); }
  // Empty for a name that no variable has; read in place, not copied.
  [[gnu::always_inline]] static const Value& GetVariable(const ReadHint& hint) { return Variables::Read(hint); }
  // Gives every name that the plan reads or assigns its record; a plan is
  // recorded before it runs.
  void RecordNames(const FlatSteps& steps);
  void RecordNames(const ExpressionPlan& expression) { RecordNames(expression.steps); }
  void RecordNames(const ConditionPlan& condition);
  void RecordNames(const StatementPlan& statement);
  // A literal or a name of a flat expression, read in place.
  Operand ReadOperand(const FlatStep& step) const;
  // Its number: the literal's, read when it was planned, or the variable's.
  [[gnu::always_inline]] double NumberOf(const FlatStep& step) const {
    return step.kind == FlatStep::Kind::Literal ? step.number : GetVariable(step.hint).number();
  }
  int16_t TestCondition(const ConditionPlan& condition);
  // The same, with two numbers compared in place.
  [[gnu::always_inline]] bool Holds(const ConditionPlan& condition);
  struct SideNumbers {
    double left;
    double right;
  };
  // The numbers of a condition's two single operands, left first.
  [[gnu::always_inline]] SideNumbers NumbersOf(const ConditionPlan& condition) const {
    const double left = NumberOf(condition.left.steps[0]);
    return {left, NumberOf(condition.right.steps[0])};
  }
  // The comparison of a condition's two single operands' numbers.
  template <class Compare>
  [[gnu::always_inline]] bool NumbersHold(const ConditionPlan& condition, Compare compare) const {
    const auto [left, right] = NumbersOf(condition);
    return compare(left, right);
  }
  // The same for a comparison of the line loop, through its line's operands.
  template <class Compare>
  [[gnu::always_inline]] static bool OperandsHold(const CompiledLine& line, Compare compare) {
    const auto [left, right] = Value::NumbersOf(*line.left, *line.right);
    return compare(left, right);
  }
  [[gnu::always_inline]] bool SameTexts(const ConditionPlan& condition);
  [[gnu::always_inline]] bool NameSameAsLiteral(const ConditionPlan& condition);
  // The same with the name's value that the line holds.
  [[gnu::always_inline]] bool NameSameAsLiteral(const CompiledLine& line);
  [[gnu::always_inline]] bool NameSameAsLiteral(const ConditionPlan& condition, const Value& value);
  [[gnu::noinline]] bool CompareTextForms(const ConditionPlan& condition, const Value* left, const Value* right);
  // "=" between a whole number and a literal: the number's text form is its
  // digits alone, so it is the literal exactly when the literal is written
  // so and reads as the number. Nothing for any other pair of sides.
  static std::optional<bool> WholeNumberSameAsLiteral(const Value* left, const FlatStep& leftStep,
                                                      const Value* right, const FlatStep& rightStep);
  // A literal (null) or a variable that holds a text.
  static bool HoldsText(const Value* operand) { return !operand || operand->kind() == Value::Kind::Text; }
  // A single side of a condition: null for a literal, else the variable's value.
  [[gnu::always_inline]] const Value* SideValue(const FlatStep& step) const {
    return step.kind == FlatStep::Kind::Literal ? nullptr : &GetVariable(step.hint);
  }
  Value Evaluate(const ExpressionPlan& expression);
  Value EvaluateFlat(std::string_view text);
  Value EvaluateArithmetic(const FlatSteps& steps);
  Value EvaluateCalculation(const FlatSteps& steps);
  Value SingleValue(const FlatStep& step);
  // With `taken`, the first step (a name) gives that variable's value, taken
  // out of the variable instead of copied.
  Value EvaluateFlat(const FlatSteps& steps, Value* taken = nullptr);
  [[gnu::noinline]] void ShowExpressionError(const Error& error);
  Value CallCommand(const CallPlan& call);
  // Invalid argument for a call without its "(" and ")"; else each
  // argument's text, in the call's argument list.
  void EvaluateArguments(const CallPlan& call);
  // Whether an argument is the text that the variable holds.
  static bool PassesTextOf(const CallPlan& call, const Value& variable);
  // The text form of the value of an expression that is no literal: a text
  // that stands already, or the one made in `made`.
  const std::string& ArgumentText(const ExpressionPlan& expression, std::string& made);
  [[gnu::noinline]] const std::string& EvaluatedText(const ExpressionPlan& expression, std::string& made);
  Value RunCommand(const Command* command, std::span<const Argument> arguments);

  Platform& platform_;
  CommandTable commands_;
  std::string script_;
  Variables variables_;
  Run* run_ = nullptr;  // the run under way
};

inline bool CVNS::Holds(const ConditionPlan& condition) {
  switch (condition.test) {
    case ConditionTest::Greater: return NumbersHold(condition, std::greater<>());
    case ConditionTest::Less: return NumbersHold(condition, std::less<>());
    case ConditionTest::NotEqual: return NumbersHold(condition, std::not_equal_to<>());
    case ConditionTest::GreaterOrEqual: return NumbersHold(condition, std::greater_equal<>());
    case ConditionTest::LessOrEqual: return NumbersHold(condition, std::less_equal<>());
    case ConditionTest::SameTexts: return SameTexts(condition);
    case ConditionTest::NameSameAsLiteral: return NameSameAsLiteral(condition);
    case ConditionTest::TextsIgnoringCase:
      return CompareTextForms(condition, SideValue(condition.left.steps[0]), SideValue(condition.right.steps[0]));
    case ConditionTest::Evaluated: return TestCondition(condition) != 0;
    default: __builtin_unreachable();  // every test has its case above
  }
}

// Operand, operator, operand: the first operand becomes the accumulator and
// the operator works on the two numbers; after an error the accumulator is
// the value.
template <class Operator>
inline void CVNS::AssignCalculated(const CompiledLine& line, Operator calculate) {
  const auto [left, right] = Value::NumbersOf(*line.left, *line.right);
  try {
    variables_.Set(line.target, calculate(left, right));
  } catch (const Error& error) {
    FailedArithmeticAt(line, error);
  }
}

// With no other variable of its name, the variable read is the one
// assigned: its number changes where it stands. After an error it keeps its
// value, as the first operand's, and moves to the end all the same.
template <class Operator>
inline void CVNS::UpdateCalculated(const CompiledLine& line, Operator calculate) {
  VariableSlot* own = line.target;
  if (!own) [[unlikely]] {
    run_->line = &line;
    return RunStatement(Operation::AssignArithmetic, line.plan->statement);
  }
  const auto [left, right] = Value::NumbersOf(own->value, *line.right);
  try {
    own->value.SetDouble(calculate(left, right));
  } catch (const Error& error) {
    ShowExpressionErrorAt(line, error);
  }
  variables_.Touch(*own);
}

// The same for "/", "\" (which gives a Long) and "^".
inline void CVNS::AssignArithmetic(const StatementPlan& statement) {
  const FlatSteps& steps = statement.expression.steps;
  const double left = NumberOf(steps[0]);
  const double right = NumberOf(steps[2]);
  const char op = steps[1].op;
  try {
    if (op == '\\') return SetVariable(statement.targetHint, ApplyArithmetic(op, left, right));
    variables_.Set(statement.targetHint, ApplyDoubleArithmetic(op, left, right));
  } catch (const Error& error) {
    FailedArithmetic(statement, error);
  }
}

// A literal goes into the variable's own text.
inline void CVNS::AssignOperand(const StatementPlan& statement) {
  const FlatStep& step = statement.expression.steps[0];
  if (step.kind == FlatStep::Kind::Literal) {
    return variables_.Set(statement.targetHint, step.text, step.number);
  }
  AssignVariable(statement);
}

inline void CVNS::AssignLiteral(const CompiledLine& line) {
  const FlatStep& literal = line.plan->statement.expression.steps[0];
  variables_.Set(line.target, literal.text, literal.number);
}

// Compared texts are mostly short: a plain loop beats a call to memcmp.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Text operands: a literal's or a variable's text as it stands. "=" on two
// texts is decided here, a number on either side by their text forms.
inline bool CVNS::SameTexts(const ConditionPlan& condition) {
  const FlatStep& leftStep = condition.left.steps[0];
  const FlatStep& rightStep = condition.right.steps[0];
  const Value* left = SideValue(leftStep);
  const Value* right = SideValue(rightStep);
  if (!HoldsText(left) || !HoldsText(right)) {
    if (const std::optional<bool> same = WholeNumberSameAsLiteral(left, leftStep, right, rightStep)) return *same;
    return CompareTextForms(condition, left, right);
  }
  const std::string_view l = left ? std::string_view(left->text()) : leftStep.text;
  const std::string_view r = right ? std::string_view(right->text()) : rightStep.text;
  NoteTextWork(std::min(l.size(), r.size()));
  return SameText(l, r);
}

// The same with a name on the left and a literal on the right.
inline bool CVNS::NameSameAsLiteral(const ConditionPlan& condition) {
  return NameSameAsLiteral(condition, GetVariable(condition.left.steps[0].hint));
}

inline bool CVNS::NameSameAsLiteral(const CompiledLine& line) {
  return NameSameAsLiteral(line.plan->statement.condition, *line.left);
}

inline bool CVNS::NameSameAsLiteral(const ConditionPlan& condition, const Value& value) {
  const FlatStep& nameStep = condition.left.steps[0];
  const FlatStep& literalStep = condition.right.steps[0];
  if (value.kind() != Value::Kind::Text) [[unlikely]] {
    if (const std::optional<bool> same = WholeNumberSameAsLiteral(&value, nameStep, nullptr, literalStep)) return *same;
    return CompareTextForms(condition, &value, nullptr);
  }
  // A literal shorter than a long text makes no comparison with it one.
  if (literalStep.text.size() >= kLongText) [[unlikely]] NoteTextWork(std::min(value.text().size(), literalStep.text.size()));
  return SameText(value.text(), literalStep.text);
}

inline Operand CVNS::ReadOperand(const FlatStep& step) const {
  if (step.kind == FlatStep::Kind::Literal) return {nullptr, step.text, step.number};
  return {&GetVariable(step.hint)};
}

}  // namespace corvane
