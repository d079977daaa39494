// The packer's checks as script authors meet them: the warnings while
// packing, --strict, which makes them errors, and --check, which writes
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/pack/packer_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// Runs the packer on a script with one misspelt command, then on scripts it accepts or rejects,
// and compares exit status, messages and the folder's contents. Pack() takes the path that makes a
// program, and RunProcess with --check the path that makes none. The packer puts the script's path
// before each finding, so the tests join that path, known only at run time, to the shared warning
// text. LeftOver() passes over the runner and the script, so an empty list means that nothing else
// stayed in the folder.
const std::string kMisspelt = "captoin(\"Hi\")\n";
const std::string kMisspeltWarning =
    ":1:1: warning: no such command: \"captoin\" is no command, so the call runs nothing; did you mean "
    "\"caption\"?\n";

TEST_F(Packer, PackingWarnsAndStillWritesTheProgram) {
  const Outcome outcome = Pack(kMisspelt);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, (folder_.path() / "script.cvr").string() + kMisspeltWarning);
  EXPECT_EQ(Packed(), kRunner + kMarker + "captoin(\"Hi\")\r\n");
}

TEST_F(Packer, StrictMakesWarningsErrorsAndWritesNothing) {
  Outcome outcome = Pack(kMisspelt, {"--strict"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, (folder_.path() / "script.cvr").string() + kMisspeltWarning +
                             "corvane-pack: no program was written: --strict makes the warnings errors\n");
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});

  // The correct spelling passes under the same option, so the failure above comes from the warning
  // and not from --strict itself.
  outcome = Pack("caption(\"Hi\")\n", {"--strict"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Packed(), kRunner + kMarker + "caption(\"Hi\")\r\n");
}

TEST_F(Packer, CheckReportsAndWritesNothing) {
  const fs::path script = folder_.Write("script.cvr", kMisspelt);
  Outcome outcome = RunProcess(CORVANE_PACK, {"--check", script.string()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, script.string() + kMisspeltWarning);
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});

  // Failed by --strict, it ends as packing does.
  outcome = RunProcess(CORVANE_PACK, {"--check", "--strict", script.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, script.string() + kMisspeltWarning +
                             "corvane-pack: no program was written: --strict makes the warnings errors\n");

  // This replaces the script at the same path. The sign is the tenth character, after the eight of
  // "caption(" and the quote, and it fails the check even without --strict.
  folder_.Write("script.cvr", "caption(\"✓\")\n");
  outcome = RunProcess(CORVANE_PACK, {"--check", script.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, script.string() + ":1:10: error: '✓' (U+2713) is not in the Windows-1252 code page\n");
}

TEST_F(Packer, CheckSeesTheScriptAsConverted) {
  // The column counts characters of the file, whatever their bytes.
  const fs::path script = folder_.Write("script.cvr", "\xEF\xBB\xBF" "caption(\"é\") & x\n");
  // The "&" is character 14: "caption(" is 8, the quoted letter brings it to 11, then come the
  // bracket and a space. Counting bytes would give 18, because the byte order mark takes three and
  // the accented letter two.
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--check", script.string()});
  EXPECT_NE(outcome.err.find(script.string() + ":1:14: warning: text after the call"), std::string::npos)
      << outcome.err;
}

}  // namespace
}  // namespace corvane::testing
