/*
 * Splits a command line in one pass over its characters, with one flag for being inside quotes and
 * one for having begun a word.
 */
#include "commands/command_line_words.h"

#include "core/error.h"

namespace corvane::commands {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> CommandLineWords(std::string_view commandLine) {
  // A C string cannot carry it: the program would get a shorter argument.
  if (commandLine.find('\0') != std::string_view::npos) throw Error(ErrorKind::InvalidArgument);
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word's length, so that a pair of quotes alone still counts as an empty word.
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    // Must come before the plain quote case, or a doubled quote would close the part.
    if (quoted && c == '"' && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
      word += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && IsSeparator(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty() || words.front().empty()) throw Error(ErrorKind::InvalidArgument);
  return words;
}

}  // namespace corvane::commands
