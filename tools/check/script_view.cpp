/*
 * Cuts a packed script to the runner's window, splits it into lines and plans each one for the
 * rules. The lines are views into the window string that the ScriptView owns, so they last no
 * longer than it does. Declarations are gathered in line order after the planning, which makes the
 * first match of a lookup the earliest line.
 */
#include "tools/check/script_view.h"

#include <algorithm>
#include <functional>

#include "commands/command_table.h"
#include "core/locale.h"
#include "core/text_scan.h"
#include "engine/script_lines.h"
#include "startup/mod_main.h"

namespace corvane::check {
namespace {

using modMain::kScriptWindow;

BlockWord MeantBlockWord(std::string_view cut) {
  std::string_view text = TrimSpace(cut);
  if (locale::EqualIgnoringCase(text, kEndWord)) return BlockWord::End;
  if (locale::EqualIgnoringCase(text, kElseWord)) return BlockWord::Else;
  // A keyword counts with a blank or tab after it, even at the end.
  const std::string_view start = cut.substr(std::min(cut.find_first_not_of(" \t"), cut.size()));
  const std::string_view word = start.substr(0, start.find_first_of(" \t"));
  // Without a blank behind it the word is no keyword: "if" stops here, "if " goes on. A blank line
  // stops here too, with an empty word.
  if (word.size() == start.size()) return BlockWord::None;
  switch (KeywordKind(word)) {
    case StatementKind::If: return BlockWord::If;
    case StatementKind::While: return BlockWord::While;
    default: return BlockWord::None;
  }
}

}  // namespace

std::string_view TrimSpace(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsKeyword(std::string_view word) { return KeywordKind(word) != StatementKind::None; }

// meant is read from plan.text, so plan has to stay declared before it: members are initialised in
// declaration order.
ScriptLine::ScriptLine(int number, std::string_view text, bool padded)
    : number(number),
      text(text),
      padded(padded),
      plan(text, commands::Table()),
      meant(MeantBlockWord(plan.text)) {}

int ScriptLine::ColumnOf(std::string_view part) const {
  // std::less orders pointers into unrelated strings too, where a plain < gives no dependable
  // answer.
  const std::less<const char*> before;
  if (before(part.data(), text.data()) || before(text.data() + text.size(), part.data())) return 1;
  return static_cast<int>(part.data() - text.data()) + 1;
}

ScriptView::ScriptView(std::string_view packed)
    : window_(modMain::ScriptWindow(packed)), packedSize_(packed.size()) {
  // A 300-byte script in a window of 1000 leaves 700 to strip; for a script longer than the
  // window, min makes this 0 instead of letting it wrap.
  const std::size_t padding = kScriptWindow - std::min(packed.size(), kScriptWindow);
  const std::vector<std::string_view> lines = SplitLines(window_);
  lines_.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    std::string_view text = lines[i];
    // The fill holds no line break, so all of it sits at the end of the last line.
    if (last) text.remove_suffix(padding);
    lines_.emplace_back(static_cast<int>(i) + 1, text, last && padding > 0);
  }
  for (const ScriptLine& line : lines_) {
    if (line.plan.statement.kind != StatementKind::Dim) continue;
    for (std::string_view name : line.plan.statement.names) declarations_.push_back({name, line.number});
  }
}

bool ScriptView::DeclaredAnywhere(std::string_view name) const { return FirstDeclaration(name) != 0; }

int ScriptView::FirstDeclaration(std::string_view name) const {
  for (const Declaration& declaration : declarations_) {
    if (declaration.name == name) return declaration.line;
  }
  return 0;
}

}  // namespace corvane::check
