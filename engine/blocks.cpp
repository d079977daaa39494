#include <charconv>

#include "engine/cvns.h"
#include "engine/text_scan.h"

namespace corvane {

bool CVNS::BlockStep(Run& run, std::string_view line) {
  const bool isEnd = EqualsLowerCased(line, "end");
  if (run.bSkipToEnd) {
    if (isEnd) run.bSkipToEnd = false;
    return true;
  }
  const bool isElse = EqualsLowerCased(line, "else");
  if (run.bSkipToElse) {
    if (isEnd || isElse) run.bSkipToElse = false;
    return true;
  }
  if (isElse) {
    run.bSkipToEnd = true;
    return true;
  }
  if (!isEnd || run.colLoops.empty()) return false;
  // A loop end: the innermost loop's stored condition decides.
  std::string_view entry = run.colLoops.back();
  std::size_t colon = entry.find(':');
  if (TestCondition(entry.substr(colon + 1))) {
    int16_t next = 0;
    std::from_chars(entry.data(), entry.data() + colon, next);
    run.nLine = static_cast<int16_t>(next - 1);
  } else {
    run.colLoops.pop_back();
  }
  return true;
}

void CVNS::IfStatement(Run& run, std::string_view condition) {
  if (!TestCondition(condition)) run.bSkipToElse = true;
}

void CVNS::WhileStatement(Run& run, std::string_view condition) {
  if (!TestCondition(condition)) {
    run.bSkipToEnd = true;
    return;
  }
  std::string entry = std::to_string(static_cast<int16_t>(run.nLine + 1));
  entry += ':';
  entry += Trim(condition);
  run.colLoops.push_back(std::move(entry));
}

}  // namespace corvane
