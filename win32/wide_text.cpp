/*
 * Converts text unit by unit through the code page tables of locale, without the system's own
 * conversion calls.
 */
#include "win32/wide_text.h"

#include "core/locale.h"

namespace corvane::win32 {
namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring Wide(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  // Every character of the code page lies in the basic plane: one unit each.
  for (unsigned char byte : text) wide.push_back(static_cast<wchar_t>(locale::CodePointOf(byte)));
  return wide;
}

std::string Narrow(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both halves are consumed for one "?": D83D DE00 gives a single byte. A surrogate without its
    // partner goes through the lookup below like any other unit.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      bytes.push_back('?');
      ++i;
      continue;
    }
    bytes.push_back(static_cast<char>(locale::ByteOf(static_cast<char32_t>(text[i])).value_or('?')));
  }
  return bytes;
}

}  // namespace corvane::win32
