#include <cstdint>
#include <span>

#include "core/error.h"
#include "engine/cvns.h"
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
      case Holds::Number: return IsPlainIntegral(number_) ? number_ : NumberOfTextForm(Value::Double(number_));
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

Value CVNS::Evaluate(const ExpressionPlan& expression) {
  if (expression.single) return SingleValue(expression.steps[0]);
  if (expression.arithmetic) return EvaluateArithmetic(expression.steps);
  return expression.flat ? EvaluateFlat(expression.steps) : Evaluate(expression.text);
}

// A literal's text or a variable's value: the flat evaluation of one operand.
Value CVNS::SingleValue(const FlatStep& step) {
  if (step.kind == FlatStep::Kind::Literal) return Value::Text(std::string(step.text));
  const Value* value = variables_.Find(step.text, step.hint);
  return value ? *value : Value();
}

// The flat evaluation of operand, operator, operand, step for step: the
// first operand becomes the accumulator, and the operator works on its
// number and the second's; after an error the accumulator is the result.
Value CVNS::EvaluateArithmetic(const FlatSteps& steps) {
  const FlatStep& first = steps[0];
  const FlatStep& second = steps[2];
  const Value* firstValue = first.kind == FlatStep::Kind::Name ? variables_.Find(first.text, first.hint) : nullptr;
  const Value* secondValue = second.kind == FlatStep::Kind::Name ? variables_.Find(second.text, second.hint) : nullptr;
  auto number = [](const FlatStep& step, const Value* value) {
    if (step.kind == FlatStep::Kind::Literal) return step.number;
    return value ? NumberOf(*value) : 0.0;
  };
  try {
    return ApplyArithmetic(steps[1].op, number(first, firstValue), number(second, secondValue));
  } catch (const Error& error) {
    platform_.dialogs.MessageBox(error.what(), kWarningStyle, "Error");
  }
  return SingleValue(first);
}

Value CVNS::Evaluate(std::string_view text) {
  if (text.size() > kMaxWorkingText) throw Error(ErrorKind::Overflow);
  Group group = FindGroup(text);
  if (group.open == 0) return EvaluateFlat(text);
  std::string working(text);
  for (;;) {
    if (group.close == 0) throw Error(ErrorKind::InvalidArgument);  // a "(" that is never closed
    std::string_view current = working;
    Value inner = EvaluateFlat(current.substr(group.open, group.close - group.open - 1));
    std::string rewritten;
    rewritten.reserve(working.size() + 4);
    rewritten.append(current.substr(0, group.open - 1));
    rewritten += " \"";
    AppendTextForm(rewritten, inner);
    rewritten += "\" ";
    rewritten.append(current.substr(group.close));
    working = std::move(rewritten);
    if (working.size() > kMaxWorkingText) throw Error(ErrorKind::Overflow);
    group = FindGroup(working);
    if (group.open == 0) return EvaluateFlat(working);
  }
}

Value CVNS::EvaluateFlat(std::string_view text) { return EvaluateFlat(ScanFlat(text)); }

Value CVNS::EvaluateFlat(const FlatSteps& steps, Value* taken) {
  static const Value kEmpty;
  FlatScan scan = taken ? FlatScan(std::move(*taken)) : FlatScan();
  const std::size_t from = taken ? 1 : 0;
  try {
    for (const FlatStep& step : std::span(steps).subspan(from)) {
      switch (step.kind) {
        case FlatStep::Kind::Literal: scan.ApplyLiteral(step); break;
        case FlatStep::Kind::Name: {
          const Value* value = variables_.Find(step.text, step.hint);
          scan.Apply(value ? *value : kEmpty);
          break;
        }
        case FlatStep::Kind::Operator: scan.pendingOperator = step.op; break;
        case FlatStep::Kind::Unclosed: throw Error(ErrorKind::InvalidArgument);
      }
    }
  } catch (const Error& error) {
    platform_.dialogs.MessageBox(error.what(), kWarningStyle, "Error");
  }
  return scan.Take();
}

}  // namespace corvane
