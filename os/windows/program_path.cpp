#include "os/program_path.h"

#include <windows.h>

#include <string_view>

#include "core/error.h"
#include "core/locale.h"

namespace corvane {
namespace {

// Each byte of the runner's text as the UTF-16 unit of its character; the
// code page holds nothing beyond the Basic Multilingual Plane.
std::wstring Wide(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char c : text) wide.push_back(static_cast<wchar_t>(locale::CodePointOf(static_cast<unsigned char>(c))));
  return wide;
}

bool IsPath(const std::wstring& word) { return word.find_first_of(L"\\/:") != std::wstring::npos; }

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

}  // namespace

// The program file that the first word names, exactly: no extension is
// added to a path, so that the first part of an unquoted path with blanks
// ("C:\My Tools\x.exe" read as "C:\My") never starts "C:\My.exe".
std::filesystem::path ProgramPath(const std::string& word) {
  const std::wstring program = Wide(word);
  if (!IsPath(program)) return FoundOnPath(program);
  const DWORD attributes = GetFileAttributesW(program.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw Error(ErrorKind::FileNotFound);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw Error(ErrorKind::InvalidArgument);
  return program;
}

}  // namespace corvane
