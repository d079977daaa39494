#include "engine/cvns.h"

#include "engine/text_scan.h"

namespace corvane {
namespace {

std::vector<std::string_view> SplitLines(std::string_view script) {
  std::vector<std::string_view> lines;
  if (script.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t at = script.find("\r\n"); at != std::string_view::npos; at = script.find("\r\n", start)) {
    lines.push_back(script.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(script.substr(start));
  return lines;
}

}  // namespace

void CVNS::Execute() {
  Run run;
  run.lines = SplitLines(script_);
  const int lastIndex = static_cast<int>(run.lines.size()) - 1;
  for (int index = 0; index <= lastIndex; ++index) {
    const auto current = static_cast<int16_t>(index);
    run.nLine = current;
    RunLine(run, run.lines[static_cast<std::size_t>(index)]);
    // A loop end or a listener may have moved the index; an index below the
    // first line starts over at the first line.
    if (run.nLine != current) index = run.nLine < -1 ? -1 : run.nLine;
  }
  variables_.Clear();
}

void CVNS::RunLine(Run& run, std::string_view line) {
  if (line.empty()) return;
  std::string edited;
  std::string_view text = line;
  if (LineChange) {
    edited.assign(line);
    LineChange(edited, run.nLine);
    text = edited;
  }
  if (std::size_t comment = text.find('\''); comment != std::string_view::npos) {
    text = text.substr(0, comment);
    if (text.empty()) return;
  }
  if (!run.sGotoLabel.empty()) {
    if (text == run.sGotoLabel) run.sGotoLabel.clear();
    return;
  }
  if (BlockStep(run, text)) return;
  if (std::size_t blank = text.find(' '); blank != std::string_view::npos) {
    std::string_view keyword = text.substr(0, blank);
    std::string_view rest = text.substr(blank + 1);
    if (EqualsLowerCased(keyword, "if")) return IfStatement(run, rest);
    if (EqualsLowerCased(keyword, "goto")) {
      run.sGotoLabel = Trim(rest);
      return;
    }
    if (EqualsLowerCased(keyword, "dim")) return DimStatement(Trim(rest));
    if (EqualsLowerCased(keyword, "while")) return WhileStatement(run, rest);
  }
  StatementScan(text);
}

void CVNS::DimStatement(std::string_view names) {
  if (names.empty()) return;
  for (;;) {
    std::size_t comma = names.find(',');
    variables_.Declare(Trim(names.substr(0, comma)));
    if (comma == std::string_view::npos) return;
    names.remove_prefix(comma + 1);
  }
}

void CVNS::StatementScan(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=') {
      if (i + 1 < text.size() && text[i + 1] == '=') return CommandAssignment(text, i);
      return AssignmentStatement(text, i);
    }
    if (text[i] == '(') {
      CallCommand(text);
      return;
    }
  }
}

void CVNS::AssignmentStatement(std::string_view text, std::size_t equalsAt) {
  Value value = Evaluate(text.substr(equalsAt + 1));
  SetVariable(Trim(text.substr(0, equalsAt)), std::move(value));
}

void CVNS::CommandAssignment(std::string_view text, std::size_t equalsAt) {
  Value result = CallCommand(text.substr(equalsAt + 2));
  SetVariable(Trim(text.substr(0, equalsAt)), std::move(result));
}

}  // namespace corvane
