// How "shell" splits its command line into the program and its arguments.
#include "commands/command_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"

namespace corvane::commands {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

// Quotes group text without ending a word, so "a  b"c gives a  bc, and an empty pair still makes a
// word. Inside quotes a doubled quote stands for one quote character. A quote left open runs to
// the end of the line, trailing blanks included.
TEST(CommandLineWords, SplitsAtBlanksAndGroupsInDoubleQuotes) {
  const std::pair<std::string, Words> cases[] = {
      {"prog", {"prog"}},
      {"  prog   a  b ", {"prog", "a", "b"}},
      {"prog\ta\t\tb", {"prog", "a", "b"}},
      {"\"/my dir/prog\" x", {"/my dir/prog", "x"}},
      {"prog \"a  b\"c d", {"prog", "a  bc", "d"}},
      {"prog \"\"", {"prog", ""}},
      {"prog \"\" \"\" x", {"prog", "", "", "x"}},
      {"prog a\"\"b", {"prog", "ab"}},
      {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
      {"prog \"\"\"\"", {"prog", "\""}},
      {"prog \"open", {"prog", "open"}},
      {"prog \"open ", {"prog", "open "}},
      {"prog \"", {"prog", ""}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(CommandLineWords(line), words) << line;
}

// A backslash is an ordinary character, even before a quote: in x\"y z" the quote still opens a
// group, which gives x\y z. Carriage return and line feed do not separate words.
TEST(CommandLineWords, NothingElseQuotesAndNoShellReadsTheLine) {
  const std::pair<std::string, Words> cases[] = {
      {"prog C:\\dir\\ x\\\"y z\"", {"prog", "C:\\dir\\", "x\\y z"}},
      {"prog 'a b'", {"prog", "'a", "b'"}},
      {"prog > out | cat; rm *", {"prog", ">", "out", "|", "cat;", "rm", "*"}},
      {"prog $HOME `id` ~", {"prog", "$HOME", "`id`", "~"}},
      {"prog a\r\nb", {"prog", "a\r\nb"}},
      {"prog \xe9t\xe9", {"prog", "\xe9t\xe9"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(CommandLineWords(line), words) << line;
}

TEST(CommandLineWords, NulNoWordsAndAnEmptyProgramAreInvalidArguments) {
  // The s suffix keeps the text after an embedded NUL. An empty first word is refused, although
  // later words may be empty.
  for (const std::string& line : {""s, "   "s, "\t"s, "\"\""s, "\"\" a"s, "prog a\0b"s, "prog \"a\0b\""s, "\0"s}) {
    try {
      CommandLineWords(line);
      ADD_FAILURE() << "no error for [" << line << "]";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument) << "[" << line << "]";
    }
  }
}

}  // namespace
}  // namespace corvane::commands
