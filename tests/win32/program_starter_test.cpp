// "shell" on Windows: the program that the first word names, exactly, with
// its arguments as the script wrote them, minimised, and no command
// interpreter in between.
#include "win32/win32_program_starter.h"

#include "win32/windows_api.h"
#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"
#include "tests/win32/recorder.h"
#include "tests/win32/temp_folder.h"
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

  std::optional<ErrorKind> ErrorOf(const std::string& commandLine) {
    try {
      starter_.Start(commandLine);
    } catch (const Error& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  test::TempFolder folder_;
  Win32ProgramStarter starter_;
};

TEST_F(ProgramStarter, StartsTheProgramMinimisedWithItsArgumentsAsWritten) {
  const auto program = Recorder("with space\\prog.exe");
  starter_.Start(Quoted(program) + RecordTo("started") + " plain \"two words\" \"\" caf\xe9 C:\\end\\");

  const auto started = test::WaitForRecord(folder_.path() / "started");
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

  const auto started = test::WaitForRecord(folder_.path() / "started");
  ASSERT_TRUE(started);
  EXPECT_EQ(std::filesystem::path(started->words.at(0)), program);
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
