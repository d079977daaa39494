// Small scanning helpers shared by the engine and the tools that read
// scripts. A blank is the space character alone; tabs and other characters
// are never trimmed.
#pragma once

#include <string_view>

namespace corvane {

inline std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The characters that split a condition and make up its operator.
inline bool IsComparison(char c) { return c == '>' || c == '<' || c == '='; }

}  // namespace corvane
