// A script's lines: split at every CR LF, so that a lone CR or LF stays
// inside its line. Shared by the line loop and the tools that read scripts
// as it does.
#pragma once

#include <string_view>
#include <vector>

namespace corvane {

// The text after the last CR LF is the last line, even when it is empty; an
// empty script has no lines at all.
inline std::vector<std::string_view> SplitLines(std::string_view script) {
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

}  // namespace corvane
