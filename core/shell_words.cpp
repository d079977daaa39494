/*
 * Splits a command line in one pass, steered by two flags: whether a word has begun and whether
 * quotes are open.
 */
#include "core/shell_words.h"

#include "core/error.h"

namespace corvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<std::string> SplitShellWords(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun, if only with ""
  bool quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (c == '\0') throw Error(ErrorKind::InvalidArgument);
    if (c == '"') {
      // "a""b" gives a"b. A lone "" opens and closes, leaving an empty word that inWord still
      // marks as begun.
      if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
        word.push_back('"');
        ++i;
      } else {
        quoted = !quoted;
      }
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is cleared before the next word.
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace corvane
