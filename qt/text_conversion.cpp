/*
 * Converts through UTF-32, one byte to one code point and back, with the locale functions deciding
 * each pair.
 */
#include "qt/text_conversion.h"

#include "core/locale.h"

namespace corvane {

QString ToQString(const std::string& text) {
  std::u32string codePoints;
  codePoints.reserve(text.size());
  for (unsigned char byte : text) codePoints.push_back(locale::CodePointOf(byte));
  return QString::fromStdU32String(codePoints);
}

std::string FromQString(const QString& text) {
  std::string bytes;
  bytes.reserve(text.size());
  // Going by code points, a surrogate pair yields a single "?", not two.
  for (char32_t codePoint : text.toStdU32String()) {
    bytes.push_back(static_cast<char>(locale::ByteOf(codePoint).value_or('?')));
  }
  return bytes;
}

}  // namespace corvane
