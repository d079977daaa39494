// Qt lays out each line of a text box whole, and in a time that grows with
// the square of the longest run without a blank: one line of a few
// megabytes keeps the window from answering for minutes. So the output box
// breaks a line of its own after 65,536 characters, and inside a run of
// 4,096 characters without a blank (no word of a text is that long); a
// shorter line, and every ordinary paragraph, is as the script wrote it.
#pragma once

#include <cstddef>
#include <string>

namespace corvane {

class BoxLines {
 public:
  static constexpr std::size_t kLongestLine = 65536;
  static constexpr std::size_t kLongestRun = 4096;

  // The text as the box takes it: CR LF is the box's line break (Qt breaks
  // at a lone LF and CR too), and the box's own breaks are LF. `column`: the
  // characters before the caret in its line. Writes go in at the end, where
  // the last one left the caret, so the run without a blank goes on from it.
  std::string Take(const std::string& text, std::size_t column);

 private:
  std::size_t run_ = 0;
};

}  // namespace corvane
