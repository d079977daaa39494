#include "tools/script_text/script_text.h"

#include <cstdio>

#include "core/locale.h"

namespace corvane::script_text {
namespace {

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0 for a byte sequence that is not UTF-8
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that a byte leads, 0 for a byte that leads none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The smallest code point that needs a sequence of each length; anything
// below it is an overlong form.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

// One character at `at`; overlong forms, surrogates and code points past
// U+10FFFF are not UTF-8.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = SequenceLength(lead);
  if (length == 1) return {lead, 1};
  if (length == 0 || text.size() - at < length) return {};
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF) return {};
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return {};
  return {codePoint, length};
}

std::string Unencodable(std::string_view character, char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return std::string("'").append(character).append("' (").append(name).append(") is not in the Windows-1252 code page");
}

std::string InvalidByte(unsigned char byte) {
  char text[48];
  std::snprintf(text, sizeof text, "invalid UTF-8 (byte 0x%02X)", static_cast<unsigned>(byte));
  return text;
}

}  // namespace

std::string ToCodePage(std::string_view utf8) {
  // Editors may start a UTF-8 file with a byte order mark; it is no
  // character of the script.
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  std::string bytes;
  bytes.reserve(utf8.size());
  int line = 1;
  int column = 1;
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded decoded = DecodeAt(utf8, at);
    if (decoded.length == 0) throw TextError(line, column, InvalidByte(static_cast<unsigned char>(utf8[at])), true);
    const auto byte = locale::ByteOf(decoded.codePoint);
    if (!byte) throw TextError(line, column, Unencodable(utf8.substr(at, decoded.length), decoded.codePoint), false);
    bytes.push_back(static_cast<char>(*byte));
    at += decoded.length;
    if (decoded.codePoint == U'\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return bytes;
}

bool ReadsAsCodePage(std::string_view bytes) {
  for (const char c : bytes) {
    const char32_t codePoint = locale::CodePointOf(static_cast<unsigned char>(c));
    if (codePoint == 0 || (codePoint >= 0x80 && codePoint <= 0x9F)) return false;
  }
  return true;
}

std::string FromCodePage(std::string_view bytes) { return locale::ToUtf8(bytes); }

std::string ToCrLf(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) converted.push_back('\r');
    converted.push_back(text[at]);
  }
  return converted;
}

}  // namespace corvane::script_text
