// The command line of a started program reads back, in the started
// program, as exactly the words it was made from.
#include "win32/command_line.h"

#include "win32/windows_api.h"
#include <shellapi.h>
#include <gtest/gtest.h>

namespace corvane::win32 {
namespace {

std::vector<std::wstring> ReadBack(const std::wstring& line) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> result(words, words + count);
  LocalFree(words);
  return result;
}

TEST(CommandLine, ArgumentsReadBackExactly) {
  const std::vector<std::wstring> cases[] = {
      {L"plain", L"two words"},
      {L""},                                   // an empty argument
      {L"say \"hi\"", L"\"", L"\"\""},         // quotes inside
      {L"C:\\folder\\", L"C:\\with space\\"},  // backslashes before the closing quote
      {L"a\\\\\"b", L"\\\\"},                  // backslashes before a quote
      {L"tab\there", L"new\nline"},
  };
  for (const auto& arguments : cases) {
    const std::wstring program = L"C:\\Program Files\\x.exe";
    const auto words = ReadBack(CommandLineOf(program, arguments));
    ASSERT_EQ(words.size(), arguments.size() + 1);
    EXPECT_EQ(words[0], program);
    for (std::size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(words[i + 1], arguments[i]);
  }
}

TEST(CommandLine, BatchFilesAreKnownAsTheFileSystemReadsTheirNames) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"C:\\x\\rec.bat", true},        {L"C:\\x\\REC.CMD", true},      {L"rec.Bat", true},
      {L"C:\\x\\rec.cmd.", true},       {L"C:\\x\\rec.cmd . .", true},  {L"C:\\x\\rec.cmd::$DATA", true},
      {L"C:rec.cmd", true},               {L"C:\\x\\rec.batch", true},    {L"C:\\x\\rec.exe", false},
      {L"C:\\x.bat\\rec.exe", false},   {L"C:\\x\\rec.bat.exe", false}, {L"C:\\x\\bat", false},
      {L"C:\\x\\.cmd\\rec", false},
  };
  for (const auto& [path, batch] : cases) EXPECT_EQ(IsBatchFile(path), batch) << std::wstring(path);
}

}  // namespace
}  // namespace corvane::win32
