#include "win32/win32_program_starter.h"

#include <string>
#include <vector>

#include "commands/command_line_words.h"
#include "core/error.h"
#include "os/program_path.h"
#include "win32/command_line.h"
#include "win32/handles.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

namespace corvane::win32 {
namespace {

// The window style code that a started program is shown with: minimised,
// with the focus.
constexpr WORD kShowMinimised = SW_SHOWMINIMIZED;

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
  ProgramStart start = StartOf(ProgramPath(words.front()).wstring(), arguments);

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
