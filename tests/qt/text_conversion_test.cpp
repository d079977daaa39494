/*
 * Checks both directions between byte strings in Windows-1252 and Qt's UTF-16 strings: which
 * characters the bytes become, and what is left of characters that no byte stands for.
 */
#include "qt/text_conversion.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TextConversion, EveryByteRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const QString converted = ToQString(all);
  ASSERT_EQ(converted.size(), 256);
  // Getting all 256 bytes back also proves that no two of them become the same character.
  EXPECT_EQ(FromQString(converted), all);
}

TEST(TextConversion, BytesBecomeTheirCodePageCharacters) {
  struct Case {
    unsigned char byte;
    char16_t character;
  };
  const Case cases[] = {
      {0x00, u'\0'},   {'A', u'A'},      {0x80, u'\u20AC'}, {0x85, u'\u2026'},
      {0x9F, u'\u0178'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
      // the five bytes the code page leaves undefined stay control characters
      {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToQString(std::string(1, static_cast<char>(c.byte))), QString(QChar(c.character)))
        << "byte " << int(c.byte);
  }
}

TEST(TextConversion, NulCharactersSurvive) {
  // The length is given because the literal alone would end at its first NUL.
  const std::string text("a\0b\0", 4);
  const QString converted = ToQString(text);
  ASSERT_EQ(converted.size(), 4);
  EXPECT_EQ(converted.at(1), QChar(u'\0'));
  EXPECT_EQ(FromQString(converted), text);
}

TEST(TextConversion, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(FromQString(QString::fromUtf8("caf\u00e9 \u20ac \u4e2d \u0100")), "caf\xE9 \x80 ? ?");
  EXPECT_EQ(FromQString(QString::fromUtf8("\U0001F600!")), "?!");  // one character, two UTF-16 units
}

}  // namespace
}  // namespace corvane
