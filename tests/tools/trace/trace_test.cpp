// The console trace of whole scripts: what it prints for each line, for the
// window, the dialogs and the program start, and the variables left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "tests/support/temp_folder.h"
#include "tools/script_text/script_text.h"
#include "tools/trace/trace.h"

namespace corvane {
namespace {

using testing::TempFolder;

std::string Packed(const std::string& source) { return script_text::ToCrLf(script_text::ToCodePage(source)); }

std::string TraceOf(const std::string& source, const std::string& answers = "") {
  std::istringstream in(answers);
  std::ostringstream out;
  Trace(Packed(source), in, out);
  return out.str();
}

// The trace without its last line: the NUL characters after the script.
std::string Trimmed(const std::string& trace) {
  const std::size_t nuls = trace.find("] \\0{");
  if (nuls == std::string::npos) return trace;
  const std::size_t start = trace.rfind('[', nuls);
  return trace.substr(0, start) + trace.substr(trace.find('\n', nuls) + 1);
}

TEST(Trace, EachLineAsTheEngineReachesItWithTheWindowsDoings) {
  EXPECT_EQ(TraceOf("caption(\"Hello\")\nscalewidth(\"100\")\nline(\"0\", \"0\", \"2.5\", \"1E3\")\n"
                    "fontsize(\"12\")\nfontbold()\nnofontitalic()\ncls()\nicon(\"\")\nview()\n"),
            "[1] caption(\"Hello\")\n"
            "  window: caption \"Hello\"\n"
            "[2] scalewidth(\"100\")\n"
            "  window: scalewidth 100\n"
            "[3] line(\"0\", \"0\", \"2.5\", \"1E3\")\n"
            "  window: line 0 0 2.5 1000\n"
            "[4] fontsize(\"12\")\n"
            "  window: fontsize 12\n"
            "[5] fontbold()\n"
            "  window: bold yes\n"
            "[6] nofontitalic()\n"
            "  window: italic no\n"
            "[7] cls()\n"
            "  window: cls\n"
            "[8] icon(\"\")\n"
            "  window: icon none\n"
            "[9] view()\n"
            "  window: visible yes\n"
            "[10] \\0{864}\n"
            "variables: none\n");
}

TEST(Trace, LinesPassedOverAreShownAndLoopsRepeatTheirLines) {
  EXPECT_EQ(Trimmed(TraceOf("' count\ndim i\n\nwhile i < \"2\"\ni = i + \"1\"\nend\ngoto done\ncls()\ndone\n")),
            "[1] ' count\n"
            "[2] dim i\n"
            "[4] while i < \"2\"\n"
            "[5] i = i + \"1\"\n"
            "[6] end\n"
            "[5] i = i + \"1\"\n"
            "[6] end\n"
            "[7] goto done\n"
            "[8] cls()\n"
            "[9] done\n"
            "variables:\n"
            "  i = 2 (Double)\n");
}

TEST(Trace, DialogsTakeTheirAnswersFromTheInput) {
  const std::string script =
      "dim a, b, c\na == msgbox(\"Sure?\", \"36\", \"Ask\")\nb == msgbox(\"Again?\", \"3\", \"Ask\")\n"
      "c == inputbox(\"Name?\", \"Ask\", \"friend\")\n";
  EXPECT_EQ(Trimmed(TraceOf(script, "No\ncancel\nJosé\n")),
            "[1] dim a, b, c\n"
            "[2] a == msgbox(\"Sure?\", \"36\", \"Ask\")\n"
            "  msgbox: \"Sure?\" title \"Ask\" style 36 -> No\n"
            "[3] b == msgbox(\"Again?\", \"3\", \"Ask\")\n"
            "  msgbox: \"Again?\" title \"Ask\" style 3 -> Cancel\n"
            "[4] c == inputbox(\"Name?\", \"Ask\", \"friend\")\n"
            "  inputbox: \"Name?\" title \"Ask\" default \"friend\" -> \"José\"\n"
            "variables:\n"
            "  a = 7 (Long)\n"
            "  b = 2 (Long)\n"
            "  c = \"José\"\n");
  // An empty line and the end of the input: the default button, as Return
  // gives it, and the default answer.
  const std::string unanswered = Trimmed(TraceOf(script, "yes\n"));
  EXPECT_NE(unanswered.find("style 36 -> Yes\n"), std::string::npos) << unanswered;
  EXPECT_NE(unanswered.find("style 3 -> Yes\n"), std::string::npos) << unanswered;
  EXPECT_NE(unanswered.find("default \"friend\" -> \"friend\"\n"), std::string::npos) << unanswered;
  EXPECT_NE(TraceOf("msgbox(\"?\", \"260\", \"t\")\n", "\n").find("style 260 -> No\n"), std::string::npos);
}

// No user could have answered so: the trace stops and names the box and
// the answer.
TEST(Trace, AnAnswerThatNoButtonOfTheBoxGivesStopsTheTrace) {
  const struct {
    std::string script;
    std::string answer;
    std::string error;
  } cases[] = {
      {"msgbox(\"Go on?\", \"4\", \"Q\")\n", "maybe",
       "the answer \"maybe\" does not fit the message box \"Go on?\", whose buttons are Yes, No"},
      {"msgbox(\"Go on?\", \"4\", \"Q\")\n", "OK",
       "the answer \"OK\" does not fit the message box \"Go on?\", whose buttons are Yes, No"},
      {"msgbox(\"Done\", \"0\", \"Q\")\n", "7",
       "the answer \"7\" does not fit the message box \"Done\", whose buttons are OK"},
      {"dim x\nx = \"1\" / \"0\"\n", "Retry",
       "the answer \"Retry\" does not fit the message box \"Division by zero\", whose buttons are OK"},
  };
  for (const auto& c : cases) {
    try {
      TraceOf(c.script, c.answer + "\n");
      ADD_FAILURE() << c.script << " ran";
    } catch (const AnswerDoesNotFit& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(Trace, TheEvaluatorsWarningBoxIsADialogToo) {
  EXPECT_EQ(Trimmed(TraceOf("dim x\nx = \"1\" / \"0\"\n")),
            "[1] dim x\n"
            "[2] x = \"1\" / \"0\"\n"
            "  msgbox: \"Division by zero\" title \"Error\" style 48 -> OK\n"
            "variables:\n"
            "  x = \"1\"\n");
}

TEST(Trace, OutputBoxShellAndPictures) {
  TempFolder folder;
  const std::string picture = folder.Write("sky.bmp", "not really a picture").string();
  EXPECT_EQ(Trimmed(TraceOf("create textbox(\"0\", \"60\")\nseltext(\"a\" & chr)\npicture(\"" + picture +
                            "\")\nshell(\"sh\")\n")),
            "[1] create textbox(\"0\", \"60\")\n"
            "  window: create textbox\n"
            "  window: textbox left 0\n"
            "  window: textbox top 60\n"
            "  window: show textbox\n"
            "[2] seltext(\"a\" & chr)\n"
            "  window: seltext \"a\"\n"
            "[3] picture(\"" + picture + "\")\n"
            "  window: picture \"" + picture + "\" (not decoded)\n"
            "[4] shell(\"sh\")\n"
            "  shell: \"sh\" (not started)\n"
            "variables: none\n");
}

TEST(Trace, ShellShowsTheWordsThatTheProgramWouldGet) {
  EXPECT_EQ(Trimmed(TraceOf("dim q\nq == chr(\"34\")\nshell(\"touch \" & q & \"my notes\" & q & \" \" & q & q & \" a\\b\")\n")),
            "[1] dim q\n"
            "[2] q == chr(\"34\")\n"
            "[3] shell(\"touch \" & q & \"my notes\" & q & \" \" & q & q & \" a\\b\")\n"
            "  shell: \"touch\" \"my notes\" \"\" \"a\\\\b\" (not started)\n"
            "variables:\n"
            "  q = \"\\\"\"\n");
}

TEST(Trace, ControlCharactersAreShownInTexts) {
  EXPECT_EQ(Trimmed(TraceOf("dim t, n\nt == chr(\"9\")\nn == chr(\"0\")\nt = t & n & \"é\" & chr\n")),
            "[1] dim t, n\n"
            "[2] t == chr(\"9\")\n"
            "[3] n == chr(\"0\")\n"
            "[4] t = t & n & \"é\" & chr\n"
            "variables:\n"
            "  n = \"\\x00\"\n"
            "  t = \"\\t\\x00é\"\n");
}

// Every text reads back as it is: a backslash, a double quote and each
// control character have a form of their own.
TEST(Trace, TextsAreLiteralsThatReadBackUnambiguously) {
  const std::string script =
      "dim q, s, c\nq == chr(\"34\")\ns = \"a\\b\" & q & q\nc == chr(\"13\")\ns = s & c\nc == chr(\"10\")\n"
      "s = s & c\nc == chr(\"1\")\ns = s & c\nc == chr(\"127\")\ns = s & c\nc == chr(\"129\")\ns = s & c & \"€\"\n"
      "caption(s)\n";
  const std::string trace = TraceOf(script);
  const std::string literal = "\"a\\\\b\\\"\\\"\\r\\n\\x01\\x7F\\x81€\"";
  EXPECT_NE(trace.find("  window: caption " + literal + "\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("  s = " + literal + "\n"), std::string::npos) << trace;
}

TEST(Trace, VariablesLeftAreThoseAfterTheLastLine) {
  // A script of the full window has no NUL line after its last line.
  const std::string comment = "'" + std::string(983, '-') + "\n";
  const std::string trace = TraceOf(comment + "dim a\na = \"1\"");
  EXPECT_TRUE(trace.ends_with("[3] a = \"1\"\nvariables:\n  a = \"1\"\n")) << trace;
  // Each entry of the store as it stands, in its order.
  EXPECT_TRUE(TraceOf("dim a, b, a\na = \"x\"\nb == cls()\n").ends_with(
      "variables:\n  a = \"\"\n  a = \"x\"\n  b = Empty\n"));
}

TEST(Trace, RunTimeErrorLeavesAfterTheTraceUpToIt) {
  std::istringstream in;
  std::ostringstream out;
  try {
    Trace(Packed("caption(\"a\")\nfontsize(\"0\")\ncaption(\"b\")\n"), in, out);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
  }
  EXPECT_EQ(out.str(), "[1] caption(\"a\")\n  window: caption \"a\"\n[2] fontsize(\"0\")\n");
}

// What the trace writes ends with a line break, also where the run ends at
// a command line that the runner refuses.
TEST(Trace, ShellThatTheRunnerRefusesEndsTheTraceWithWholeLines) {
  for (const std::string script : {"shell(\"\")\n", "shell(\"no-such-program-xyz\")\n"}) {
    std::istringstream in;
    std::ostringstream out;
    EXPECT_THROW(Trace(Packed(script), in, out), Error) << script;
    EXPECT_TRUE(out.str().ends_with(" (cannot be started)\n")) << out.str();
  }
}

// The line that the program writes on standard error beside the "Error" box.
TEST(Trace, ExpressionErrorGivesTheProgramsLine) {
  std::istringstream in;
  std::ostringstream out;
  std::vector<std::string> complaints;
  Trace(Packed("dim x\nx = \"1\" / \"0\"\n"), in, out, 0,
        [&](const std::string& line) { complaints.push_back(line); });
  EXPECT_EQ(complaints, std::vector<std::string>{"line 2: Division by zero"});
}

TEST(Trace, StopsAtTheStepBoundWithTheVariablesAsTheyStand) {
  // An "if" and "else" in a loop: the "end" of the "if" ends the loop, so the
  // count after it is never reached and the loop never ends.
  const std::string endless = "dim i\nwhile i < \"3\"\nif i = \"9\"\nelse\nend\ni = i + \"1\"\nend\n";
  std::istringstream in;
  std::ostringstream out;
  EXPECT_EQ(Trace(Packed(endless), in, out, 9), TraceEnd::StepBoundReached);
  EXPECT_EQ(out.str(),
            "[1] dim i\n"
            "[2] while i < \"3\"\n"
            "[3] if i = \"9\"\n"
            "[4] else\n"
            "[5] end\n"
            "[3] if i = \"9\"\n"
            "[4] else\n"
            "[5] end\n"
            "[3] if i = \"9\"\n"
            "variables:\n"
            "  i = \"\"\n");
}

TEST(Trace, ARunWithinTheBoundEndsAsWithout) {
  // Seven lines in all: six of the script and its loop, then the NUL line.
  const std::string script = "dim i\nwhile i < \"2\"\ni = i + \"1\"\nend\n";
  for (const uint64_t bound : {uint64_t{0}, uint64_t{7}, uint64_t{100'000}}) {
    std::istringstream in;
    std::ostringstream out;
    EXPECT_EQ(Trace(Packed(script), in, out, bound), TraceEnd::ScriptEnded) << bound;
    EXPECT_EQ(out.str(), TraceOf(script)) << bound;
  }
  // One line fewer: all but the NUL line, with the same variables.
  std::istringstream in;
  std::ostringstream out;
  EXPECT_EQ(Trace(Packed(script), in, out, 6), TraceEnd::StepBoundReached);
  EXPECT_EQ(out.str(), Trimmed(TraceOf(script)));
}

TEST(Trace, WindowRefusesWhatTheRunWindowRefuses) {
  const std::pair<std::string, ErrorKind> cases[] = {
      {"scalewidth(\"0\")\n", ErrorKind::InvalidArgument},
      {"scaleheight(\"0\")\n", ErrorKind::InvalidArgument},
      {"fontsize(\"4096\")\n", ErrorKind::InvalidArgument},
      {"seltext(\"a\")\n", ErrorKind::ElementDoesNotExist},
      {"create textbox(\"0\", \"0\")\ncreate textbox(\"0\", \"0\")\n", ErrorKind::AlreadyLoaded},
      {"icon(\"no-such-file.ico\")\n", ErrorKind::FileNotFound},
      {"dim n\nn == chr(\"0\")\nshell(\"touch a\" & n & \"b\")\n", ErrorKind::InvalidArgument},
      {"shell(\" \")\n", ErrorKind::InvalidArgument},
      // The program is looked for as the runner looks for it, and not started.
      {"shell(\"no-such-program-xyz --help\")\n", ErrorKind::FileNotFound},
      {"shell(\"./no-such-program-xyz\")\n", ErrorKind::FileNotFound},
      {"shell(\"/\")\n", ErrorKind::InvalidArgument},
      {"shell(\"\")\n", ErrorKind::InvalidArgument},
  };
  for (const auto& [script, kind] : cases) {
    try {
      TraceOf(script);
      ADD_FAILURE() << script << " ran";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), kind) << script;
    }
  }
}

}  // namespace
}  // namespace corvane
