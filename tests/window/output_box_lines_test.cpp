// The output box's own line breaks in lines too long for a window system to
// lay out in time, seen as the text that the box is given.
#include "window/output_box_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::testing {
namespace {

// The limits of the Linux box, whose line break is LF.
OutputBoxLines LinuxBox() { return OutputBoxLines({65536, 4096}, "\n"); }

// The lines, each after the first on a line of its own.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}

TEST(OutputBoxLines, ARunOfMoreThan4096CharactersWithoutABlankGoesOnInTheNextLine) {
  OutputBoxLines box = LinuxBox();
  // Counted across writes, from the last line break or blank on.
  const std::string first = box.BreakLongLines("ab\r\n" + std::string(4000, 'x'));
  const std::string second =
      box.BreakLongLines(std::string(100, 'y') + "\r\n" + std::string(4097, 'z') + " " + std::string(4096, 'w'));
  EXPECT_EQ(first + second, Lines({"ab", std::string(4000, 'x') + std::string(96, 'y'), std::string(4, 'y'),
                                   std::string(4096, 'z'), "z " + std::string(4096, 'w')}));
}

TEST(OutputBoxLines, ALineOfWordsLongerThan65536CharactersGoesOnInTheNextLine) {
  OutputBoxLines box = LinuxBox();
  std::string words;
  for (int i = 0; i < 14000; ++i) words += "word ";
  EXPECT_EQ(box.BreakLongLines(words), Lines({words.substr(0, 65536), words.substr(65536)}));
}

TEST(OutputBoxLines, SixteenMegabytesInOneLineAreAllKeptIn4096CharacterLines) {
  OutputBoxLines box = LinuxBox();
  const std::string broken = box.BreakLongLines(std::string(16 << 20, 'w'));
  std::vector<std::string> lines((16 << 20) / 4096, std::string(4096, 'w'));
  EXPECT_EQ(broken, Lines(lines));
}

TEST(OutputBoxLines, EveryLineBreakOfTheScriptIsTheBoxsOwn) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    std::string box;
  };
  const Case cases[] = {
      {"CR LF", {"a\r\nb"}, "a|b"},
      {"a lone LF", {"a\nb"}, "a|b"},
      {"a lone CR", {"a\rb"}, "a|b"},
      {"LF CR is two", {"a\n\rb"}, "a||b"},
      {"CR CR LF is two", {"a\r\r\nb"}, "a||b"},
      {"CR LF split across writes is two", {"a\r", "\nb"}, "a||b"},
      {"no line break", {"a b", " c"}, "a b c"},
  };
  for (const Case& c : cases) {
    OutputBoxLines box({65536, 4096}, "|");
    std::string taken;
    for (const std::string& write : c.writes) taken += box.BreakLongLines(write);
    EXPECT_EQ(taken, c.box) << c.name;
  }
}

TEST(OutputBoxLines, ABoxWithItsOwnLimitsAndLineBreakBreaksThere) {
  OutputBoxLines box({8, 4}, "\r\n");
  EXPECT_EQ(box.BreakLongLines("abcdefg hi jk lmn\r\nop"), "abcd\r\nefg hi j\r\nk lmn\r\nop");
}

}  // namespace
}  // namespace corvane::testing
