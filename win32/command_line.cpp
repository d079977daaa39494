#include "win32/command_line.h"

#include <cwctype>

#include "core/error.h"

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

// Inside double quotes the command interpreter takes & | < > ( ) ^ and
// blanks as text, and with delayed expansion off so is "!". It expands
// %NAME% even there, ends the command at a line break, and toggles its
// quoting at every double quote, which no escape changes.
bool CannotBeQuotedForBatch(wchar_t c) { return c == L'"' || c == L'%' || (c < 0x20 && c != L'\t') || c == 0x7f; }

// What the command interpreter and a batch file's parameters read as plain
// text outside quotes.
bool PlainForBatch(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         std::wstring_view(L"#$*+-./:?@\\_").find(c) != std::wstring_view::npos;
}

void AppendBatchArgument(std::wstring& line, const std::wstring& word) {
  for (wchar_t c : word) {
    if (CannotBeQuotedForBatch(c)) throw Error(ErrorKind::InvalidArgument);
  }
  bool plain = !word.empty();
  for (wchar_t c : word) plain = plain && PlainForBatch(c);
  if (plain) {
    line += word;
    return;
  }
  // No double quote inside: only the backslashes before the closing quote
  // need their partners, for a C runtime that reads the line on.
  std::size_t trailing = 0;
  while (trailing < word.size() && word[word.size() - 1 - trailing] == L'\\') ++trailing;
  line += L'"';
  line += word;
  line.append(trailing, L'\\');
  line += L'"';
}

// The extension of a path's last part as the file system reads it: trailing
// dots and blanks dropped, and without a stream name (":stream").
std::wstring_view ExtensionAsRead(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (slash == std::wstring_view::npos && name.size() >= 2 && name[1] == L':') name.remove_prefix(2);
  name = name.substr(0, name.find(L':'));
  const std::size_t end = name.find_last_not_of(L". ");
  name = name.substr(0, end == std::wstring_view::npos ? 0 : end + 1);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::towlower(text[i]) != start[i]) return false;
  }
  return true;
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

bool IsBatchFile(const std::wstring& path) {
  // Taken widely: an extension that only begins so ("x.bat2") goes to the
  // interpreter as well, rather than risk one that Windows would hand it.
  const std::wstring_view extension = ExtensionAsRead(path);
  return StartsWithIgnoringCase(extension, L".bat") || StartsWithIgnoringCase(extension, L".cmd");
}

std::wstring BatchCommandLineOf(const std::wstring& interpreter, const std::wstring& batchFile,
                                const std::vector<std::wstring>& arguments) {
  if (batchFile.find_first_of(L"%\"") != std::wstring::npos) throw Error(ErrorKind::InvalidArgument);
  // With /s the interpreter drops the first and the last double quote of
  // what follows /c and runs the rest as one command, quotes and all.
  std::wstring line = L"\"" + interpreter + L"\" /d /e:on /v:off /s /c \"\"" + batchFile + L"\"";
  for (const std::wstring& argument : arguments) {
    line += L' ';
    AppendBatchArgument(line, argument);
  }
  return line + L"\"";
}

}  // namespace corvane::win32
