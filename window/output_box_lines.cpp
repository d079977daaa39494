/*
 * Rewrites line breaks and adds its own in one pass over the text.
 */
#include "window/output_box_lines.h"

namespace corvane {

std::string OutputBoxLines::BreakLongLines(std::string_view text) {
  std::string broken;
  // longestRun divides here, so it must not be zero.
  broken.reserve(text.size() + (text.size() / limits_.longestRun + 1) * lineBreak_.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      broken += lineBreak_;
      column_ = 0;
      run_ = 0;
      continue;
    }
    // Tested before the character goes in: with a longestRun of 3, "abcd" becomes "abc", a break
    // and "d".
    if (column_ == limits_.longestLine || (c != ' ' && run_ == limits_.longestRun)) {
      broken += lineBreak_;
      column_ = 0;
      run_ = 0;
    }
    ++column_;
    run_ = c == ' ' ? 0 : run_ + 1;
    broken.push_back(c);
  }
  return broken;
}

}  // namespace corvane
