// The seven operators of expressions, all of one level.
#pragma once

#include <string_view>

#include "core/value.h"

namespace corvane {

inline bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '/' || c == '\\' || c == '^' || c == '*' || c == '&';
}

// "left op right" for the arithmetic operators ("+", "-", "*", "/", "\", "^")
// on the operands' numbers; raises the operator's errors.
Value ApplyArithmetic(char op, double left, double right);
// The same for the operators that give a Double: all but "\".
double ApplyDoubleArithmetic(char op, double left, double right);

// "&": appends the text form of the right operand to the accumulator's.
// A text longer than a Long can count is an overflow, raised before the
// accumulator changes.
void Concatenate(Value& accumulator, std::string_view rightText);
void Concatenate(Value& accumulator, const Value& right);

}  // namespace corvane
