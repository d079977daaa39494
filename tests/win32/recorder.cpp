#include "tests/win32/recorder.h"

#include "win32/windows_api.h"
#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace corvane::testing {
namespace {

constexpr wchar_t kSeparator = L'\0';

std::vector<std::wstring> OwnWords() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result(words, words + count);
  LocalFree(words);
  return result;
}

}  // namespace

bool RecordIfAsked() {
  // The option may stand anywhere, so that a program started with the wrong
  // words still records and never runs the tests again.
  const auto words = OwnWords();
  const auto option = std::find(words.begin(), words.end(), std::wstring(kRecordOption));
  if (option == words.end() || option + 1 == words.end()) return false;
  const std::wstring& file = *(option + 1);
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);
  const bool minimised = (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_SHOWMINIMIZED;
  std::wstring record = minimised ? L"minimised" : L"normal";
  for (const auto& word : words) record += kSeparator + word;
  // Written beside and renamed, so that the test never reads half of it.
  const std::wstring temporary = file + L".part";
  std::ofstream(std::filesystem::path(temporary), std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size() * 2));
  MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
  return true;
}

namespace {

// The record is renamed into place, but for a moment after the rename the
// mover still holds it open for deletion, and an open for reading is then
// refused: such a try reads nothing, and is tried again.
std::optional<std::wstring> ReadRecord(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::wstring record(bytes.size() / 2, L'\0');
  bytes.copy(reinterpret_cast<char*>(record.data()), record.size() * 2);
  // A whole record names at least the program that wrote it.
  if (record.find(kSeparator) == std::wstring::npos) return std::nullopt;
  return record;
}

}  // namespace

std::optional<Started> WaitForRecord(const std::filesystem::path& file) {
  std::optional<std::wstring> record;
  for (int waited = 0; !(record = ReadRecord(file)); waited += 20) {
    if (waited > 30000) return std::nullopt;
    Sleep(20);
  }
  Started started;
  std::size_t at = 0;
  for (bool first = true;; first = false) {
    const std::size_t end = record->find(kSeparator, at);
    const std::wstring piece = record->substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    if (first) {
      started.minimised = piece == L"minimised";
    } else {
      started.words.push_back(piece);
    }
    if (end == std::wstring::npos) return started;
    at = end + 1;
  }
}

}  // namespace corvane::testing
