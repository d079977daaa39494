#include "tools/check/window_rules.h"

#include <string>
#include <string_view>

namespace corvane::check {
namespace {

// The command that a line calls, as the runner dispatches it; empty for none.
std::string_view CommandOf(const ScriptLine& line) {
  const StatementPlan& statement = line.plan.statement;
  if (statement.kind != StatementKind::Call && statement.kind != StatementKind::CommandAssignment) return {};
  return statement.call.command ? statement.call.command->name : std::string_view();
}

bool Shows(std::string_view command) { return command == "show" || command == "view"; }
bool Draws(std::string_view command) { return command == "line" || command == "point" || command == "cls"; }

// What the lines before the one at hand may have done to the window. Lines
// run in the order they stand until the first loop: a "goto" only searches
// forward, and an "if" or a "goto" only passes over lines.
class WindowOrder {
 public:
  WindowOrder(const ScriptView& script, Findings& findings) : script_(script), findings_(findings) {}

  void Run() {
    for (const ScriptLine& line : script_.lines()) {
      if (line.plan.statement.kind == StatementKind::While) return;
      Line(line);
      Follow(line);
    }
  }

 private:
  void Line(const ScriptLine& line) {
    const std::string_view command = CommandOf(line);
    if (command.empty()) return;
    const std::string name(command);
    const int column = line.ColumnOf(line.plan.statement.call.name);
    if (Draws(command) && !mayBeShown_) {
      findings_.Add(line.number, column,
                    "drawing before the window is shown: no show() or view() can have run before this line, and a "
                    "hidden window keeps nothing drawn, so this " + name + "() is never seen; call show() first");
    } else if (command == "seltext" && !boxMayExist_) {
      findings_.Add(line.number, column,
                    "output box used before it is made: no \"create textbox\" can have run before this line, so the "
                    "program ends here with an element-does-not-exist error; create the box first");
    } else if (command == "create textbox" && boxMadeOn_ != 0) {
      findings_.Add(line.number, column,
                    "second output box: line " + std::to_string(boxMadeOn_) + " has made the box whenever this line "
                    "runs, and there is only one, so the program ends here with an already-loaded error; create "
                    "it once");
    }
  }

  // What the line leaves behind for the lines after it.
  void Follow(const ScriptLine& line) {
    const std::string_view command = CommandOf(line);
    if (Shows(command)) mayBeShown_ = true;
    if (command == "create textbox") {
      boxMayExist_ = true;
      if (Certain()) boxMadeOn_ = line.number;
    }
    const StatementKind kind = line.plan.statement.kind;
    if (kind == StatementKind::If || line.plan.isElse) inBlock_ = true;
    if (line.plan.isEnd) inBlock_ = false;
    if (kind == StatementKind::Goto) afterGoto_ = true;
  }

  // Whether every run reaches the line: no block that a false condition
  // passes over holds it, and no goto can jump past it.
  bool Certain() const { return !inBlock_ && !afterGoto_; }

  const ScriptView& script_;
  Findings& findings_;
  bool mayBeShown_ = false;
  bool boxMayExist_ = false;
  int boxMadeOn_ = 0;  // the line that surely made the output box; 0 for none
  bool inBlock_ = false;
  bool afterGoto_ = false;
};

}  // namespace

void CheckWindowOrder(const ScriptView& script, Findings& findings) { WindowOrder(script, findings).Run(); }

}  // namespace corvane::check
