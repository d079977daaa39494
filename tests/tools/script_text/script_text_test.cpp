// The conversion of script files (UTF-8, LF) into the runner's text
// (Windows-1252, CR LF).
#include <gtest/gtest.h>

#include <string>

#include "tools/script_text/script_text.h"

namespace corvane::script_text {
namespace {

using namespace std::string_literals;

// The `s` suffix in the last case keeps the text at three bytes, where a plain literal would end
// at its NUL. Line breaks stay LF here, since ToCrLf is the step that changes them.
TEST(ScriptText, EachCharacterBecomesItsCodePageByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"caption(\"Hi\")\n", "caption(\"Hi\")\n"},
      {"é", "\xe9"},
      {"€", "\x80"},
      {"Ÿÿ", "\x9f\xff"},
      {"ü = \"Ä\"", "\xfc = \"\xc4\""},
      {"\u0081", "\x81"},  // one of the five bytes the code page leaves undefined
      {"a\0b"s, "a\0b"s},
  };
  for (const auto& [utf8, bytes] : cases) EXPECT_EQ(ToCodePage(utf8), bytes) << utf8;
}

// The literals are split after `\xBF` because a hex escape takes in every hex digit that follows
// it, and both `c` and `a` are hex digits.
TEST(ScriptText, LeadingByteOrderMarkIsDropped) {
  EXPECT_EQ(ToCodePage("\xEF\xBB\xBF" "caption(\"é\")\n"), "caption(\"\xe9\")\n");
  EXPECT_EQ(ToCodePage("\xEF\xBB\xBF"), "");
  // Columns count from after it.
  try {
    ToCodePage("\xEF\xBB\xBF" "a✓");
    ADD_FAILURE() << "was converted";
  } catch (const TextError& error) {
    EXPECT_EQ(error.column, 2);
  }
  // Anywhere else it is a character that the code page lacks.
  EXPECT_THROW(ToCodePage("a\xEF\xBB\xBF"), TextError);
}

TEST(ScriptText, NamesLineAndColumnOfWhatCannotBeConverted) {
  struct Case {
    std::string utf8;
    int line;
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"✓", 1, 1, "'✓' (U+2713) is not in the Windows-1252 code page"},
      {"dim a\nx = \"é✓\"", 2, 7, "'✓' (U+2713) is not in the Windows-1252 code page"},
      {"\r\n\n😀", 3, 1, "'😀' (U+1F600) is not in the Windows-1252 code page"},
      {"ab\xff", 1, 3, "invalid UTF-8 (byte 0xFF)"},
      {"é\xc3", 1, 2, "invalid UTF-8 (byte 0xC3)"},          // cut short at the end
      {"\xc3(", 1, 1, "invalid UTF-8 (byte 0xC3)"},          // no continuation byte
      {"\xc0\x80", 1, 1, "invalid UTF-8 (byte 0xC0)"},       // overlong NUL
      {"\xe0\x80\xaf", 1, 1, "invalid UTF-8 (byte 0xE0)"},   // overlong "/"
      {"\xed\xa0\x80", 1, 1, "invalid UTF-8 (byte 0xED)"},   // surrogate
      {"\xf4\x90\x80\x80", 1, 1, "invalid UTF-8 (byte 0xF4)"},  // past U+10FFFF
      {"\x80", 1, 1, "invalid UTF-8 (byte 0x80)"},
  };
  for (const auto& c : cases) {
    try {
      ToCodePage(c.utf8);
      ADD_FAILURE() << c.utf8 << " was converted";
    } catch (const TextError& error) {
      EXPECT_EQ(error.line, c.line) << c.utf8;
      EXPECT_EQ(error.column, c.column) << c.utf8;
      EXPECT_EQ(error.what(), c.message) << c.utf8;
    }
  }
}

TEST(ScriptText, EveryByteGoesToUtf8AndBack) {
  std::string bytes;
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string utf8 = FromCodePage(bytes);
  EXPECT_EQ(ToCodePage(utf8), bytes);
  // The round trip would also hold if both directions shared the same wrong table, so two bytes
  // are checked against their known characters.
  EXPECT_EQ(FromCodePage("\x80\xe9"), "€é");
}

// An LF gets a CR only when none stands directly before it, so text that already has CR LF is
// unchanged by a second conversion. A CR that no LF follows stays alone: `a\n\rb` becomes
// `a\r\n\rb`.
TEST(ScriptText, LfBecomesCrLfAndNothingElseChanges) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"a\nb", "a\r\nb"},
      {"a\n", "a\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\rb"},
      {"a\r\r\nb", "a\r\r\nb"},
      {"\r", "\r"},
      {"a\n\rb", "a\r\n\rb"},
  };
  for (const auto& [text, converted] : cases) EXPECT_EQ(ToCrLf(text), converted) << text;
}

}  // namespace
}  // namespace corvane::script_text
