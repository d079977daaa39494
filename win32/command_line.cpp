#include "win32/command_line.h"

namespace corvane::win32 {
namespace {

// Backslashes are literal except before a double quote, where each one
// needs a partner; a double quote inside the word is escaped with one.
void AppendQuoted(std::wstring& line, const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  // The program's own word is read up to the next quote, without escapes; a
  // path holds no quote, so quoting it whole is enough.
  std::wstring line = L"\"" + program + L"\"";
  for (const std::wstring& argument : arguments) {
    line += L' ';
    AppendQuoted(line, argument);
  }
  return line;
}

}  // namespace corvane::win32
