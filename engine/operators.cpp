/*
 * Carries out the expression operators on numbers the caller has already read, and "&" on an
 * accumulator that takes the result, raising an error where none can be given.
 */
#include "engine/operators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error.h"

namespace corvane {
namespace {

Value IntegerDivide(double left, double right) {
  int32_t dividend = RoundToLong32(left);
  int32_t divisor = RoundToLong32(right);
  if (divisor == 0) throw Error(ErrorKind::DivisionByZero);
  // The quotient, 2147483648, is one more than an int32_t holds.
  if (dividend == std::numeric_limits<int32_t>::min() && divisor == -1) throw Error(ErrorKind::Overflow);
  return Value::Long(dividend / divisor);
}

}  // namespace

void ThrowOverflow() { throw Error(ErrorKind::Overflow); }

double Power(double base, double exponent) {
  // pow would give NaN here, which Finite would report as an overflow instead of an invalid
  // argument.
  if (base < 0 && exponent != std::trunc(exponent)) throw Error(ErrorKind::InvalidArgument);
  return Finite(std::pow(base, exponent));
}

double Divide(double left, double right) {
  if (right == 0) throw Error(ErrorKind::DivisionByZero);
  return Finite(left / right);
}

void Concatenate(Value& accumulator, std::string_view rightText) {
  constexpr std::size_t kLongestText = std::numeric_limits<int32_t>::max();
  const std::size_t leftLength =
      accumulator.kind() == Value::Kind::Text ? accumulator.text().size() : TextForm(accumulator).size();
  // The min keeps the unsigned subtraction from wrapping when the left text is already past the
  // limit.
  if (rightText.size() > kLongestText - std::min(leftLength, kLongestText)) throw Error(ErrorKind::Overflow);
  if (accumulator.kind() == Value::Kind::Text) return accumulator.AppendText(rightText);
  std::string text = accumulator.TakeTextForm();
  text += rightText;
  accumulator = Value::Text(std::move(text));
}

void Concatenate(Value& accumulator, const Value& right) {
  if (right.kind() == Value::Kind::Text) return Concatenate(accumulator, right.text());
  Concatenate(accumulator, TextForm(right));
}

Value ApplyArithmetic(char op, double left, double right) {
  if (op == '\\') return IntegerDivide(left, right);
  return Value::Double(ApplyDoubleArithmetic(op, left, right));
}


}  // namespace corvane
