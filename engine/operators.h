// The seven operators of expressions, all of one level.
#pragma once

#include <cmath>
#include <string_view>

#include "core/value.h"

namespace corvane {

inline bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '/' || c == '\\' || c == '^' || c == '*' || c == '&';
}

// The arithmetic operators that give a Double: all but "\" and "&".
inline bool IsCalculatingOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

// "left op right" for the arithmetic operators ("+", "-", "*", "/", "\", "^")
// on the operands' numbers; raises the operator's errors.
Value ApplyArithmetic(char op, double left, double right);
// The same for the operators that give a Double: all but "\" (below).

// "&": appends the text form of the right operand to the accumulator's.
// A text longer than a Long can count is an overflow, raised before the
// accumulator changes.
void Concatenate(Value& accumulator, std::string_view rightText);
void Concatenate(Value& accumulator, const Value& right);

double Power(double base, double exponent);
// Division by zero for a zero divisor.
double Divide(double left, double right);

[[noreturn]] void ThrowOverflow();

// Tested as the text form's range first: a value that is stored next
// tests the same, so both are one comparison.
inline double Finite(double number) {
  if (std::fabs(number) < 1e15) [[likely]] return number;
  if (!std::isfinite(number)) ThrowOverflow();
  return number;
}

[[gnu::always_inline]] inline double ApplyDoubleArithmetic(char op, double left, double right) {
  switch (op) {
    case '+': return Finite(left + right);
    case '-': return Finite(left - right);
    case '*': return Finite(left * right);
    case '/': return Divide(left, right);
    case '^': return Power(left, right);
  }
  return 0;
}

}  // namespace corvane
