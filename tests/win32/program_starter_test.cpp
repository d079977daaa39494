// "shell" on Windows: the program that the first word names, exactly, with
// its arguments as the script wrote them, minimised, and no command
// interpreter in between.
#include "win32/win32_program_starter.h"

#include "win32/windows_api.h"
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/error.h"
#include "tests/win32/recorder.h"
#include "tests/support/temp_folder.h"
#include "win32/wide_text.h"

namespace corvane::win32 {
namespace {

std::filesystem::path OwnPath() {
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

class ProgramStarter : public ::testing::Test {
 protected:
  // A copy of this test program, which records how it was started.
  std::filesystem::path Recorder(const std::filesystem::path& relative) {
    const auto path = folder_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(OwnPath(), path);
    return path;
  }
  std::string Quoted(const std::filesystem::path& path) const {
    return std::string("\"").append(path.string()).append("\"");
  }
  std::string RecordTo(const char* name) const { return " --record " + Quoted(folder_.path() / name); }
  // A batch file that hands its arguments on, as written, to a recorder.
  std::filesystem::path BatchFile(const std::filesystem::path& relative) {
    const auto recorder = folder_.path() / "forwarded\\recorder.exe";
    if (!std::filesystem::exists(recorder)) Recorder("forwarded\\recorder.exe");
    const auto path = folder_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "@" << Quoted(recorder) << " %*\r\n";
    return path;
  }

  std::optional<ErrorKind> ErrorOf(const std::string& commandLine) {
    try {
      starter_.Start(commandLine);
    } catch (const Error& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  testing::TempFolder folder_;
  Win32ProgramStarter starter_;
};

TEST_F(ProgramStarter, StartsTheProgramMinimisedWithItsArgumentsAsWritten) {
  const auto program = Recorder("with space\\prog.exe");
  starter_.Start(Quoted(program) + RecordTo("started") + " plain \"two words\" \"\" caf\xe9 C:\\end\\");

  const auto started = testing::WaitForRecord(folder_.path() / "started");
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->minimised);
  const std::vector<std::wstring> expected = {program.wstring(), L"--record",  (folder_.path() / "started").wstring(),
                                              L"plain",          L"two words", L"",
                                              L"caf\u00e9",      L"C:\\end\\"};
  EXPECT_EQ(started->words, expected);
}

TEST_F(ProgramStarter, AnUnquotedPathWithBlanksNeverStartsAnotherProgram) {
  Recorder("with space\\prog.exe");
  Recorder("with.exe");  // what "C:\...\with space\prog.exe" would start if read loosely
  const std::string unquoted = (folder_.path() / "with space\\prog.exe").string();
  EXPECT_EQ(ErrorOf(unquoted + RecordTo("started")), ErrorKind::FileNotFound);
}

TEST_F(ProgramStarter, ABareNameIsLookedUpOnPath) {
  const auto program = Recorder("tools\\recorder.exe");
  std::wstring oldPath(32767, L'\0');
  oldPath.resize(GetEnvironmentVariableW(L"PATH", oldPath.data(), static_cast<DWORD>(oldPath.size())));
  SetEnvironmentVariableW(L"PATH", (program.parent_path().wstring() + L";" + oldPath).c_str());
  starter_.Start("recorder" + RecordTo("started"));
  SetEnvironmentVariableW(L"PATH", oldPath.c_str());

  const auto started = testing::WaitForRecord(folder_.path() / "started");
  ASSERT_TRUE(started);
  EXPECT_EQ(std::filesystem::path(started->words.at(0)), program);
}

// The probe's attacks and every character that the command interpreter
// reads: a batch file takes each as text, and hands it on unchanged.
TEST_F(ProgramStarter, ABatchFileTakesItsArgumentsAsText) {
  const std::string batch = Quoted(BatchFile("rec.cmd"));
  const struct {
    std::string written;
    std::vector<std::wstring> words;
  } cases[] = {
      {"bob&echo PWNED>pwned.txt", {L"bob&echo", L"PWNED>pwned.txt"}},
      {"\"bob&echo PWNED>pwned.txt\"", {L"bob&echo PWNED>pwned.txt"}},
      {"a|b <in >out", {L"a|b", L"<in", L">out"}},
      {"(x) ^caret !PATH! a&&b", {L"(x)", L"^caret", L"!PATH!", L"a&&b"}},
      {"\"two words\" \"\" \"tab\there\"", {L"two words", L"", L"tab\there"}},
      {"comma,semi;eq=", {L"comma,semi;eq="}},
      {"C:\\end\\ \"C:\\with space\\\" caf\xe9", {L"C:\\end\\", L"C:\\with space\\", L"caf\u00e9"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string record = "record" + std::to_string(n++);
    starter_.Start(batch + RecordTo(record.c_str()) + " " + c.written);
    const auto started = testing::WaitForRecord(folder_.path() / record);
    ASSERT_TRUE(started) << c.written;
    std::vector<std::wstring> words(started->words.begin() + std::min<std::size_t>(3, started->words.size()),
                                    started->words.end());
    EXPECT_EQ(words, c.words) << c.written;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "pwned.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned.txt"));
}

// What the command interpreter would read as more than text even in
// quotes: refused, and nothing started.
TEST_F(ProgramStarter, ABatchFileIsGivenNoArgumentItWouldReadAsMore) {
  const std::string batch = Quoted(BatchFile("rec.bat"));
  const std::string refused[] = {
      "%PATH%", "50%", "\"say \"\"hi\"\"\"", "\"x\"\" & echo PWNED>pwned.txt & \"\"\"", "\"new\nline\"", "\"cr\rhere\"",
  };
  for (const std::string& argument : refused) {
    EXPECT_EQ(ErrorOf(batch + RecordTo("refused") + " " + argument), ErrorKind::InvalidArgument) << argument;
  }
  // A batch file in a folder whose name the interpreter would expand.
  EXPECT_EQ(ErrorOf(Quoted(BatchFile("%TEMP%\\rec.cmd")) + RecordTo("refused")), ErrorKind::InvalidArgument);
  // Started after the refusals, so that anything they had started would
  // have recorded first.
  starter_.Start(batch + RecordTo("after"));
  ASSERT_TRUE(testing::WaitForRecord(folder_.path() / "after"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "refused"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "pwned.txt"));
}

// However the batch file is named or found, it is handled as one.
TEST_F(ProgramStarter, ABatchFileIsKnownInAnyLetterCaseAndOnPath) {
  BatchFile("tools\\REC.BAT");
  BatchFile("tools\\rec.Cmd");
  std::wstring oldPath(32767, L'\0');
  oldPath.resize(GetEnvironmentVariableW(L"PATH", oldPath.data(), static_cast<DWORD>(oldPath.size())));
  SetEnvironmentVariableW(L"PATH", ((folder_.path() / "tools").wstring() + L";" + oldPath).c_str());
  const std::string named[] = {
      Quoted(folder_.path() / "tools\\REC.BAT"),
      Quoted(folder_.path() / "tools\\rec.Cmd."),  // the file system drops the trailing dot
      "rec.Cmd",
  };
  int n = 0;
  for (const std::string& program : named) {
    const std::string record = "record" + std::to_string(n++);
    starter_.Start(program + RecordTo(record.c_str()) + " a&b");
    const auto started = testing::WaitForRecord(folder_.path() / record);
    ASSERT_TRUE(started) << program;
    EXPECT_EQ(started->words.back(), L"a&b") << program;
  }
  SetEnvironmentVariableW(L"PATH", oldPath.c_str());
}

TEST_F(ProgramStarter, WhatCannotBeStarted) {
  std::filesystem::create_directory(folder_.path() / "folder");
  EXPECT_EQ(ErrorOf("corvane-no-such-program"), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(Quoted(folder_.path() / "nothere.exe")), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(Quoted(folder_.path() / "folder")), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf(""), ErrorKind::InvalidArgument);
  EXPECT_EQ(ErrorOf("\"\" x"), ErrorKind::InvalidArgument);  // an empty program name
}

}  // namespace
}  // namespace corvane::win32
