// The packer's command line: what it refuses, --help, --version, and a
// standard output that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/pack/packer_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// Starts the packer with command lines that it must refuse or answer by itself, and checks the
// exit status together with the stream that carries the text. A refusal ends with status 2 and
// points to the help on standard error, while help and version go to standard output with status
// 0. The last test sends standard output to a device that is always full, where the same kinds of
// answer must end with status 1.
TEST_F(Packer, WrongCommandLineIsAUsageError) {
  // No script is written for these, and a missing file would give status 1, so status 2 shows that
  // the command line is judged before files are read. The row with "script.cvn" has a name that
  // needs no -o, which leaves the empty runner as its only mistake. The step count of twenty nines
  // is more than 64 bits hold.
  const std::vector<std::vector<std::string>> commandLines = {
      {},
      {"script.cvr"},
      {"script.cvr", "-o"},
      {"script.cvr", "-o", ""},
      {"script.cvn", "--runner", ""},
      {"a.cvr", "b.cvr", "-o", "program"},
      {"script.cvr", "-o", "program", "--fast"},
      {"--version", "--fast"},
      {"--check"},
      {"--check", "script.cvr", "-o", "program"},
      {"--check", "--trace", "script.cvr"},
      {"--trace", "script.cvr", "--strict"},
      {"--trace", "script.cvr", "--runner", "corvane"},
      {"script.cvr", "-o", "program", "--target", "macos"},
      {"script.cvr", "-o", "program", "--target"},
      {"--trace", "script.cvr", "--steps"},
      {"--trace", "script.cvr", "--steps", "-1"},
      {"--trace", "script.cvr", "--steps", "1e5"},
      {"--trace", "script.cvr", "--steps", ""},
      {"--trace", "script.cvr", "--steps", "99999999999999999999"},
      {"--check", "script.cvr", "--steps", "10"},
      {"script.cvr", "-o", "program", "--steps", "10"},
  };
  for (const auto& arguments : commandLines) {
    const Outcome outcome = RunProcess(CORVANE_PACK, arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("corvane-pack --help"), std::string::npos) << outcome.err;
  }
}

TEST_F(Packer, HelpTellsHowScriptsArePacked) {
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--help"});
  EXPECT_EQ(outcome.status, 0);
  for (const char* topic : {"SCRIPT [-o PROGRAM]", "--runner PATH", "--raw", "CR LF", "Windows-1252", "LINE:COLUMN",
                            "first 1000 bytes", "0777 less the umask", "byte order mark", "--check SCRIPT",
                            "--trace SCRIPT", "--strict", "warning: TEXT", "standard input", "\\0{N}", "--version",
                            "without \".cvn\" in the current folder", "holds no script yet",
                            "--steps N", "100000"}) {
    EXPECT_NE(outcome.out.find(topic), std::string::npos) << topic;
  }
  // The short option must give the same text to the byte, so the topics need checking only once.
  EXPECT_EQ(RunProcess(CORVANE_PACK, {"-h"}).out, outcome.out);
}

TEST_F(Packer, HelpEndsWithTheTableOfExitStatuses) {
  const std::string out = RunProcess(CORVANE_PACK, {"--help"}).out;
  // The match is on the end of the text, so anything printed after the table fails. The leading
  // line break makes the heading start a line of its own.
  EXPECT_TRUE(out.ends_with("\nExit status:\n"
                            "  0  done: the program was written, the check passed, or the run ended\n"
                            "  1  failed, and nothing was written; or the run ended with a run-time error\n"
                            "  2  wrong command line\n"
                            "  3  the trace stopped at its step bound or its bound of output\n"
                            "  4  a trace answer that does not fit its dialog\n"))
      << out;
}

TEST_F(Packer, VersionIsTheProjects) {
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "corvane-pack " CORVANE_VERSION "\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(Packer, OutputThatCannotBeWrittenIsAFailure) {
  // The packed program is what --list reads below, and Pack() also leaves the script.cvr that
  // --trace reads.
  ASSERT_EQ(Pack("caption(\"a\")\n").status, 0);
  const fs::path script = folder_.path() / "script.cvr";
  const std::vector<std::string> cases[] = {
      {"--list", program().string()},
      {"--trace", script.string()},
      {"--help"},
      {"--version"},
  };
  for (const auto& arguments : cases) {
    // Opening /dev/full succeeds and each write to it fails with ENOSPC, so the error has to be
    // noticed while writing. Outcome.out stays empty here, since RunProcess reads back only its
    // own output file.
    const Outcome outcome = RunProcess(CORVANE_PACK, arguments, "", {.output = "/dev/full"});
    EXPECT_EQ(outcome.status, 1) << arguments.front();
    EXPECT_EQ(outcome.err, "corvane-pack: cannot write to standard output: No space left on device\n")
        << arguments.front();
  }
}

}  // namespace
}  // namespace corvane::testing
