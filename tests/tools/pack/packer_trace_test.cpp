// --trace: the script run on the console with the answers of its boxes from
// standard input, ending as the runner's run would, within its bound of
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/pack/packer_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// The lower-case answer picks the button No, the box then returns 7, and caption(b) shows that 7,
// so the answer is followed into the rest of the script.
TEST_F(Packer, TraceRunsOnTheConsoleWithAnswersFromStandardInput) {
  const fs::path script = folder_.Write("script.cvr",
                                        "dim b\nb == msgbox(\"Go on?\", \"36\", \"Q\")\ncaption(b)\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--trace", script.string()}, "no\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // The fourth line is what remains of the 1000-byte script window. With CR LF line ends the
  // script takes 7 + 34 + 12 = 53 bytes, which leaves 947 NULs.
  EXPECT_EQ(outcome.out,
            "[1] dim b\n"
            "[2] b == msgbox(\"Go on?\", \"36\", \"Q\")\n"
            "  msgbox: \"Go on?\" title \"Q\" style 36 -> No\n"
            "[3] caption(b)\n"
            "  window: caption \"7\"\n"
            "[4] \\0{947}\n"
            "variables:\n"
            "  b = 7 (Long)\n");
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
}

TEST_F(Packer, TraceEndsWithTheRunnersErrorReport) {
  const fs::path script = folder_.Write("script.cvr", "caption(\"a\")\nseltext(\"b\")\ncaption(\"c\")\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--trace", script.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "[1] caption(\"a\")\n  window: caption \"a\"\n[2] seltext(\"b\")\n");
  EXPECT_EQ(outcome.err, "corvane-pack: run-time error 9: Element does not exist (line 2)\n");
}

// The box is traced without the "-> No" part because no button was chosen, and the run ends there,
// before caption(b).
TEST_F(Packer, TraceAnswerThatDoesNotFitItsBoxEndsWithStatusFour) {
  const fs::path script = folder_.Write("script.cvr", "dim b\nb == msgbox(\"Go on?\", \"36\", \"Q\")\ncaption(b)\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--trace", script.string()}, "maybe\n");
  EXPECT_EQ(outcome.status, 4);
  EXPECT_EQ(outcome.out,
            "[1] dim b\n[2] b == msgbox(\"Go on?\", \"36\", \"Q\")\n  msgbox: \"Go on?\" title \"Q\" style 36\n");
  EXPECT_EQ(outcome.err,
            "corvane-pack: the answer \"maybe\" does not fit the message box \"Go on?\", whose buttons are Yes, No\n");
}

TEST_F(Packer, TraceOfAnEndlessLoopStopsAtTheBound) {
  const fs::path script = folder_.Write("script.cvr", "dim i\nagain\ni = i + \"1\"\nwhile \"1\" = \"1\"\nend\n");
  Outcome outcome = RunProcess(CORVANE_PACK, {"--trace", script.string()});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "corvane-pack: the trace stopped after 100000 lines (--steps N sets the bound, 0 none)\n");
  const std::string lastLines = "[5] end\n[5] end\nvariables:\n  i = 1 (Double)\n";
  EXPECT_TRUE(outcome.out.ends_with(lastLines)) << outcome.out.substr(outcome.out.size() - 200);
  // The bound counts script lines alone; the two extra line breaks belong to the list of
  // variables.
  EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 100'000 + 2);

  outcome = RunProcess(CORVANE_PACK, {"--trace", script.string(), "--steps", "4"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "corvane-pack: the trace stopped after 4 lines (--steps N sets the bound, 0 none)\n");
  // The fourth line is still run and printed; the stop comes before the first end.
  EXPECT_EQ(outcome.out,
            "[1] dim i\n[2] again\n[3] i = i + \"1\"\n[4] while \"1\" = \"1\"\nvariables:\n  i = 1 (Double)\n");
}

TEST_F(Packer, TraceWithoutABoundRunsToTheEnd) {
  // 150,000 passes of two lines, more than the default bound.
  const fs::path script =
      folder_.Write("script.cvr", "dim i\nwhile i < \"150000\"\ni = i + \"1\"\nend\ncaption(i)\n");
  // Here the options come before the script and in the other order, which must make no difference.
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--steps", "0", "--trace", script.string()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(outcome.out.ends_with("  window: caption \"150000\"\n[6] \\0{943}\nvariables:\n  i = 150000 (Double)\n"))
      << outcome.out.substr(outcome.out.size() - 200);
}

}  // namespace
}  // namespace corvane::testing
