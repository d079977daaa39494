/*
 * Makes texts fit to display by escaping control characters, and writes quoted literals. Escaped
 * hands the remaining text to AppendEscaped again and again; each call writes one character or one
 * run of NULs and returns the bytes it took, which must be at least one or the loop would not end.
 * Shown converts to UTF-8 only after escaping, because the escaping of 8-bit text reads it in the
 * code page. LiteralInside goes byte by byte instead, sharing the control test and its writer.
 */
#include "core/shown_text.h"

#include <cstdint>
#include <cstdio>

#include "core/locale.h"

namespace corvane {
namespace {

// Takes a code point, not a byte: byte 0x80 of the code page is 0x20AC and no control character,
// while byte 0x81 maps to 0x81 and is one.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f); }

void AppendHex(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
  out += escape;
}

// The one way a control character is written, in every text that is shown.
void AppendControl(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    default: AppendHex(out, byte); return;
  }
}

// The length of the well-formed UTF-8 sequence at the text's start, and
// its code point; 0 for a byte that starts none (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty; the loop in Escaped sees to that.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xc2 && lead <= 0xdf) {
    // 0xC0 and 0xC1 could begin only overlong forms and 0x80 to 0xBF are continuation bytes, so
    // the range starts at 0xC2.
    length = 2, codePoint = lead & 0x1f, lowest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, codePoint = lead & 0x0f, lowest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, codePoint = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop reads on, so a sequence cut off by the text's end counts as malformed.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3f);
  }
  const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
  // 0xE0 0x80 0x80 passes the bit tests but decodes to 0, below the 0x800 that three bytes must
  // reach, and is refused as overlong.
  if (codePoint < lowest || codePoint > 0x10ffff || surrogate) return 0;
  return length;
}

// A carriage return is escaped in both layouts; Lines lets through only LF and tab.
bool KeptAsItIs(char32_t codePoint, Layout layout) {
  return !IsControl(codePoint) || (layout == Layout::Lines && (codePoint == '\n' || codePoint == '\t'));
}

// Appends the character at the text's start, escaped where it is a control
// character and otherwise as it is, in the text's own encoding; the number
// of bytes it took.
std::size_t AppendEscaped(std::string& out, std::string_view text, TextFrom from, Layout layout) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead == '\0' && !KeptAsItIs(0, layout)) {
    std::size_t run = text.find_first_not_of('\0');
    if (run == std::string_view::npos) run = text.size();
    out += "\\0";
    if (run > 1) out.append("{").append(std::to_string(run)).append("}");
    return run;
  }
  if (from == TextFrom::CodePage) {
    if (KeptAsItIs(locale::CodePointOf(lead), layout)) {
      out.push_back(text[0]);
    } else {
      AppendControl(out, lead);
    }
    return 1;
  }
  char32_t codePoint = 0;
  const std::size_t length = Utf8Sequence(text, codePoint);
  if (length == 0) {
    // Only one byte is taken, so the next call starts at the byte after it and a well-formed
    // character there is kept.
    AppendHex(out, lead);
    return 1;
  }
  if (KeptAsItIs(codePoint, layout)) {
    out += text.substr(0, length);
  } else {
    // Control characters from 0x80 up take two bytes in UTF-8, and each is written: U+0085 becomes
    // \xC2\x85.
    for (const char c : text.substr(0, length)) AppendControl(out, static_cast<unsigned char>(c));
  }
  return length;
}

std::string Escaped(std::string_view text, TextFrom from, Layout layout) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) text.remove_prefix(AppendEscaped(escaped, text, from, layout));
  return escaped;
}

}  // namespace

std::string EscapedControls(std::string_view text, Layout layout) { return Escaped(text, TextFrom::CodePage, layout); }

std::string Shown(std::string_view text, TextFrom from, Layout layout) {
  std::string escaped = Escaped(text, from, layout);
  // The escapes are plain ASCII, which the conversion leaves unchanged.
  return from == TextFrom::CodePage ? locale::ToUtf8(escaped) : escaped;
}

std::string Quoted(std::string_view text) { return std::string("\"").append(Shown(text)).append("\""); }

std::string LiteralInside(std::string_view text) {
  std::string literal;
  literal.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // With the backslash doubled, a backslash followed by n in the text reads differently from an
    // escaped line break.
    if (c == '\\' || c == '"') {
      literal.append(1, '\\').append(1, c);
    } else if (byte >= 0x20 && byte < 0x7f) {
      literal.push_back(c);
    } else if (IsControl(locale::CodePointOf(static_cast<unsigned char>(c)))) {
      // A NUL is written as \x00 with no run count, so a byte's escape does not depend on its
      // neighbours and pieces can be joined.
      AppendControl(literal, static_cast<unsigned char>(c));
    } else {
      literal += locale::ToUtf8(std::string_view(&c, 1));
    }
  }
  return literal;
}

std::string Literal(std::string_view text) { return "\"" + LiteralInside(text) + "\""; }

}  // namespace corvane
