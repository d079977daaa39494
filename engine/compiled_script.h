// A script compiled once for the line loop: its lines, each line's plan, and
// a flat array of operations, one a line, over resolved jumps. A skip or a
// goto passes over lines that do nothing, so where no listener can change
// those lines on the way, it lands at once where the line-by-line search
// would have ended.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/command.h"
#include "engine/line_plan.h"

namespace corvane {

enum class Operation : unsigned char {
  Nothing,  // an empty line, a comment, a line without a statement, "goto" and blanks
  End,
  Else,
  If,
  // An "if" whose test is known when it is planned, without a second
  // dispatch: the five comparisons of two numbers, in the order of
  // ConditionTest, and "=" between a name and a literal.
  IfGreater,
  IfLess,
  IfNotEqual,
  IfGreaterOrEqual,
  IfLessOrEqual,
  IfNameIsLiteral,
  Goto,
  Dim,
  While,
  // Assignments by the shape of their expression, each done the cheapest way
  // that gives the same value.
  // Two operands and an arithmetic operator: on their numbers, the common
  // three operators each on its own.
  AssignAdd,
  AssignSubtract,
  AssignMultiply,
  AssignArithmetic,  // "/", "\" and "^"
  // The same three with the assigned variable as the first operand, as
  // i = i + "1": changed where it stands when no other variable has its name.
  UpdateAdd,
  UpdateSubtract,
  UpdateMultiply,
  AssignLiteral,     // one literal: its text, with its number, into the variable's own
  AssignOperand,     // one name: its value
  AssignJoin,        // "s = s & ...": joined to the variable in place
  Assign,            // any other expression
  CommandAssignment,
  Call,
  Stop,  // after the last line
};

// Whether the operation is one of the "if"s, from If to IfNameIsLiteral.
inline bool IsIf(Operation operation) { return operation >= Operation::If && operation <= Operation::IfNameIsLiteral; }

// What a statement's plan does, "end" and "else" aside.
Operation OperationOf(const StatementPlan& statement);

struct CompiledLine {
  Operation operation = Operation::Nothing;
  // While: how its loop's "end" decides, by the test of the condition that
  // the "end" tests.
  ConditionTest loopTest = ConditionTest::Evaluated;
  // The lines that a jump of this line passes over: each counts towards the
  // window's turn, as a line-by-line skip would.
  int16_t passedOver = 0;
  // Where a jump of this line lands: If, the line after the first "else" or
  // "end" below it; Else and While, the line after the first "end" below
  // it; Goto, the line after the first line below it that is its label; the
  // Stop when there is none. Kept as the line before, which the loop's step
  // then leaves for the landing line.
  const CompiledLine* beforeLanding = nullptr;
  const LinePlan* plan = nullptr;  // null for Stop
  // Where the line loop's code for the operation starts; the loop writes
  // it into every line before it runs the first, and then jumps to it
  // without a table.
  mutable const void* code = nullptr;
  // What the line loop's commonest operations read and assign, held here
  // instead of looked up through the names' records on every pass: the
  // values that the operations on numbers compare or calculate with (and a
  // while's comparison of two numbers, for its loop's "end"), a variable's
  // in place or a literal's own, so that both are read alike; the name's
  // value that an "if" compares with a literal; and the variable assigned
  // by an operation on numbers or a literal's assignment (for an update,
  // the one of its name when no other has it), null when there is none. A
  // declaration of a name that a line holds sets them anew.
  const Value* left = nullptr;
  const Value* right = nullptr;
  VariableSlot* target = nullptr;
};

class CompiledScript {
 public:
  CompiledScript(std::string_view script, CommandTable commands);
  // The lines point into each other: the script stays where it was made.
  CompiledScript(const CompiledScript&) = delete;
  CompiledScript& operator=(const CompiledScript&) = delete;

  const std::vector<std::string_view>& lines() const { return lines_; }
  const std::vector<LinePlan>& plans() const { return plans_; }
  // One a line, and a Stop after the last.
  const std::vector<CompiledLine>& operations() const { return operations_; }
  // Gives the lines what they hold; the names of every plan hold their
  // records by then.
  void HoldOperands();
  // After a declaration of the names: what each line holds of them.
  void HoldAgain(const std::vector<std::string_view>& names);

 private:
  // The landing line of each line's jump, by index; a line without a jump
  // lands on the next.
  std::vector<int16_t> Landings() const;
  // The steps of a line's operands and the record of the name it assigns;
  // null where it holds none.
  struct HeldSteps {
    const FlatStep* left = nullptr;
    const FlatStep* right = nullptr;
    const NameHint* target = nullptr;
  };
  static HeldSteps HeldStepsOf(const CompiledLine& line);
  // Reads the records of the names anew; a literal's value is made once.
  void Hold(CompiledLine& line, const HeldSteps& held);
  void Hold(const Value*& operand, const FlatStep* step);

  std::vector<std::string_view> lines_;
  std::vector<LinePlan> plans_;
  std::vector<CompiledLine> operations_;
  std::deque<Value> literals_;  // stay where they were made: lines point at them
  // The lines that hold each name, as written.
  std::unordered_map<std::string_view, std::vector<CompiledLine*>> holders_;
};

}  // namespace corvane
