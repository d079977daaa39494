/*
 * Replays how the engine evaluates an expression, without values, and reports where that differs
 * from what the text suggests. ShapeOf takes the text apart into flat texts, replacing each group
 * by a literal as the evaluator does, and FlatRules walks the engine's own scan steps over each of
 * them. Since the rewritten texts no longer match the line, every character carries its original
 * column, and findings are placed through those columns. CheckExpression ties this together and
 * reports an unclosed group last.
 */
#include "tools/check/expression_rules.h"

#include <string>
#include <vector>

#include "core/locale.h"
#include "engine/expression_scan.h"
#include "engine/operators.h"
#include "tools/check/command_names.h"

namespace corvane::check {
namespace {

// A text as EvaluateFlat scans it, with the column in the line of each of
// its characters; what Evaluate puts in for a group takes the group's
// columns.
struct FlatText {
  std::string text;
  // Has exactly one entry for each character of text; code that changes one must change the other.
  std::vector<int> columns;
  bool group = false;  // the inside of a group, not the whole expression

  // A position past the end gives the column after the last one, which needs at least one column
  // to exist.
  int ColumnAt(std::size_t at) const { return at < columns.size() ? columns[at] : columns.back() + 1; }
  // Works by pointer difference, so part must be a view into this very text and not a copy.
  int ColumnOf(std::string_view part) const { return ColumnAt(static_cast<std::size_t>(part.data() - text.data())); }
};

// The flat texts that Evaluate hands to EvaluateFlat, innermost group first
// and the whole rewritten text last; each group's value is stood in for by
// the empty literal.
struct Shape {
  std::vector<FlatText> flats;
  // Zero means that there is none, as columns count from 1.
  int unclosedColumn = 0;   // a "(" that no ")" closes, which ends the program
  std::string unclosedWord;  // the word right before it
};

FlatText Slice(const FlatText& from, std::size_t at, std::size_t count) {
  FlatText slice;
  slice.text = from.text.substr(at, count);
  slice.columns.assign(from.columns.begin() + static_cast<std::ptrdiff_t>(at),
                       from.columns.begin() + static_cast<std::ptrdiff_t>(at + count));
  slice.group = true;
  return slice;
}

// As Evaluate rewrites the text, with the empty literal for the group's
// value; the literal's characters take the columns of the parentheses.
FlatText Rewritten(const FlatText& from, const Group& group) {
  // open and close count from 1, with 0 meaning none, hence the subtractions. With a & (b) at
  // column 1 they are 5 and 7: the four columns before the group stay, the opening part of the
  // literal takes column 5 and the closing part column 7.
  const int open = from.columns[group.open - 1];
  const int close = from.columns[group.close - 1];
  FlatText rewritten;
  // The value is left empty because it is unknown without running the script. With nothing between
  // the two literal parts, the columns inserted below match the new text in length.
  rewritten.text = RewriteGroup(from.text, group, "");
  rewritten.columns.assign(from.columns.begin(), from.columns.begin() + static_cast<std::ptrdiff_t>(group.open - 1));
  rewritten.columns.insert(rewritten.columns.end(), kGroupLiteralOpen.size(), open);
  rewritten.columns.insert(rewritten.columns.end(), kGroupLiteralClose.size(), close);
  rewritten.columns.insert(rewritten.columns.end(), from.columns.begin() + static_cast<std::ptrdiff_t>(group.close),
                           from.columns.end());
  return rewritten;
}

// The word that stands right before a position, blanks between not counted.
std::string WordBefore(std::string_view text, std::size_t at) {
  // Walks back over blanks, then over the word until a blank, a quote or an operator. In x & chr(
  // with the "(" at 7, the word runs from 4 to 7 and is chr.
  std::size_t end = at;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '"' && !IsOperator(text[start - 1])) --start;
  return std::string(text.substr(start, end - start));
}

Shape ShapeOf(std::string_view text, int column) {
  FlatText working;
  working.text = text;
  for (std::size_t i = 0; i < text.size(); ++i) working.columns.push_back(column + static_cast<int>(i));
  Shape shape;
  // Each pass puts a literal in place of one group. (a & (b)) & c yields b, then a & with an empty
  // literal, then an empty literal with & c.
  for (Group group = FindGroup(working.text); group.open != 0; group = FindGroup(working.text)) {
    // The groups found so far are kept and still get checked, but the text around the unclosed one
    // is not, since evaluation ends there.
    if (group.close == 0) {
      shape.unclosedColumn = working.columns[group.open - 1];
      shape.unclosedWord = WordBefore(working.text, group.open - 1);
      return shape;
    }
    // As open counts from 1, it is also the index of the first character inside the group.
    shape.flats.push_back(Slice(working, group.open, group.close - group.open - 1));
    working = Rewritten(working, group);
  }
  shape.flats.push_back(std::move(working));
  return shape;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string Character(char c) { return Quoted(std::string_view(&c, 1)); }

// The rules on one flat text, walking the steps of the engine's scan.
class FlatRules {
 public:
  FlatRules(const ScriptView& script, const ExpressionSite& site, const FlatText& flat, Findings& findings)
      : script_(script), site_(site), flat_(flat), findings_(findings) {}

  void Run() {
    const FlatSteps steps = ScanFlat(flat_.text);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const FlatStep& step = steps[i];
      switch (step.kind) {
        case FlatStep::Kind::Literal: Literal(step.text); break;
        // A name with a step after it was ended by an operator, which costs the character before
        // that operator; the last name was ended by the end of the text.
        case FlatStep::Kind::Name: Name(step.text, i + 1 < steps.size()); break;
        case FlatStep::Kind::Operator: Operator(step.op); break;
        case FlatStep::Kind::Unclosed:
          if (!site_.quotesTold) {
            Add(flat_.ColumnAt(flat_.text.rfind('"')),
                "double quote without partner: the text from this quote on is no literal, and the evaluator stops "
                "here with an \"Invalid argument\" box; close the quoted text");
          }
          // The evaluator stops at this quote, so tests on the end of the expression would
          // describe something that does not happen.
          return;
      }
    }
    // Comes before the test for a trailing operator: in a & b with a blank at the end, b is
    // dropped and the "&" is left waiting, and the lost name is the cause to tell.
    if (std::string_view dropped = DroppedFinalName(); !dropped.empty()) return FinalName(dropped);
    if (operatorPending_) {
      Add(operatorColumn_, "operator at the end: " + Character(lastOperator_) +
                               " has no operand after it and is dropped; complete the expression or remove it");
    }
  }

 private:
  void Add(int column, std::string text) { findings_.Add(site_.line.number, column, std::move(text)); }

  // Records that a value was read, for literals and names alike. The flags are tested before they
  // are reset, as they still describe what stood before this value.
  void Operand(int column) {
    if (operandBefore_ && !operatorPending_) {
      Add(column, "operator missing: this value replaces the one before it, as two values in a row do; join them "
                  "with \"&\" or another operator");
    }
    if (firstColumn_ == 0) firstColumn_ = column;
    // From here on the running value is a joined text, which is what makes a later arithmetic
    // operator suspicious.
    if (joinPending_ && operatorPending_) joined_ = true;
    joinPending_ = false;
    operandBefore_ = true;
    operatorPending_ = false;
  }

  void Literal(std::string_view text) {
    // text is the inside of the literal, so the opening quote is one before it. For "ab" at the
    // start the quote is at 0 and the cursor moves to 4, past both quotes.
    const std::size_t quote = static_cast<std::size_t>(text.data() - flat_.text.data()) - 1;
    Operand(flat_.ColumnAt(quote));
    cursor_ = quote + text.size() + 2;
  }

  void Operator(char op) {
    // The step carries only the character, so its place is searched from the cursor. That is why
    // each operand has to move the cursor past itself: an operator character inside a literal
    // would be found instead.
    const std::size_t at = flat_.text.find(op, cursor_);
    cursor_ = at + 1;
    if (operatorPending_) {
      Add(flat_.ColumnAt(at), "two operators in a row: " + Character(op) + " replaces the " +
                                  Character(lastOperator_) +
                                  " before it, and only the later one applies; leave one of them");
    }
    // Applies to a & b + c at the "+", but not to a + b & c, where nothing has been joined yet
    // when the "+" comes.
    if (op != '&' && joined_ && !operatorPending_) ArithmeticAfterJoin(at, op);
    joinPending_ = op == '&';
    operatorPending_ = true;
    lastOperator_ = op;
    operatorColumn_ = flat_.ColumnAt(at);
  }

  // Left to right, the join before the operator is done first, and the
  // operator works on the number of the joined text.
  void ArithmeticAfterJoin(std::size_t at, char op) {
    // Cleared so that further arithmetic in the same run is not told again until another "&" joins
    // something.
    joined_ = false;
    // Quotes the original line instead of the flat text, in which groups have become literals. In
    // x = a & b + c the first operand is at index 4, the "+" at 10 and the end at 13, which gives
    // (a & b) + c.
    const std::string_view line = site_.line.text;
    const std::size_t first = static_cast<std::size_t>(firstColumn_ - 1);
    const std::size_t opAt = static_cast<std::size_t>(flat_.ColumnAt(at) - 1);
    const std::size_t end = static_cast<std::size_t>(flat_.columns.back());
    // Keeps the unsigned differences below from wrapping and the cuts inside the line.
    if (opAt < first || end > line.size() || end < opAt) return;
    const std::string before(TrimEnd(line.substr(first, opAt - first)));
    const std::string after(TrimEnd(line.substr(opAt, end - opAt)));
    Add(flat_.ColumnAt(at), "arithmetic after a join: strictly left to right, this computes (" + before + ") " +
                                after + ", the number of the joined text; to join a result, put the arithmetic in "
                                "parentheses, as a & (b " + std::string(1, op) + " c)");
  }

  // atOperator: the name was read at an operator, not at the end of the text.
  void Name(std::string_view name, bool atOperator) {
    const std::size_t end = static_cast<std::size_t>(name.data() - flat_.text.data()) + name.size();
    cursor_ = end;
    // Handled before Operand, because JoinedName sets the operand flags itself.
    if (name.find('"') != std::string_view::npos) return JoinedName(name, false);
    Operand(flat_.ColumnOf(name));
    if (atOperator) {
      // The scan leaves out the one character before an operator. In a & b that is the blank and
      // the name is a; in ab& c it is the b, so only a is read.
      const char lost = flat_.text[end];
      const char op = flat_.text[end + 1];
      if (lost != ' ' && lost != '\t') return NoBlankBeforeOperator(name, lost, op);
      // Of two blanks the scan leaves out one, and the other stays at the end of the name.
      if (name.ends_with(' ')) {
        Add(flat_.ColumnOf(name), "two blanks before " + Character(op) + ": the name read here is " + Quoted(name) +
                                      ", blank and all, which no variable has; leave one blank before " +
                                      Character(op));
        return;
      }
    }
    if (!script_.DeclaredAnywhere(name)) Undeclared(name);
  }

  void NoBlankBeforeOperator(std::string_view name, char lost, char op) {
    const std::string meant = std::string(name) + lost;
    // A name of a single character directly before the operator is lost whole, as in a& b, so
    // there is no shorter name to quote.
    const std::string read = name.empty() ? "no name is read here, not " + Quoted(meant)
                                          : "the name read here is " + Quoted(name) + ", not " + Quoted(meant);
    Add(flat_.ColumnOf(name), "no blank before " + Character(op) + ": " + read +
                                  ", since the character right before an operator is never part of a name; put one "
                                  "blank before " + Character(op));
  }

  void Undeclared(std::string_view name) {
    const int column = flat_.ColumnOf(name);
    // The tests go from the most specific to the most general. A misplaced comparison such as x =
    // y also holds blanks, so it must be recognized before the test for a blank.
    if (LooksLikeNumber(name)) {
      Add(column, "number without quotes: " + std::string(name) +
                      " is a variable name here, which no \"dim\" declares, so it reads as Empty; write it as quoted "
                      "text, \"" + std::string(name) + "\"");
    } else if (name.find_first_of("=<>") != std::string_view::npos) {
      Add(column, "comparison character in a name: " + Quoted(name) +
                      " is read as one name, since \"=\", \"<\" and \">\" are name characters in an expression; a "
                      "condition holds one comparison, written without a blank inside it");
    } else if (name.find(' ') != std::string_view::npos) {
      Add(column, "operator missing: " + Quoted(name) +
                      " is read as one name, blanks and all, which no variable has; put an operator between the names");
    } else {
      Add(column, "name never declared: " + Quoted(name) +
                      " is read here, but no \"dim\" declares it, so it reads as Empty; declare it with dim, or check "
                      "its spelling");
    }
  }

  // A name that runs on across a quoted text or a group.
  void JoinedName(std::string_view name, bool dropped) {
    // Needs a quote in the name; what stands before it is the word the author wrote, such as chr
    // in front of a group.
    const std::string_view word = TrimEnd(name.substr(0, name.find('"')));
    const int column = flat_.ColumnOf(name);
    if (CommandNamed(locale::LowerCased(word))) {
      Add(column, "command in an expression: " + Quoted(word) +
                      " before a group is a name, not a call, and no command runs inside an expression; store its "
                      "result with a command assignment, VARIABLE == " + std::string(word) + "(...)");
      return;
    }
    // A dropped name was not read as a value, so it does not count as an operand.
    operandBefore_ = !dropped;
    operatorPending_ = false;
    Add(column, "operator missing after " + Quoted(word) +
                    ": a name directly before a quoted text or a group runs on across it as one name, which no "
                    "variable has; put an operator between them");
  }

  // A name that the scan began but never read: a name at the end is read
  // only when it runs to the last character, so only a text that ends in a
  // blank or a quote can drop one. The scan of the text with one more name
  // character shows where such a pending name began.
  std::string_view DroppedFinalName() const {
    if (flat_.text.empty() || (flat_.text.back() != ' ' && flat_.text.back() != '"')) return {};
    // The added character makes the scan read a pending name to the end. For a & b with a blank
    // behind it, the last step is then a name starting at 4, and b is returned.
    const std::string longer = flat_.text + '\x01';
    const FlatSteps steps = ScanFlat(longer);
    if (steps.empty() || steps.back().kind != FlatStep::Kind::Name) return {};
    const std::size_t start = static_cast<std::size_t>(steps.back().text.data() - longer.data());
    // The name consists of the added character alone, so nothing was pending.
    if (start == flat_.text.size()) return {};
    // Cut from flat_.text and not from longer, which is gone once this returns; callers also need
    // a view into flat_.text to find its column.
    return TrimEnd(std::string_view(flat_.text).substr(start));
  }

  void FinalName(std::string_view name) {
    if (name.find('"') != std::string_view::npos) return JoinedName(name, true);
    // The advice depends on what follows the blank: the end of a group, a comment that keeps the
    // blank in the text, or simply the end of the line.
    std::string fix = "remove the blank";
    if (flat_.group) fix += " before \")\"";
    else if (site_.endsAtComment) fix += " (a comment keeps the blank before it: put the comment on a line of its own)";
    Add(flat_.ColumnOf(name), "last name never read: a blank follows " + Quoted(name) +
                                  ", and a name at the end is read only when nothing follows it, so the expression "
                                  "ends before it; " + fix);
  }

  const ScriptView& script_;
  const ExpressionSite& site_;
  const FlatText& flat_;
  Findings& findings_;
  std::size_t cursor_ = 0;  // where the scan stands after the last step
  // Together with operatorPending_ this tells what may come next: a value with no operator pending
  // must not be followed by another value, nor a pending operator by another operator.
  bool operandBefore_ = false;
  bool operatorPending_ = false;
  char lastOperator_ = 0;
  int operatorColumn_ = 0;
  int firstColumn_ = 0;       // where the first operand stands
  bool joinPending_ = false;  // an "&" waits for its operand
  bool joined_ = false;       // an "&" has joined an operand
};

void UnclosedGroup(const ExpressionSite& site, const Shape& shape, Findings& findings) {
  const std::string lower = locale::LowerCased(shape.unclosedWord);
  std::string text;
  // In an argument the "(" is usually closed on the line, but the call's first ")" has already
  // ended the argument text. msgbox(chr(a)) leaves the argument chr(a, and since chr is a command
  // the advice is to store its result first.
  if (site.inArgument && CommandNamed(lower)) {
    text = "nested call: commands do not nest; the call's first \")\" ends its argument text inside " +
           Quoted(shape.unclosedWord + "(...") +
           ", and that \"(\" without \")\" ends the program with an invalid-argument error; store the inner result "
           "first, as t == " + lower + "(...), and pass t";
  } else if (site.inArgument) {
    text = "group in an argument: the call's first \")\" ends its argument text, so this \"(\" is never closed and "
           "the program ends with an invalid-argument error; work the value out on a line before the call";
  } else {
    text = "\"(\" without \")\": no \")\" closes this group, and the program ends with an invalid-argument error; "
           "close the group";
  }
  findings.Add(site.line.number, shape.unclosedColumn, std::move(text));
}

}  // namespace

// Accepts digits with at most one point: 5, 5. and .5 pass, while a lone point, 1.2.3 and -5 do
// not. An empty part passes the digit test, so the lone point needs its own check.
bool LooksLikeNumber(std::string_view name) {
  const std::size_t point = name.find('.');
  const std::string_view digits = "0123456789";
  if (point == std::string_view::npos) return !name.empty() && name.find_first_not_of(digits) == std::string_view::npos;
  const std::string_view whole = name.substr(0, point);
  const std::string_view fraction = name.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  return whole.find_first_not_of(digits) == std::string_view::npos &&
         fraction.find_first_not_of(digits) == std::string_view::npos;
}

void CheckExpression(const ScriptView& script, const ExpressionSite& site, Findings& findings) {
  // Nothing to evaluate, and no column to place a finding at.
  if (site.text.empty()) return;
  const Shape shape = ShapeOf(site.text, site.line.ColumnOf(site.text));
  // Follows the order of evaluation, inner groups first. The shape has to stay alive throughout,
  // as each FlatRules refers to its flat text.
  for (const FlatText& flat : shape.flats) FlatRules(script, site, flat, findings).Run();
  if (shape.unclosedColumn != 0) UnclosedGroup(site, shape, findings);
}

}  // namespace corvane::check
