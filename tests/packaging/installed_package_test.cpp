// The packer of the Debian package, unpacked into a temporary root, makes a
// program of the package's own example, and the program runs as it should;
// where the package holds the Windows runner, it makes Windows programs too.
#include <filesystem>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// The root is fixed at compile time, and the packer, the example and the runners are all looked up
// below it.
const fs::path kRoot = CORVANE_INSTALLED_ROOT;

// The first test starts its program and works its windows; the other two only read the bytes of
// the packed file.
class InstalledPackage : public OnXvfb {};
class InstalledWindowsRunner : public PackedProgram {};
class InstalledWebRunner : public PackedProgram {};

TEST_F(InstalledPackage, ItsPackerMakesAProgramOfItsExampleThatRuns) {
  const fs::path program = folder_ / "hello";
  ChildProcess packer({(kRoot / "usr/bin/corvane-pack").string(),
                       (kRoot / "usr/share/doc/corvane/examples/hello.cvn").string(), "-o", program.string()},
                      CleanEnvironment({}), folder_ / "pack.log");
  // Waiting comes first, as the program is complete only once the packer has ended; a failure
  // stops the test here and prints the packer's log.
  ASSERT_EQ(packer.WaitForExit(kPatience), 0) << ReadFile(folder_ / "pack.log");

  Start(program);
  // Return has to answer this window before the test waits for the one titled Hello.
  const WindowId greeting = user().WaitForWindow("Corvane");
  user().PressKeys(greeting, {"Return"});

  EXPECT_EQ(CloseAndWait(user().WaitForWindow("Hello")), 0);
}

TEST_F(InstalledWindowsRunner, TheInstalledPackerMakesWindowsProgramsWithIt) {
  const fs::path windowsRunner = kRoot / "usr/lib/corvane/corvane.exe";
  if (!fs::exists(windowsRunner)) GTEST_SKIP() << "the package holds no Windows runner";
  const fs::path program = folder_ / "hello.exe";
  ChildProcess packer({(kRoot / "usr/bin/corvane-pack").string(), "--target", "windows",
                       (kRoot / "usr/share/doc/corvane/examples/hello.cvn").string(), "-o", program.string()},
                      CleanEnvironment({}), folder_ / "pack.log");
  ASSERT_EQ(packer.WaitForExit(kPatience), 0) << ReadFile(folder_ / "pack.log");

  // The runner must stand unchanged at the front, followed directly by the marker and the script's
  // first line, ended by CR LF. What follows that line is not compared.
  EXPECT_TRUE(ReadFile(program).starts_with(ReadFile(windowsRunner) + "|*CVR*|caption(\"Hello\")\r\n"));
}

TEST_F(InstalledWebRunner, TheInstalledPackerMakesWebProgramsWithIt) {
  const fs::path webRunner = kRoot / "usr/lib/corvane/corvane-web.js";
  if (!fs::exists(webRunner)) GTEST_SKIP() << "the package holds no web runner";
  const fs::path program = folder_ / "hello.html";
  ChildProcess packer({(kRoot / "usr/bin/corvane-pack").string(), "--target", "web",
                       (kRoot / "usr/share/doc/corvane/examples/hello.cvn").string(), "-o", program.string()},
                      CleanEnvironment({}), folder_ / "pack.log");
  ASSERT_EQ(packer.WaitForExit(kPatience), 0) << ReadFile(folder_ / "pack.log");

  const std::string runner = ReadFile(webRunner);
  // The runner's first line is left out of the comparison: for "a\nbc", find gives 1 and the text
  // from 2, "bc", is searched for. Without a line break, npos + 1 wraps to 0 and the whole runner
  // is searched for.
  EXPECT_NE(ReadFile(program).find(runner.substr(runner.find('\n') + 1)), std::string::npos);
}

}  // namespace
}  // namespace corvane::e2e
