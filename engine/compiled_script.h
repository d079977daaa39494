// A script compiled once for the line loop: its lines, each line's plan, and
// a flat array of operations, one a line, over resolved jumps. A skip or a
// goto passes over lines that do nothing, so where no listener can change
// those lines on the way, it lands at once where the line-by-line search
// would have ended.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "engine/line_plan.h"

namespace corvane {

enum class Operation : unsigned char {
  Nothing,  // an empty line, a comment, a line without a statement, "goto" and blanks
  End,
  Else,
  If,
  Goto,
  Dim,
  While,
  // Assignments by the shape of their expression, each done the cheapest way
  // that gives the same value.
  AssignArithmetic,  // two operands and an arithmetic operator: on their numbers
  AssignOperand,     // one literal or one name: its value
  AssignJoin,        // "s = s & ...": joined to the variable in place
  Assign,            // any other expression
  CommandAssignment,
  Call,
};

// What a statement's plan does, "end" and "else" aside.
Operation OperationOf(const StatementPlan& statement);

struct CompiledLine {
  Operation operation = Operation::Nothing;
  // If: the line after the first "else" or "end" below it; Else and While:
  // the line after the first "end" below it; Goto: the line after the first
  // line below it that is its label. The line after the last when there is
  // none.
  int16_t landing = 0;
  const LinePlan* plan = nullptr;
};

class CompiledScript {
 public:
  CompiledScript(std::string_view script, CommandTable commands);
  CompiledScript(const CompiledScript&) = delete;
  CompiledScript& operator=(const CompiledScript&) = delete;

  const std::vector<std::string_view>& lines() const { return lines_; }
  const std::vector<LinePlan>& plans() const { return plans_; }
  const std::vector<CompiledLine>& operations() const { return operations_; }

 private:
  std::vector<std::string_view> lines_;
  std::vector<LinePlan> plans_;
  std::vector<CompiledLine> operations_;
};

}  // namespace corvane
