#include <cstdint>
#include <span>

#include "engine/cvns.h"
#include "engine/error.h"
#include "engine/operators.h"

namespace corvane {
namespace {

constexpr std::size_t kMaxWorkingText = INT16_MAX;  // positions are 16-bit

// The state of one flat evaluation: the accumulator and the operator waiting
// for its right operand.
struct FlatScan {
  Value accumulator;
  char pendingOperator = 0;

  void Apply(const Value& operand) {
    if (pendingOperator == 0) {
      accumulator = operand;
    } else if (pendingOperator == '&') {
      Concatenate(accumulator, operand);
    } else {
      accumulator = ApplyArithmetic(pendingOperator, NumberOf(accumulator), NumberOf(operand));
    }
    pendingOperator = 0;
  }

  // A literal's number was read when the text was scanned.
  void ApplyLiteral(const FlatStep& literal) {
    if (pendingOperator == 0) {
      accumulator = Value::Text(std::string(literal.text));
    } else if (pendingOperator == '&') {
      Concatenate(accumulator, literal.text);
    } else {
      accumulator = ApplyArithmetic(pendingOperator, NumberOf(accumulator), literal.number);
    }
    pendingOperator = 0;
  }
};

}  // namespace

Value CVNS::Evaluate(const ExpressionPlan& expression) {
  return expression.flat ? EvaluateFlat(expression.steps) : Evaluate(expression.text);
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
  FlatScan scan;
  std::size_t from = 0;
  if (taken) {
    scan.accumulator = std::move(*taken);
    from = 1;
  }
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
  return std::move(scan.accumulator);
}

}  // namespace corvane
