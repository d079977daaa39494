// The seven operators of expressions, all of one level.
#pragma once

#include "engine/value.h"

namespace corvane {

inline bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '/' || c == '\\' || c == '^' || c == '*' || c == '&';
}

// "left op right" for the arithmetic operators ("+", "-", "*", "/", "\", "^")
// on the operands' numbers; raises the operator's errors.
Value ApplyArithmetic(char op, double left, double right);

// "&" on an accumulator that may give up its text.
Value Concatenate(Value left, const Value& right);

}  // namespace corvane
