#include "tools/check/window_rules.h"

#include <string>
#include <string_view>
#include <vector>

#include "commands/command_table.h"

namespace corvane::check {
namespace {

// The row of the command that a line calls, as the runner dispatches it;
// null for none.
const Command* CommandOf(const ScriptLine& line) {
  const StatementPlan& statement = line.plan.statement;
  if (statement.kind != StatementKind::Call && statement.kind != StatementKind::CommandAssignment) return nullptr;
  return statement.call.command;
}

CommandEffect EffectOf(const ScriptLine& line) {
  const Command* command = CommandOf(line);
  return command ? command->effect : CommandEffect::Other;
}

// The calls of every command with the effect, as "a() or b()".
std::string CallsOf(CommandEffect effect) {
  std::string calls;
  for (const Command& command : commands::Table()) {
    if (command.effect != effect) continue;
    calls += (calls.empty() ? "" : " or ") + std::string(command.name) + "()";
  }
  return calls;
}

// The call of the first command with the effect.
std::string CallOf(CommandEffect effect) {
  for (const Command& command : commands::Table()) {
    if (command.effect == effect) return std::string(command.name) + "()";
  }
  return {};
}

std::string NameOf(CommandEffect effect) {
  for (const Command& command : commands::Table()) {
    if (command.effect == effect) return Quoted(command.name);
  }
  return {};
}

std::string LineNumbered(int number) { return "line " + std::to_string(number); }

// What the lines before the one at hand may have done to the window. Lines
// run in the order they stand until the first loop: a "goto" only searches
// forward, and an "if" or a "goto" only passes over lines.
class WindowOrder {
 public:
  WindowOrder(const ScriptView& script, Findings& findings) : script_(script), findings_(findings) {}

  void Run() {
    for (const ScriptLine& line : script_.lines()) {
      if (line.plan.statement.kind == StatementKind::While) return;
      Check(line);
      Follow(line);
    }
  }

 private:
  void Add(const ScriptLine& line, std::string text) {
    findings_.Add(line.number, line.ColumnOf(line.plan.statement.call.name), std::move(text));
  }

  void Check(const ScriptLine& line) {
    const Command* command = CommandOf(line);
    if (!command) return;
    const std::string call = std::string(command->name) + "()";
    switch (command->effect) {
      case CommandEffect::Draws:
      case CommandEffect::Clears: Drawing(line, *command, call); break;
      case CommandEffect::Shows:
        if (wipe_.drawnOn != 0) {
          Add(line, "drawing wiped: what " + LineNumbered(wipe_.drawnOn) + " drew before the hide on " +
                        LineNumbered(wipe_.hiddenOn) + " is gone when this " + call +
                        " shows the window again, as the window keeps no drawing; draw after this line, or leave "
                        "the window shown");
        }
        break;
      case CommandEffect::WritesBox:
        if (!boxMayExist_) {
          Add(line, "output box used before it is made: no " + NameOf(CommandEffect::MakesBox) +
                        " can have run before this line, so the program ends here with an element-does-not-exist "
                        "error; create the box first");
        }
        break;
      case CommandEffect::MakesBox: MakingTheBox(line); break;
      default: break;
    }
  }

  void Drawing(const ScriptLine& line, const Command& command, const std::string& call) {
    if (!mayBeShown_) {
      Add(line, "drawing before the window is shown: no " + CallsOf(CommandEffect::Shows) +
                    " can have run before this line, and a hidden window keeps nothing drawn, so this " + call +
                    " is never seen; call " + CallOf(CommandEffect::Shows) + " first");
    } else if (hiddenOn_ != 0 && command.effect == CommandEffect::Draws) {
      Add(line, "drawing while the window is hidden: the hide on " + LineNumbered(hiddenOn_) +
                    " holds whenever this line runs, and a hidden window keeps nothing drawn, so this " + call +
                    " is never seen; draw after " + CallsOf(CommandEffect::Shows));
    }
  }

  void MakingTheBox(const ScriptLine& line) {
    if (boxMadeOn_ != 0) {
      Add(line, "second output box: " + LineNumbered(boxMadeOn_) +
                    " has made the box whenever this line runs, and there is only one, so the program ends here "
                    "with an already-loaded error; create it once");
    } else if (shownOn_ != 0 && !HiddenAfter(line)) {
      Add(line, "output box made on a shown window: " + LineNumbered(shownOn_) +
                    " has shown the window whenever this line runs, and a box made then keeps its small first size; "
                    "make the box before " + CallOf(CommandEffect::Shows) + ", or call " +
                    CallOf(CommandEffect::Hides) + " and " + CallOf(CommandEffect::Shows) +
                    " after it, which stretch it to the window and wipe the drawing");
    }
  }

  // What the line leaves behind for the lines after it.
  void Follow(const ScriptLine& line) {
    switch (EffectOf(line)) {
      case CommandEffect::Shows:
        mayBeShown_ = true;
        hiddenOn_ = 0;
        wipe_ = {};
        if (Certain()) shownOn_ = line.number;
        break;
      case CommandEffect::Hides:
        if (drawnOn_ != 0) wipe_ = {drawnOn_, line.number};
        drawnOn_ = 0;
        shownOn_ = 0;
        if (Certain() && mayBeShown_) hiddenOn_ = line.number;
        break;
      case CommandEffect::Draws:
        if (mayBeShown_ && hiddenOn_ == 0 && drawnOn_ == 0) drawnOn_ = line.number;
        break;
      case CommandEffect::Clears: drawnOn_ = 0; break;
      case CommandEffect::MakesBox:
        boxMayExist_ = true;
        if (Certain()) boxMadeOn_ = line.number;
        break;
      default: break;
    }
    const StatementKind kind = line.plan.statement.kind;
    if (kind == StatementKind::If || line.plan.isElse) inBlock_ = true;
    if (line.plan.isEnd) inBlock_ = false;
    if (kind == StatementKind::Goto) afterGoto_ = true;
  }

  // Whether every run reaches the line: no block that a false condition
  // passes over holds it, and no goto can jump past it.
  bool Certain() const { return !inBlock_ && !afterGoto_; }

  // Whether any line after this one hides the window, which stretches the
  // box when the window is shown again, by the script or at its end.
  bool HiddenAfter(const ScriptLine& line) const {
    const std::vector<ScriptLine>& lines = script_.lines();
    for (auto it = lines.begin() + line.number; it != lines.end(); ++it) {
      if (EffectOf(*it) == CommandEffect::Hides) return true;
    }
    return false;
  }

  // A drawing that a hide has wiped, until the window is shown again.
  struct Wipe {
    int drawnOn = 0;
    int hiddenOn = 0;
  };

  const ScriptView& script_;
  Findings& findings_;
  bool mayBeShown_ = false;
  int shownOn_ = 0;   // the line that surely showed the window, with no hide since; 0 for none
  int hiddenOn_ = 0;  // the line that surely hid the shown window, with no show since; 0 for none
  int drawnOn_ = 0;   // the first line that drew on the shown window since it was last cleared or hidden
  Wipe wipe_;
  bool boxMayExist_ = false;
  int boxMadeOn_ = 0;  // the line that surely made the output box; 0 for none
  bool inBlock_ = false;
  bool afterGoto_ = false;
};

// The names that a loop's condition reads; false when a group hides them.
bool ConditionNames(const ConditionPlan& condition, std::vector<std::string_view>& names) {
  for (const ExpressionPlan* side : {&condition.left, &condition.right}) {
    if (!side->text.empty() && !side->flat) return false;
    for (const FlatStep& step : side->steps) {
      if (step.kind == FlatStep::Kind::Name) names.push_back(step.text);
    }
  }
  return true;
}

// Whether a line of a loop's body can end the loop or be seen: it jumps,
// shows the window or a dialog, or changes a name that the condition reads.
bool WayOut(const ScriptLine& line, const std::vector<std::string_view>& names) {
  const StatementPlan& statement = line.plan.statement;
  auto read = [&](std::string_view name) {
    for (std::string_view each : names) {
      if (each == name) return true;
    }
    return false;
  };
  switch (statement.kind) {
    // The "end" of an "if" inside the loop ends the loop's pass, which the
    // rules of blocks tell; the loop is not judged here.
    case StatementKind::If:
    case StatementKind::Goto: return true;
    case StatementKind::Dim:
      for (std::string_view name : statement.names) {
        if (read(name)) return true;
      }
      return false;
    case StatementKind::Assignment: return read(statement.target);
    case StatementKind::CommandAssignment:
      if (read(statement.target)) return true;
      [[fallthrough]];
    case StatementKind::Call: {
      const Command* command = statement.call.command;
      return command && (command->effect == CommandEffect::Shows || command->result == CommandResult::Answer);
    }
    default: return false;
  }
}

// A loop that runs before the window can have been shown and that nothing
// inside ends: the program runs on with no window and no way to stop it.
void UnseenLoops(const ScriptView& script, Findings& findings) {
  const std::vector<ScriptLine>& lines = script.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ScriptLine& loop = lines[i];
    if (EffectOf(loop) == CommandEffect::Shows) return;
    if (loop.plan.statement.kind != StatementKind::While) continue;
    const ConditionPlan& condition = loop.plan.statement.loopCondition;
    std::vector<std::string_view> names;
    if (condition.comparison == Comparison::Never || !ConditionNames(condition, names)) continue;
    std::size_t end = i + 1;
    bool wayOut = false;
    for (; end < lines.size() && !lines[end].plan.isEnd; ++end) wayOut = wayOut || WayOut(lines[end], names);
    if (end == lines.size() || wayOut) continue;
    findings.Add(loop.number, 1,
                 "loop without a way out on a hidden window: no " + CallsOf(CommandEffect::Shows) +
                     " can have run before it, and no line inside it changes what its condition reads, jumps out "
                     "or shows anything, so the program runs on unseen and can only be killed; call " +
                     CallOf(CommandEffect::Shows) + " before the loop, and change the condition inside it");
  }
}

}  // namespace

void CheckWindowOrder(const ScriptView& script, Findings& findings) {
  WindowOrder(script, findings).Run();
  UnseenLoops(script, findings);
}

}  // namespace corvane::check
