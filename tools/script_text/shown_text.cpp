#include "tools/script_text/shown_text.h"

#include <cstdio>

#include "core/locale.h"
#include "tools/script_text/script_text.h"

namespace corvane {

std::string Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\t': shown += "\\t"; continue;
      case '\r': shown += "\\r"; continue;
      case '\n': shown += "\\n"; continue;
      case '\0': {
        std::size_t run = text.find_first_not_of('\0', i);
        if (run == std::string_view::npos) run = text.size();
        shown += "\\0";
        if (run - i > 1) shown.append("{").append(std::to_string(run - i)).append("}");
        i = run - 1;
        continue;
      }
      default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      shown += escape;
    } else {
      shown += script_text::FromCodePage(text.substr(i, 1));
    }
  }
  return shown;
}

std::string Quoted(std::string_view text) { return std::string("\"").append(Shown(text)).append("\""); }

std::string Literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\': literal += "\\\\"; continue;
      case '"': literal += "\\\""; continue;
      case '\r': literal += "\\r"; continue;
      case '\n': literal += "\\n"; continue;
      case '\t': literal += "\\t"; continue;
      default: break;
    }
    // The five bytes that the code page leaves undefined are control
    // characters too.
    const char32_t codePoint = locale::CodePointOf(static_cast<unsigned char>(c));
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      literal += escape;
    } else {
      literal += locale::ToUtf8(std::string_view(&c, 1));
    }
  }
  return literal + '"';
}

}  // namespace corvane
