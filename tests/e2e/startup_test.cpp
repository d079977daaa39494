// Making a program from a script, starting it, closing it, and how it ends
// when the script fails or there is no display.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

TEST_F(PackedProgram, PackerAppendsMarkerAndScriptToACopyOfTheRunner) {
  const auto program = Pack("dim a\ncaption(\"Hello\")\n");

  EXPECT_EQ(access(program.c_str(), X_OK), 0) << "the program is not executable";
  const std::string runner = ReadFile(CORVANE_RUNNER);
  const std::string packed = ReadFile(program);
  ASSERT_GT(packed.size(), runner.size());
  EXPECT_EQ(packed.substr(0, runner.size()), runner);
  EXPECT_EQ(packed.substr(runner.size()), "|*CVR*|dim a\r\ncaption(\"Hello\")\r\n");
}

TEST_F(OnXvfb, RunnerWithNothingAppendedRunsTheEmptyScript) {
  Start(CORVANE_RUNNER);

  const WindowId window = user().WaitForWindow("Corvane Program");
  EXPECT_EQ(CloseAndWait(window), 0);
}

// A program that its user may start but not read (mode 0711). Root reads
// every file, so a test run as root starts it as the user nobody.
TEST_F(OnXvfb, ProgramThatCannotReadItsOwnFileSaysSoAndEndsWithStatusOne) {
  namespace fs = std::filesystem;
  const fs::path program = Pack("caption(\"never\")\n");
  fs::permissions(program, fs::perms(0711));
  fs::path start = program;
  if (geteuid() == 0) {
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (std::system((asNobody + "/bin/true").c_str()) != 0) GTEST_SKIP() << "cannot start a program as nobody";
    fs::permissions(folder_, fs::perms(0711));
    start = folder_ / "as-nobody";
    std::ofstream(start) << "#!/bin/sh\nexec " << asNobody << program << "\n";
    fs::permissions(start, fs::perms(0755));
  }
  Start(start);

  const std::string name = program.filename().string();
  const WindowId box = user().WaitForWindow(name);
  user().PressKeys(box, {"Return"});

  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(HasLine(ErrorOutput(), name + ": cannot read the program's own file: Permission denied")) << ErrorOutput();
}

}  // namespace
}  // namespace corvane::e2e
