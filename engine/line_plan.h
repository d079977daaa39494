// What a line's own text decides, worked out once and kept for every later
// pass over the line: the comment cut, the block words, the statement and,
// inside it, the scans of its expressions, conditions and command calls.
// Plans hold views into the text they were made from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "engine/expression_scan.h"

namespace corvane {

// An expression without groups is its flat steps; one with groups (or too
// long for 16-bit positions) goes through Evaluate's rewriting each time.
struct ExpressionPlan {
  std::string_view text;
  bool flat = false;
  // One literal or one name: nothing in it can fail or show a box, so its
  // value can be read in place.
  bool single = false;
  // Two single operands with an arithmetic operator between them, as
  // i + "1": the operator works on their numbers alone.
  bool arithmetic = false;
  // Three or more operands, each two with an arithmetic operator between
  // them other than "\", as a * "15" + "7": the numbers alone carry it.
  bool calculation = false;
  FlatSteps steps;
  // A single literal as a command's argument: its text, made once.
  std::string literal;
};

enum class Comparison { Greater, Less, NotEqual, GreaterOrEqual, LessOrEqual, Equal, EqualIgnoringCase, Never };

// The ordering operators and "<>" on two numbers.
inline bool CompareNumbers(Comparison comparison, double a, double b) {
  switch (comparison) {
    case Comparison::Greater: return a > b;
    case Comparison::Less: return a < b;
    case Comparison::NotEqual: return a != b;
    case Comparison::GreaterOrEqual: return a >= b;
    case Comparison::LessOrEqual: return a <= b;
    default: return false;
  }
}

// How a condition is decided, worked out when it is planned. With one
// operand on each side, an ordering operator or "<>" compares the two
// numbers (the first five, in the order of Comparison), and "=" or "=="
// the two texts, "=" between a name and a literal after it the most often;
// anything else is evaluated.
enum class ConditionTest : unsigned char {
  Greater, Less, NotEqual, GreaterOrEqual, LessOrEqual, SameTexts, NameSameAsLiteral, TextsIgnoringCase, Evaluated
};
static_assert(static_cast<int>(ConditionTest::Greater) == static_cast<int>(Comparison::Greater) &&
              static_cast<int>(ConditionTest::LessOrEqual) == static_cast<int>(Comparison::LessOrEqual));

// The five comparisons of two numbers.
inline bool IsNumberComparison(ConditionTest test) { return test <= ConditionTest::LessOrEqual; }

struct ConditionPlan {
  ExpressionPlan left;
  std::string_view op;  // the operator as written, whether it compares or not
  Comparison comparison = Comparison::Never;
  ExpressionPlan right;
  ConditionTest test = ConditionTest::Evaluated;
};

struct CallPlan {
  CallPlan() = default;
  // A literal's element points into `arguments`, whose elements stay where
  // they are when the plan moves; a copy would point into the original.
  CallPlan(CallPlan&&) = default;
  CallPlan& operator=(CallPlan&&) = default;
  CallPlan(const CallPlan&) = delete;
  CallPlan& operator=(const CallPlan&) = delete;

  bool wellFormed = false;  // a "(" and a first ")" after it; else an invalid argument
  std::string_view name;    // as written, blanks around it removed
  // The row of the engine's table whose name equals the lower-cased command
  // name; null when none does.
  const Command* command = nullptr;
  std::vector<ExpressionPlan> arguments;
  // The argument list of this call's latest run, one element an argument:
  // where each argument's text stands, and the text forms made for the
  // arguments that are not a text already. A literal's element points at
  // its text from the start and keeps the conversions made of it; the
  // others are set at each run, which writes into the same strings and uses
  // their room again. Commands never call back into the engine, so no two
  // runs of a call overlap.
  mutable std::vector<Argument> argumentTexts;
  mutable std::vector<std::string> madeTexts;
  // Command assignment: an argument is a name alone, the name of the
  // variable assigned, so it may pass that variable's own text.
  bool mayPassTarget = false;
};

enum class StatementKind { None, If, Goto, Dim, While, CommandAssignment, Assignment, Call };

struct StatementPlan {
  StatementKind kind = StatementKind::None;
  // goto: the label; assignments: the variable; while: the trimmed condition.
  std::string_view target;
  mutable NameHint targetHint;  // assignments: the record of the variable's name
  std::vector<std::string_view> names;  // dim
  ConditionPlan condition;              // if, while
  ConditionPlan loopCondition;          // while: the trimmed condition that its "end" tests
  ExpressionPlan expression;            // assignment
  // An assignment whose flat expression joins operands to the variable
  // itself and reads it nowhere else, as "s = s & x & y".
  bool extendsTarget = false;
  CallPlan call;                        // command assignment, call statement
};

// The words that start a statement of their own when a blank follows them,
// in any letter case, and the statement each starts.
struct Keyword {
  std::string_view word;  // lower case
  StatementKind kind;
};
inline constexpr Keyword kKeywords[] = {
    {"if", StatementKind::If}, {"goto", StatementKind::Goto}, {"dim", StatementKind::Dim},
    {"while", StatementKind::While}};
// The words that make a block step when a line holds them alone.
inline constexpr std::string_view kEndWord = "end";
inline constexpr std::string_view kElseWord = "else";

// The statement that the word starts as a keyword; None for no keyword.
StatementKind KeywordKind(std::string_view word);

ExpressionPlan PlanExpression(std::string_view text);
ConditionPlan PlanCondition(std::string_view text);
// Command names are looked up in the table that the engine was given.
CallPlan PlanCall(std::string_view text, CommandTable commands);
StatementPlan PlanStatement(std::string_view text, CommandTable commands);

struct LinePlan {
  LinePlan(std::string_view line, CommandTable commands);

  std::string_view text;  // before the first "'"
  bool isEnd = false;
  bool isElse = false;
  StatementPlan statement;
};

}  // namespace corvane
