// One operand of a flat expression, read in place: a literal's text with the
// number that the scan read from it, or a variable's value, Empty for a name
// that no variable has. The evaluator, the conditions and the argument texts
// all read a single operand this one way, without copying a value.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/expression_scan.h"
#include "engine/variables.h"

namespace corvane {

inline const Value kEmptyOperand;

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

  // The text form written into `text`, which keeps its room.
  void AssignTextForm(std::string& text) const {
    if (!value) {
      text.assign(literal);
      return;
    }
    text.clear();
    AppendTextForm(text, *value);
  }

  Value Copy() const { return value ? *value : Value::Text(std::string(literal)); }
};

// step: a literal or a name.
inline Operand ReadOperand(const FlatStep& step, const Variables& variables) {
  if (step.kind == FlatStep::Kind::Literal) return {nullptr, step.text, step.number};
  const Value* value = variables.Find(step.text, step.hint);
  return {value ? value : &kEmptyOperand};
}

}  // namespace corvane
