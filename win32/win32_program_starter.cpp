#include "win32/win32_program_starter.h"

#include <string>
#include <vector>

#include "commands/command_line_words.h"
#include "core/error.h"
#include "win32/command_line.h"
#include "win32/handles.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

namespace corvane::win32 {
namespace {

// The window style code that a started program is shown with: minimised,
// with the focus.
constexpr WORD kShowMinimised = SW_SHOWMINIMIZED;

bool IsPath(const std::wstring& word) { return word.find_first_of(L"\\/:") != std::wstring::npos; }

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

std::wstring EnvironmentPath() {
  const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(L"PATH", value.data(), size));
  return value;
}

// A bare name is looked up on PATH alone, never in the current folder first,
// so that a file dropped there cannot stand in for a system program.
std::wstring FoundOnPath(const std::wstring& name) {
  const std::wstring path = EnvironmentPath();
  std::wstring found(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        SearchPathW(path.c_str(), name.c_str(), L".exe", static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) throw Error(ErrorKind::FileNotFound);
    if (length < found.size()) {
      found.resize(length);
      return found;
    }
    found.resize(length);
  }
}

// The program file that the first word names, exactly: no extension is
// added to a path, so that the first part of an unquoted path with blanks
// ("C:\My Tools\x.exe" read as "C:\My") never starts "C:\My.exe".
std::wstring ProgramPath(const std::wstring& word) {
  if (!IsPath(word)) return FoundOnPath(word);
  const DWORD attributes = AttributesOf(word);
  if (attributes == INVALID_FILE_ATTRIBUTES) throw Error(ErrorKind::FileNotFound);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw Error(ErrorKind::InvalidArgument);
  return word;
}

std::wstring FullPathOf(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) throw Error(ErrorKind::InvalidArgument);
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

std::wstring InterpreterPath() {
  std::wstring folder(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length == 0 || length >= folder.size()) throw Error(ErrorKind::InvalidArgument);
  folder.resize(length);
  return folder + L"\\cmd.exe";
}

// The program and the command line that start it. Windows would hand a
// batch file to its command interpreter with the line as it stands, so
// this runner does that itself, with the line made safe for it.
struct ProgramStart {
  std::wstring program;
  std::wstring line;
};

ProgramStart StartOf(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  if (!IsBatchFile(program)) return {program, CommandLineOf(program, arguments)};
  const std::wstring interpreter = InterpreterPath();
  return {interpreter, BatchCommandLineOf(interpreter, FullPathOf(program), arguments)};
}

}  // namespace

void Win32ProgramStarter::Start(const std::string& commandLine) {
  const std::vector<std::string> words = commands::CommandLineWords(commandLine);
  std::vector<std::wstring> arguments;
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(Wide(words[i]));
  ProgramStart start = StartOf(ProgramPath(Wide(words.front())), arguments);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = kShowMinimised;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(start.program.c_str(), start.line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    throw Error(ErrorKind::InvalidArgument);
  }
  // The program runs by itself; nothing of it is kept.
  const OwnedHandle process(started.hProcess);
  const OwnedHandle thread(started.hThread);
}

}  // namespace corvane::win32
