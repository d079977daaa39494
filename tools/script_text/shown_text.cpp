/*
 * Turns 8-bit code page text into UTF-8 for printing. Shown escapes control characters while the
 * text is still in the code page, then converts it; Literal makes its own pass, byte by byte,
 * since it also escapes backslashes and double quotes.
 */
#include "tools/script_text/shown_text.h"

#include <cstdio>

#include "core/escaped_text.h"
#include "core/locale.h"
#include "tools/script_text/script_text.h"

namespace corvane {

std::string Shown(std::string_view text) { return script_text::FromCodePage(EscapedControls(text)); }

std::string Quoted(std::string_view text) { return std::string("\"").append(Shown(text)).append("\""); }

std::string Literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    // Each continue goes on to the next byte of the for loop, past the code below the switch.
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
      // Four characters and the closing NUL fit: byte 0x07 becomes \x07.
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
