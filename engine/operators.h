// The seven operators of expressions, all of one level.
#pragma once

#include "engine/value.h"

namespace corvane {

inline bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '/' || c == '\\' || c == '^' || c == '*' || c == '&';
}

// The result of "left op right"; raises the operator's errors and leaves both
// operands as they were.
Value ApplyOperator(char op, const Value& left, const Value& right);

// "&" on an accumulator that may give up its text.
Value Concatenate(Value left, const Value& right);

}  // namespace corvane
