/*
 * Copies a text byte by byte, writing control bytes as visible escapes.
 */
#include "core/escaped_text.h"

#include <cstdio>

namespace corvane {

std::string EscapedControls(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\t': shown += "\\t"; continue;
      case '\r': shown += "\\r"; continue;
      case '\n': shown += "\\n"; continue;
      case '\0': {
        // Three NULs give \0{3}, a single one \0. The index is left on the run's last byte, as the
        // loop's increment steps past it.
        std::size_t run = text.find_first_not_of('\0', i);
        if (run == std::string_view::npos) run = text.size();
        shown += "\\0";
        if (run - i > 1) shown.append("{").append(std::to_string(run - i)).append("}");
        i = run - 1;
        continue;
      }
      default: break;
    }
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace corvane
