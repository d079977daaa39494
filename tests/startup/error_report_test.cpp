// The texts of the runner's reports: what a user reads on standard error
// and in the "Run-time error" box.
#include "startup/error_report.h"

#include <gtest/gtest.h>

#include "startup/program_name.h"

#include <string>

namespace corvane::modMain {
namespace {

Error At(ErrorKind kind, int line, std::string_view text, std::string_view file = "") {
  Error error(kind);
  if (line != 0) error.SetLine(line, text);
  if (!file.empty()) error.SetFile(file);
  return error;
}

TEST(ErrorReport, RunTimeErrorNamesTheLineAndTheFile) {
  const struct {
    Error error;
    std::string line;
    std::string box;
  } cases[] = {
      {At(ErrorKind::IndexOutOfRange, 2, "caption()"), "run-time error 5: Index out of range (line 2)",
       "Run-time error 5: Index out of range\nLine 2: caption()"},
      {At(ErrorKind::FileNotFound, 7, "picture(\"sky.png\")", "sky.png"),
       "run-time error 6: File not found: \"sky.png\" (line 7)",
       "Run-time error 6: File not found: \"sky.png\"\nLine 7: picture(\"sky.png\")"},
      {At(ErrorKind::InvalidPicture, 1, "icon(f)", "a b.ico"), "run-time error 7: Invalid picture: \"a b.ico\" (line 1)",
       "Run-time error 7: Invalid picture: \"a b.ico\"\nLine 1: icon(f)"},
      // A file name's control characters, which would cut the line or move
      // the cursor, are escaped.
      {At(ErrorKind::FileNotFound, 1, "picture(f)", std::string("a.png\0zzz\x1b[1A\n", 14)),
       "run-time error 6: File not found: \"a.png\\0zzz\\x1B[1A\\n\" (line 1)",
       "Run-time error 6: File not found: \"a.png\\0zzz\\x1B[1A\\n\"\nLine 1: picture(f)"},
      // The NUL characters that fill up a short script are no part of its last line.
      {At(ErrorKind::Overflow, 3, std::string("x = ((s))") + std::string(20, '\0')),
       "run-time error 3: Overflow (line 3)", "Run-time error 3: Overflow\nLine 3: x = ((s))"},
      {At(ErrorKind::AlreadyLoaded, 0, ""), "run-time error 8: Already loaded", "Run-time error 8: Already loaded"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunTimeErrorLine(c.error), c.line);
    EXPECT_EQ(RunTimeErrorText(c.error), c.box);
  }
}

TEST(ErrorReport, DescriptionKeepsTheWordingThatUsersMatch) {
  EXPECT_EQ(DescriptionOf(Error(ErrorKind::DivisionByZero)), "Division by zero");
  EXPECT_EQ(DescriptionOf(At(ErrorKind::FileNotFound, 0, "", "C:\\pics\\sky.png")),
            "File not found: \"C:\\pics\\sky.png\"");
}

// A program's name holding a line break or a terminal command, and a file
// name from the script holding one, reach standard error as one line that
// shows them, not as what the terminal would do with them.
TEST(ErrorReport, LineOnStandardErrorShowsControlCharactersEscaped) {
  const struct {
    const char* argv0;
    Error error;
    std::string line;
  } cases[] = {
      {"/games/tour", At(ErrorKind::FileNotFound, 2, "picture(f)", "sky.png"),
       "tour: run-time error 6: File not found: \"sky.png\" (line 2)\n"},
      {"/games/ev\nil\x1b[31m", At(ErrorKind::Overflow, 0, ""), "ev\\nil\\x1B[31m: run-time error 3: Overflow\n"},
      {"tour", At(ErrorKind::FileNotFound, 1, "picture(f)", "n\x1b[2Jo\r.png\xe9"),
       "tour: run-time error 6: File not found: \"n\\x1B[2Jo\\r.png\u00e9\" (line 1)\n"},
  };
  for (const auto& c : cases) {
    const ErrorReport report(ProgramName(c.argv0));
    ::testing::internal::CaptureStderr();
    report.Line(RunTimeErrorLine(c.error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace
}  // namespace corvane::modMain
