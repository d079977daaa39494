// What reaches a terminal of a text from a script, a file name or the
// command line: control characters escaped, everything else as it reads.
#include "core/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

using namespace std::string_literals;

struct ShownCase {
  std::string text;
  TextFrom from;
  Layout layout;
  std::string shown;
};

TEST(Shown, WritesEveryControlCharacterEscapedAndTheRestAsItReads) {
  const ShownCase cases[] = {
      {"caption(\"Hi\")", TextFrom::CodePage, Layout::OneLine, "caption(\"Hi\")"},
      // A line that erases the one above it on a terminal.
      {"\x1b[1A\x1b[2Kcaption(\"harmless\")", TextFrom::CodePage, Layout::OneLine,
       "\\x1B[1A\\x1B[2Kcaption(\"harmless\")"},
      {"a\tb\rc\nd\x7f", TextFrom::CodePage, Layout::OneLine, "a\\tb\\rc\\nd\\x7F"},
      {"x\0\0\0"s, TextFrom::CodePage, Layout::OneLine, "x\\0{3}"},
      {"x\0y"s, TextFrom::CodePage, Layout::OneLine, "x\\0y"},
      // The code page's letters in UTF-8; its undefined bytes are the C1
      // control characters, one of which (0x9D) starts a terminal command.
      {"caf\xe9 \x80", TextFrom::CodePage, Layout::OneLine, "caf\u00e9 \u20ac"},
      {"\x81\x8d\x8f\x90\x9d", TextFrom::CodePage, Layout::OneLine, "\\x81\\x8D\\x8F\\x90\\x9D"},
      // A script shown as lines keeps its line breaks and tabs.
      {"a\n\tb\r\n\x1b", TextFrom::CodePage, Layout::Lines, "a\n\tb\\r\n\\x1B"},
      // A file name or a program's name, in UTF-8.
      {"caf\u00e9 \u2713.png", TextFrom::System, Layout::OneLine, "caf\u00e9 \u2713.png"},
      {"ev\nil\x1b[31m", TextFrom::System, Layout::OneLine, "ev\\nil\\x1B[31m"},
      {"\xc2\x9b" "2J", TextFrom::System, Layout::OneLine, "\\xC2\\x9B2J"},
      // Bytes that are no UTF-8, overlong forms and surrogates included.
      {"a\xff" "b\xc0\x9b\xed\xa0\x80\xe2\x9c", TextFrom::System, Layout::OneLine,
       "a\\xFFb\\xC0\\x9B\\xED\\xA0\\x80\\xE2\\x9C"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.text, c.from, c.layout), c.shown) << c.shown;
}

TEST(Literal, ReadsBackAsTheTextItShows) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"a\tb\r\n\0\x1b\x7f\x9d"s, "\"a\\tb\\r\\n\\x00\\x1B\\x7F\\x9D\""},
      {"caf\xe9", "\"caf\u00e9\""},
  };
  for (const auto& [text, literal] : cases) {
    EXPECT_EQ(Literal(text), literal);
    const std::size_t half = text.size() / 2;
    EXPECT_EQ(std::string("\"").append(LiteralInside(text.substr(0, half))).append(LiteralInside(text.substr(half))) + "\"",
              literal);
  }
}

}  // namespace
}  // namespace corvane
