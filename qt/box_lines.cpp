/*
 * Copies text while counting the characters of the current line and of the current run, and puts
 * an LF before the character that would pass either limit.
 */
#include "qt/box_lines.h"

#include <algorithm>

namespace corvane {

std::string BoxLines::Take(const std::string& text, std::size_t column) {
  std::string taken;
  taken.reserve(text.size() + text.size() / kLongestRun + 1);
  // A run cannot be longer than its line, so column 0 drops whatever run_ carried over.
  std::size_t run = std::min(run_, column);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      column = 0;
      run = 0;
    } else {
      if (column == kLongestLine || (c != ' ' && run == kLongestRun)) {
        taken.push_back('\n');
        column = 0;
        run = 0;
      }
      ++column;
      run = c == ' ' ? 0 : run + 1;
    }
    taken.push_back(c);
  }
  run_ = run;
  return taken;
}

}  // namespace corvane
