#include <cstdint>

#include "engine/cvns.h"
#include "engine/error.h"
#include "engine/operators.h"

namespace corvane {
namespace {

constexpr std::size_t kMaxWorkingText = INT16_MAX;  // positions are 16-bit

struct Group {
  std::size_t open = 0;   // one-based; 0 when there is none
  std::size_t close = 0;  // one-based; 0 when there is none
};

// The innermost group: the first ")" outside quoted text, and the last "("
// before it. A double quote without partner ends the scan.
Group FindGroup(std::string_view text) {
  Group group;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (c == '(') {
      group.open = i + 1;
    } else if (c == ')') {
      group.close = i + 1;
      break;
    }
  }
  return group;
}

// The state of one flat scan: the accumulator and the operator waiting for
// its right operand.
struct FlatScan {
  Value accumulator;
  char pendingOperator = 0;

  void Apply(const Value& operand) {
    if (pendingOperator == 0) {
      accumulator = operand;
    } else if (pendingOperator == '&') {
      accumulator = Concatenate(std::move(accumulator), operand);
    } else {
      accumulator = ApplyOperator(pendingOperator, accumulator, operand);
    }
    pendingOperator = 0;
  }
};

}  // namespace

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

Value CVNS::EvaluateFlat(std::string_view text) {
  static const Value kEmpty;
  FlatScan scan;
  std::size_t nameStart = 0;  // one-based; 0 while no name is pending
  auto applyName = [&](std::string_view name) {
    const Value* value = variables_.Find(name);
    scan.Apply(value ? *value : kEmpty);
  };
  const std::size_t last = text.size();
  try {
    for (std::size_t position = 1; position <= last; ++position) {
      char c = text[position - 1];
      if (c == '"') {
        std::size_t closing = text.find('"', position);
        if (closing == std::string_view::npos) throw Error(ErrorKind::InvalidArgument);
        scan.Apply(Value::Text(std::string(text.substr(position, closing - position))));
        position = closing + 1;
      } else if (c == ' ') {
        continue;
      } else if (IsOperator(c)) {
        // The name ends two characters before the operator.
        if (nameStart != 0) applyName(text.substr(nameStart - 1, position - nameStart - 1));
        nameStart = 0;
        scan.pendingOperator = c;
      } else {
        if (nameStart == 0) nameStart = position;
        if (position == last) applyName(text.substr(nameStart - 1));
      }
    }
  } catch (const Error& error) {
    platform_.dialogs.MessageBox(error.what(), kWarningStyle, "Error");
  }
  return std::move(scan.accumulator);
}

}  // namespace corvane
