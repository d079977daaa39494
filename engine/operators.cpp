#include "engine/operators.h"

#include <cmath>
#include <limits>

#include "engine/error.h"

namespace corvane {
namespace {

Value Finite(double number) {
  if (!std::isfinite(number)) throw Error(ErrorKind::Overflow);
  return Value::Double(number);
}

Value IntegerDivide(double left, double right) {
  int32_t dividend = RoundToLong32(left);
  int32_t divisor = RoundToLong32(right);
  if (divisor == 0) throw Error(ErrorKind::DivisionByZero);
  if (dividend == std::numeric_limits<int32_t>::min() && divisor == -1) throw Error(ErrorKind::Overflow);
  return Value::Long(dividend / divisor);
}

Value Power(double base, double exponent) {
  if (base < 0 && exponent != std::trunc(exponent)) throw Error(ErrorKind::InvalidArgument);
  return Finite(std::pow(base, exponent));
}

}  // namespace

Value Concatenate(Value left, const Value& right) {
  std::string text = left.TakeTextForm();
  AppendTextForm(text, right);
  return Value::Text(std::move(text));
}

Value ApplyArithmetic(char op, double a, double x) {
  switch (op) {
    case '+': return Finite(a + x);
    case '-': return Finite(a - x);
    case '*': return Finite(a * x);
    case '/':
      if (x == 0) throw Error(ErrorKind::DivisionByZero);
      return Finite(a / x);
    case '\\': return IntegerDivide(a, x);
    case '^': return Power(a, x);
  }
  return Value();
}

}  // namespace corvane
