// The packer of the Debian package, unpacked into a temporary root, makes a
// program of the package's own example, and the program runs as it should.
#include <filesystem>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = CORVANE_INSTALLED_ROOT;

class InstalledPackage : public OnXvfb {};

TEST_F(InstalledPackage, ItsPackerMakesAProgramOfItsExampleThatRuns) {
  const fs::path program = folder_ / "hello";
  ChildProcess packer({(kRoot / "usr/bin/corvane-pack").string(),
                       (kRoot / "usr/share/doc/corvane/examples/hello.cvn").string(), "-o", program.string()},
                      CleanEnvironment({}), folder_ / "pack.log");
  ASSERT_EQ(packer.WaitForExit(kPatience), 0) << ReadFile(folder_ / "pack.log");

  Start(program);
  const WindowId greeting = user().WaitForWindow("Corvane");
  user().PressKeys(greeting, {"Return"});

  EXPECT_EQ(CloseAndWait(user().WaitForWindow("Hello")), 0);
}

}  // namespace
}  // namespace corvane::e2e
