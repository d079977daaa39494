// One operand of a flat expression, read in place (CVNS::ReadOperand): a
// literal's text with the number that the scan read from it, or a
// variable's value, Empty for a name that no variable has. The evaluator,
// the conditions and the argument texts all read a single operand this one
// way, without copying a value.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace corvane {

struct Operand {
  const Value* value = nullptr;  // null for a literal
  std::string_view literal{};
  double number = 0;

  double Number() const { return value ? NumberOf(*value) : number; }

  // The text form, made in the buffer only when it is not already a text.
  std::string_view Text(std::string& buffer) const {
    if (!value) return literal;
    if (value->kind() == Value::Kind::Text) return value->text();
    buffer = TextForm(*value);
    return buffer;
  }

  Value Copy() const { return value ? *value : Value::Text(std::string(literal)); }
};

}  // namespace corvane
