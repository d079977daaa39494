/*
 * Converts between the engine's code page and UTF-8; the way back decodes one code point at a time
 * and maps each to one byte.
 */
#include "web/page_text.h"

#include "core/locale.h"

namespace corvane::web {
namespace {

// The next code point of well-formed UTF-8, as the browser writes it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t codePoint = following == 3 ? lead & 0x07 : following == 2 ? lead & 0x0F : following == 1 ? lead & 0x1F : lead;
  // Each following byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC. The size check
  // stops a sequence cut short at the end.
  for (; following > 0 && at < utf8.size(); --following) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  return codePoint;
}

}  // namespace

std::string ToPageText(std::string_view text) { return locale::ToUtf8(text); }

std::string FromPageText(std::string_view utf8) {
  std::string text;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto byte = locale::ByteOf(NextCodePoint(utf8, at));
    text += byte ? static_cast<char>(*byte) : '?';
  }
  return text;
}

}  // namespace corvane::web
