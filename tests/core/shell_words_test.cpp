// How "shell" splits its command line into the program and its arguments.
#include "core/shell_words.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace corvane {
namespace {

using Words = std::vector<std::string>;

struct Case {
  const char* line;
  Words words;
};

TEST(ShellWords, SplitsAsTheGuideSays) {
  const Case cases[] = {
      {"notepad", {"notepad"}},
      {"  two   words\t", {"two", "words"}},
      {"\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
      {"a\"b c\"d", {"ab cd"}},                  // quotes group inside a word
      {"say \"\"", {"say", ""}},                 // "" is an empty argument
      {"say \"a \"\"quoted\"\" word\"", {"say", "a \"quoted\" word"}},
      {"back\\slash \\\"x", {"back\\slash", "\\x"}},  // a backslash quotes nothing
      {"it's", {"it's"}},                        // nor does an apostrophe
      {"open \"unclosed quote", {"open", "unclosed quote"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitShellWords(c.line), c.words) << c.line;
}

TEST(ShellWords, ANulCharacterIsAnInvalidArgument) {
  try {
    SplitShellWords(std::string("a\0b", 3));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
  }
}

}  // namespace
}  // namespace corvane
