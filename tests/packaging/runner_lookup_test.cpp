// The packer finds its runner beside itself, as in the build tree, or else in
// lib/corvane/ of its prefix, as installed, wherever that prefix lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// A prefix with the packer in bin/ and the given runners, each the real
// runner with its place in the prefix written after it, to tell them apart.
class InstalledPacker : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.path() / "bin");
    fs::copy_file(CORVANE_PACK, packer_);
    folder_.Write("hello.cvn", "caption(\"Hello\")\n");
  }

  void AddRunner(const std::string& where) {
    fs::create_directories((folder_.path() / where).parent_path());
    folder_.Write(where, runner_ + where);
  }

  Outcome PackHello() {
    return RunProcess(folder_, packer_, {(folder_.path() / "hello.cvn").string(), "-o",
                                         (folder_.path() / "hello").string()});
  }

  std::string Program() { return ReadWholeFile(folder_.path() / "hello"); }

  const std::string runner_ = ReadWholeFile(CORVANE_RUNNER);
  TempFolder folder_;
  const fs::path packer_ = folder_.path() / "bin" / "corvane-pack";
};

TEST_F(InstalledPacker, TakesTheRunnerInLibCorvaneOfItsPrefix) {
  AddRunner("lib/corvane/corvane");

  const Outcome outcome = PackHello();

  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Program(), runner_ + "lib/corvane/corvane|*CVR*|caption(\"Hello\")\r\n");
}

TEST_F(InstalledPacker, PrefersTheRunnerBesideIt) {
  AddRunner("lib/corvane/corvane");
  AddRunner("bin/corvane");

  const Outcome outcome = PackHello();

  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(Program().starts_with(runner_ + "bin/corvane|*CVR*|"));
}

TEST_F(InstalledPacker, WithNoRunnerNamesWhereItLooked) {
  const Outcome outcome = PackHello();

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "corvane-pack: the runner is neither " + (folder_.path() / "bin" / "corvane").string() +
                             " nor " + (folder_.path() / "lib" / "corvane" / "corvane").string() +
                             "; give it with --runner PATH\n");
  EXPECT_FALSE(fs::exists(folder_.path() / "hello"));
}

// The real runner's stamp names its system, which --list shows first.
TEST_F(InstalledPacker, ListNamesTheSystemOfTheRunner) {
  AddRunner("bin/corvane");
  ASSERT_EQ(PackHello().status, 0);
  const Outcome version = RunProcess(folder_, packer_, {"--version"});
  const Outcome listed = RunProcess(folder_, packer_, {"--list", (folder_.path() / "hello").string()});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "runner linux " + version.out.substr(version.out.find(' ') + 1) + "caption(\"Hello\")\n");
}

}  // namespace
}  // namespace corvane::testing
