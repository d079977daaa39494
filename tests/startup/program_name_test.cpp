// The program's name at the start of the runner's lines on standard error.
#include "startup/program_name.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

TEST(ProgramName, IsTheBaseNameAsStartedWithoutExe) {
  const std::pair<const char*, const char*> cases[] = {
      {"hello", "hello"},
      {"/usr/local/bin/hello", "hello"},
      {"./my game", "my game"},
      {"hello.exe", "hello"},
      {"C:\\Games\\HELLO.EXE", "HELLO"},
      {"Z:\\tmp\\tour.Exe", "tour"},
      {"hello.exe.exe", "hello.exe"},
      {"hello.exe2", "hello.exe2"},
      {"hello.bin", "hello.bin"},
      {".exe", ".exe"},
      {"dir/", "corvane"},
      {"", "corvane"},
      {nullptr, "corvane"},
  };
  for (const auto& [argv0, name] : cases) EXPECT_EQ(ProgramName(argv0), name) << (argv0 ? argv0 : "(none)");
}

}  // namespace
}  // namespace corvane::testing
