// Whole programs made from bad or odd input. Each either does what the
// language says and waits in its window, or ends with the error report and
// status 1; none of them crashes or hangs.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

using namespace std::string_literals;

struct BadInput {
  const char* name;
  std::string script;
  bool raw = false;        // packed byte for byte instead of as UTF-8 text
  int warnings = 0;        // "Error" boxes that the script shows before the end
  std::string title;       // the window's title once the script has ended, or
  const char* error = "";  // the run-time error line that ends the program
};

std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// A text of 32,768 characters, made by doubling.
const std::string kLongText =
    "dim s, n, x\n"
    "s = \"ab\"\n"
    "n = \"1\"\n"
    "while n < \"15\"\n"
    "s = s & s\n"
    "n = n + \"1\"\n"
    "end\n";

// 989 bytes once the line breaks are CR LF, so that the 1000-byte window
// ends inside the next line.
const std::string kPadding = "caption(\"whole\")\n'" + std::string(968, 'x') + "\n";

const BadInput kCases[] = {
    {"SecondMarkerIsScriptText", "caption(\"one\")\n|*CVR*|caption(\"two\")\n", false, 0, "one"},
    {"OnlyCarriageReturns", "\r\r\r\r", true, 0, "Corvane Program"},
    {"OnlyLineFeeds", "\n\n\n\n", true, 0, "Corvane Program"},
    {"ScriptCutInsideALine", kPadding + "caption(\"cut\")\n", false, 0, "",
     "script1: run-time error 1: Invalid argument (line 3)"},
    {"CodePageLettersInACaption", "caption(\"Grüße für 5 €\")\n", false, 0, "Grüße für 5 €"},
    {"UndefinedCodePageBytesInACaption", "caption(\"a\x81\x80z\")", true, 0, "a\u0081€z"},
    {"NulInACaption", "caption(\"a\0b\")"s, true, 0, "a\0b"s},
    {"EveryByteInTheOutputBox",
     "dim n, c, s, k\nn = \"0\"\nwhile n <= \"255\"\nc == chr(n)\ns = s & c\nn = n + \"1\"\nend\n"
     "create textbox(\"0\", \"0\")\nseltext(s)\nk == len(s)\ncaption(k)\n",
     false, 0, "256"},
    {"UnpairedQuoteInAnExpression", "dim x\nx = \"abc\ncaption(\"after\")\n", false, 1, "after"},
    {"UnpairedQuoteOnTheRightOfACondition", "dim a\nif a = \"x\ncaption(\"inside\")\nend\n", false, 1,
     "inside"},
    {"UnpairedQuoteOnTheLeftOfACondition", "if \"abc = a\ncaption(\"inside\")\nend\ncaption(\"after\")\n",
     false, 0, "after"},
    {"UnpairedQuoteInAnArgument", "caption(\"x\", \"abc)\n", false, 1, "x"},
    {"WorkingTextOverTheLimit", kLongText + "x = ((s))\n", false, 0, "",
     "script1: run-time error 3: Overflow (line 8)"},
    {"VeryLongCaption", kLongText + "caption(s)\n", false, 0, Repeated("ab", 16384)},
    {"PictureOfAMissingFile", "picture(\"missing.png\")\n", false, 0, "",
     "script1: run-time error 6: File not found: \"missing.png\" (line 1)"},
    {"PictureOfAFolder", "picture(\"folder.png\")\n", false, 0, "",
     "script1: run-time error 6: File not found: \"folder.png\" (line 1)"},
    {"PictureOfAnEmptyFile", "picture(\"empty.png\")\n", false, 0, "",
     "script1: run-time error 7: Invalid picture: \"empty.png\" (line 1)"},
    {"PictureOfText", "picture(\"text.png\")\n", false, 0, "",
     "script1: run-time error 7: Invalid picture: \"text.png\" (line 1)"},
    {"IconOfAMissingFile", "icon(\"missing.ico\")\n", false, 0, "",
     "script1: run-time error 6: File not found: \"missing.ico\" (line 1)"},
    {"IconOfAFolder", "icon(\"folder.png\")\n", false, 0, "",
     "script1: run-time error 6: File not found: \"folder.png\" (line 1)"},
    {"IconOfAnEmptyFile", "icon(\"empty.png\")\n", false, 0, "",
     "script1: run-time error 7: Invalid picture: \"empty.png\" (line 1)"},
    {"IconOfText", "icon(\"text.png\")\n", false, 0, "",
     "script1: run-time error 7: Invalid picture: \"text.png\" (line 1)"},
    {"ShellOfAMissingProgram", "shell(\"./missing\")\n", false, 0, "",
     "script1: run-time error 6: File not found: \"./missing\" (line 1)"},
    {"ShellOfAFolder", "shell(\"./folder.png\")\n", false, 0, "",
     "script1: run-time error 1: Invalid argument (line 1)"},
    {"ShellOfAFileWithoutTheRunBit", "shell(\"./plain\")\n", false, 0, "",
     "script1: run-time error 1: Invalid argument (line 1)"},
    {"SecondOutputBox", "create textbox(\"0\", \"0\")\ncreate textbox(\"0\", \"0\")\n", false, 0, "",
     "script1: run-time error 8: Already loaded (line 2)"},
};

class BadInputProgram : public OnXvfb, public ::testing::WithParamInterface<BadInput> {
 protected:
  // Files that the scripts name, relative to the program's folder.
  void MakeFiles() {
    std::ofstream(folder_ / "empty.png");
    std::ofstream(folder_ / "text.png") << "no picture here\n";
    std::ofstream(folder_ / "plain") << "#!/bin/sh\necho started\n";
    std::filesystem::create_directory(folder_ / "folder.png");
  }
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

TEST_P(BadInputProgram, EndsAsTheUserExpects) {
  const BadInput& c = GetParam();
  MakeFiles();
  Start(c.raw ? PackRaw(c.script) : Pack(c.script));

  for (int i = 0; i < c.warnings; ++i) {
    const WindowId warning = user().WaitForWindow("Error");
    user().PressKeys(warning, {"Return"});
    ASSERT_TRUE(user().WaitUntilGone(warning));
  }
  if (*c.error == '\0') {
    EXPECT_EQ(CloseAndWait(user().WaitForWindow(c.title)), 0);
    return;
  }
  user().PressKeys(user().WaitForWindow("Run-time error"), {"Return"});
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(HasLine(ErrorOutput(), c.error)) << ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputProgram, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnXvfb, ScriptThatUsesUpTheMemoryEndsWithAReport) {
  const auto program = Pack("dim x\nx = \"ab\"\nwhile \"1\" = \"1\"\nx = x & x\nend\n");
  // The program runs with little address space, so that doubling its text
  // soon finds no more memory.
  const auto limited = folder_ / "limited";
  std::ofstream(limited) << "#!/bin/sh\nulimit -v 1500000\nexec " << program << "\n";
  std::filesystem::permissions(limited, std::filesystem::perms::owner_all);
  Start(limited);

  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(HasLine(ErrorOutput(), "script1: out of memory")) << ErrorOutput();
}

TEST_F(OnXvfb, ShellStartsTheProgramWithoutAShell) {
  Start(Pack("shell(\"/bin/touch one>two;three\")\ncaption(\"started\")\n"));
  const WindowId window = user().WaitForWindow("started");

  // One word with the shell's signs in it: no shell split it or redirected.
  const auto made = folder_ / "one>two;three";
  for (auto waited = std::chrono::milliseconds(0); !std::filesystem::exists(made) && waited < kPatience;
       waited += std::chrono::milliseconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(std::filesystem::exists(made));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "one"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "two"));
  EXPECT_EQ(CloseAndWait(window), 0);
}

}  // namespace
}  // namespace corvane::e2e
