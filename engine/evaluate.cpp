#include <cstdint>
#include <span>

#include "core/error.h"
#include "engine/cvns.h"
#include "engine/operand.h"
#include "engine/operators.h"

namespace corvane {
namespace {

// The state of one flat evaluation: the accumulator and the operator waiting
// for its right operand. The accumulator is held the cheapest way it can
// be: a variable's value is read in place (no variable changes during the
// scan) and a Double that arithmetic gives stays a number, until an
// operator or the result needs a value of its own.
class FlatScan {
 public:
  FlatScan() = default;
  explicit FlatScan(Value&& start) : value_(std::move(start)) {}

  char pendingOperator = 0;

  void Apply(const Value& operand) {
    if (pendingOperator == 0) {
      variable_ = &operand;
      holds_ = Holds::Variable;
    } else if (pendingOperator == '&') {
      Concatenate(OwnValue(), operand);
    } else {
      Calculate(NumberOf(operand));
    }
    pendingOperator = 0;
  }

  // A literal's number was read when the text was scanned.
  void ApplyLiteral(const FlatStep& literal) {
    if (pendingOperator == 0) {
      value_ = Value::Text(std::string(literal.text));
      holds_ = Holds::Value;
    } else if (pendingOperator == '&') {
      Concatenate(OwnValue(), literal.text);
    } else {
      Calculate(literal.number);
    }
    pendingOperator = 0;
  }

  Value Take() {
    switch (holds_) {
      case Holds::Variable: return *variable_;
      case Holds::Number: return Value::Double(number_);
      case Holds::Value: break;
    }
    return std::move(value_);
  }

 private:
  enum class Holds { Value, Variable, Number };

  double Number() const {
    switch (holds_) {
      case Holds::Variable: return NumberOf(*variable_);
      case Holds::Number: return NumberOfTextForm(number_);
      case Holds::Value: break;
    }
    return NumberOf(value_);
  }

  // Raises the operator's errors before the accumulator changes.
  void Calculate(double right) {
    if (pendingOperator == '\\') {
      value_ = ApplyArithmetic(pendingOperator, Number(), right);
      holds_ = Holds::Value;
      return;
    }
    number_ = ApplyDoubleArithmetic(pendingOperator, Number(), right);
    holds_ = Holds::Number;
  }

  Value& OwnValue() {
    if (holds_ != Holds::Value) {
      value_ = Take();
      holds_ = Holds::Value;
    }
    return value_;
  }

  Holds holds_ = Holds::Value;
  Value value_;
  const Value* variable_ = nullptr;
  double number_ = 0;
};

}  // namespace

// An error inside an expression does not end the run: the "Error" box tells
// it, and the evaluation goes on with what it had.
void CVNS::ShowExpressionError(const Error& error) {
  if (ExpressionError) ExpressionError(error, run_ ? (run_->listened ? run_->nLine : run_->Index()) + 1 : 0);
  platform_.dialogs.ExpressionErrorBox(error.what());
}

Value CVNS::Evaluate(const ExpressionPlan& expression) {
  if (expression.single) return SingleValue(expression.steps[0]);
  if (expression.arithmetic) return EvaluateArithmetic(expression.steps);
  if (expression.calculation) return EvaluateCalculation(expression.steps);
  return expression.flat ? EvaluateFlat(expression.steps) : Evaluate(expression.text);
}

// A literal's text or a variable's value: the flat evaluation of one operand.
Value CVNS::SingleValue(const FlatStep& step) { return ReadOperand(step).Copy(); }

// The flat evaluation of operand, operator, operand, step for step: the
// first operand becomes the accumulator, and the operator works on its
// number and the second's; after an error the accumulator is the result.
Value CVNS::EvaluateArithmetic(const FlatSteps& steps) {
  const Operand first = ReadOperand(steps[0]);
  const Operand second = ReadOperand(steps[2]);
  try {
    return ApplyArithmetic(steps[1].op, first.Number(), second.Number());
  } catch (const Error& error) {
    ShowExpressionError(error);
  }
  return first.Copy();
}

// The flat evaluation of a calculation, on numbers alone: each result that
// an operator takes further is read as its text form reads back, the last
// one is the value. An operator's error leaves it to the flat evaluation,
// which shows it and gives the value before it; nothing has changed before.
Value CVNS::EvaluateCalculation(const FlatSteps& steps) {
  double accumulator = NumberOf(steps[0]);
  try {
    accumulator = ApplyDoubleArithmetic(steps[1].op, accumulator, NumberOf(steps[2]));
    for (std::size_t i = 3; i < steps.size(); i += 2) {
      const double right = NumberOf(steps[i + 1]);
      accumulator = ApplyDoubleArithmetic(steps[i].op, NumberOfTextForm(accumulator), right);
    }
  } catch (const Error&) {
    return EvaluateFlat(steps);
  }
  return Value::Double(accumulator);
}

Value CVNS::Evaluate(std::string_view text) {
  if (text.size() > kMaxWorkingText) throw Error(ErrorKind::Overflow);
  Group group = FindGroup(text);
  if (group.open == 0) return EvaluateFlat(text);
  std::string working(text);
  for (;;) {
    if (group.close == 0) throw Error(ErrorKind::InvalidArgument);  // a "(" that is never closed
    Value inner = EvaluateFlat(std::string_view(working).substr(group.open, group.close - group.open - 1));
    working = RewriteGroup(working, group, inner.TakeTextForm());
    if (working.size() > kMaxWorkingText) throw Error(ErrorKind::Overflow);
    group = FindGroup(working);
    if (group.open == 0) return EvaluateFlat(working);
  }
}

Value CVNS::EvaluateFlat(std::string_view text) {
  const FlatSteps steps = ScanFlat(text);
  RecordNames(steps);
  return EvaluateFlat(steps);
}

Value CVNS::EvaluateFlat(const FlatSteps& steps, Value* taken) {
  FlatScan scan = taken ? FlatScan(std::move(*taken)) : FlatScan();
  const std::size_t from = taken ? 1 : 0;
  try {
    for (const FlatStep& step : std::span(steps).subspan(from)) {
      switch (step.kind) {
        case FlatStep::Kind::Literal: scan.ApplyLiteral(step); break;
        case FlatStep::Kind::Name: scan.Apply(GetVariable(step.hint)); break;
        case FlatStep::Kind::Operator: scan.pendingOperator = step.op; break;
        case FlatStep::Kind::Unclosed: throw Error(ErrorKind::InvalidArgument);
      }
    }
  } catch (const Error& error) {
    ShowExpressionError(error);
  }
  return scan.Take();
}

}  // namespace corvane
