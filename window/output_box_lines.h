// A text box of a window system lays out each line whole, in a time that
// grows faster than the line: one line of a few megabytes keeps the window
// from answering for minutes. So the output box breaks a line of its own
// where one grows past what its window system lays out in time: after the
// longest line, and inside a run without a blank after the longest run (no
// word of a text is that long). A shorter line, and every ordinary
// paragraph, is as the script wrote it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

struct BoxLineLimits {
  std::size_t longestLine;
  std::size_t longestRun;
};

class OutputBoxLines {
 public:
  // `lineBreak`: how the window system's box writes a line break.
  OutputBoxLines(BoxLineLimits limits, std::string_view lineBreak) : limits_(limits), lineBreak_(lineBreak) {}

  // The text as the box takes it: every line break of the script's (CR LF,
  // and a lone CR or LF, which would break a line on one system and not on
  // another) as the box's line break, and one more wherever a line or a run
  // without a blank grows past its limit. Writes go in one after the other,
  // so a line and a run go on from where the last write left them.
  std::string BreakLongLines(std::string_view text);

 private:
  BoxLineLimits limits_;
  std::string lineBreak_;
  std::size_t column_ = 0;
  std::size_t run_ = 0;
};

}  // namespace corvane
