/*
 * Converts between 8-bit text, code points and UTF-8, and changes letter case within the code
 * page. One table gives the code points of the high control range; two 256-entry maps, built once
 * and then only read, give each byte its lower and upper form. Case changes and the comparison all
 * go through these maps, so a pair added there reaches each of them.
 */
#include "core/locale.h"

#include <array>

namespace corvane::locale {
namespace {

// Code points of the bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Indexed by the unsigned byte, so a case change is one lookup and does not depend on the system's
// locale.
struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

// Sets both directions together, so that the two bytes stay each other's partner.
void Pair(CaseTables& t, unsigned upper, unsigned lower) {
  t.lower[upper] = static_cast<unsigned char>(lower);
  t.upper[lower] = static_cast<unsigned char>(upper);
}

constexpr unsigned kMultiplicationSign = 0xD7;

CaseTables MakeCaseTables() {
  CaseTables t;
  // Every byte starts as its own partner. This must come before the pairs, which it would
  // otherwise overwrite.
  for (unsigned c = 0; c < 256; ++c) t.lower[c] = t.upper[c] = static_cast<unsigned char>(c);
  for (unsigned c = 'A'; c <= 'Z'; ++c) Pair(t, c, c + 32);
  // These capitals lie 32 below their small letters: 0xC9 pairs with 0xE9. 0xDF is left out and
  // stays itself.
  for (unsigned c = 0xC0; c <= 0xDE; ++c) {
    if (c != kMultiplicationSign) Pair(t, c, c + 32);  // 0xF7 is the division sign
  }
  Pair(t, 0x8A, 0x9A);  // S with caron
  Pair(t, 0x8C, 0x9C);  // ligature OE
  Pair(t, 0x8E, 0x9E);  // Z with caron
  Pair(t, 0x9F, 0xFF);  // Y with diaeresis
  return t;
}

// Filled during static initialisation, so initialisers in other source files must not count on it.
const CaseTables kCase = MakeCaseTables();

}  // namespace

char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
  return byte;
}

std::optional<unsigned char> ByteOf(char32_t codePoint) {
  // Code points 0x80 to 0x9F are kept off the direct path because most of those bytes stand for
  // other characters: 0x20AC is found at index 0 and gives byte 0x80, while code point 0x80 gives
  // nothing.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  for (unsigned i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char byte : bytes) {
    const char32_t codePoint = CodePointOf(static_cast<unsigned char>(byte));
    if (codePoint < 0x80) {
      utf8.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
      // 0xE9 becomes 0xC3 0xA9.
      utf8.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
      // The code page holds nothing beyond the Basic Multilingual Plane.
      utf8.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
      // 0x20AC becomes 0xE2 0x82 0xAC.
      utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
  }
  return utf8;
}

char ToLower(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }
char ToUpper(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

void LowerCaseInto(std::string_view text, std::string& out) {
  // A string that already has the capacity is not reallocated, so a caller can reuse one.
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(kCase.lower[static_cast<unsigned char>(text[i])]);
}

void UpperCaseInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(kCase.upper[static_cast<unsigned char>(text[i])]);
}

std::string LowerCased(std::string_view text) {
  std::string lower;
  LowerCaseInto(text, lower);
  return lower;
}

std::string UpperCased(std::string_view text) {
  std::string upper;
  UpperCaseInto(text, upper);
  return upper;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Case changes map one byte to one byte, so texts of unequal length cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

}  // namespace corvane::locale
