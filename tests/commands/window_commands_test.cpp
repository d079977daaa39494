/*
 * Checks the commands that act on the window, its dialogs, pictures and output box, through their
 * entries in the command table. CallEntry runs a command against a RecordingPlatform, which writes
 * each request into a log and answers dialogs from queues that the test fills. A test then
 * compares the result or error together with the log, so that what was asked, and in which order,
 * counts as much as the outcome. Tests with one call per case take a fresh recorder; those about
 * the output box keep one recorder across calls, since the box lives in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commands/call_entry.h"

namespace corvane::testing {
namespace {

using Args = std::vector<std::string>;

struct EffectCase {
  const char* name;
  Args args;
  Log log;
};

TEST(WindowCommands, EachAsksTheWindowForItsChangeAndGivesEmpty) {
  // The log must match exactly, so a request too many or out of order fails as well. Numbers reach
  // the window converted, not as typed: "1E2" arrives as 100 and " 100 " loses its blanks. An
  // empty path still goes to the loader, and the icon or picture is then set to none. Surplus
  // arguments are ignored, as with fontbold and "x". Creating the text box takes five requests, in
  // this order.
  const EffectCase cases[] = {
      {"caption", {"Hello"}, {"caption Hello"}},
      {"caption", {""}, {"caption "}},
      {"caption", {"a", "b"}, {"caption a"}},
      {"icon", {"app.ico"}, {"load app.ico", "icon app.ico"}},
      {"icon", {""}, {"load ", "icon (none)"}},
      {"picture", {"back.bmp"}, {"load back.bmp", "picture back.bmp"}},
      {"picture", {""}, {"load ", "picture (none)"}},
      {"currentx", {"100"}, {"currentx 100"}},
      {"currenty", {"-2.5"}, {"currenty -2.5"}},
      {"scaleheight", {"-100"}, {"scaleheight -100"}},
      {"scalewidth", {" 100 "}, {"scalewidth 100"}},
      {"scaletop", {"1E2"}, {"scaletop 100"}},
      {"scaleleft", {"0"}, {"scaleleft 0"}},
      {"show", {}, {"show"}},
      {"hide", {}, {"hide"}},
      {"view", {}, {"visible yes"}},
      {"dontview", {}, {"visible no"}},
      {"line", {"0", "0", "1000", "500"}, {"line 0 0 1000 500"}},
      {"line", {"1", "2", "3", "4", "ignored"}, {"line 1 2 3 4"}},
      {"point", {"10", "20"}, {"point 10 20"}},
      {"cls", {}, {"cls"}},
      {"font", {"Courier New"}, {"font Courier New"}},
      {"fontbold", {"x"}, {"bold yes"}},
      {"nofontbold", {}, {"bold no"}},
      {"fontitalic", {}, {"italic yes"}},
      {"nofontitalic", {}, {"italic no"}},
      {"fontunderline", {}, {"underline yes"}},
      {"nofontunderline", {}, {"underline no"}},
      {"fontsize", {"12"}, {"fontsize 12"}},
      {"fontstrike", {}, {"strikethrough yes"}},
      {"nofontstrike", {}, {"strikethrough no"}},
      {"shell", {"/usr/bin/xterm -e top"}, {"shell /usr/bin/xterm -e top"}},
      {"create textbox", {"10", "20"}, {"create textbox", "textbox left 10", "textbox top 20", "show textbox", "TxT Yes"}},
  };
  for (const auto& c : cases) {
    RecordingPlatform recorder;
    Outcome outcome = CallEntry(recorder, c.name, c.args);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome.error, std::nullopt);
    // A default Value is of kind Empty, which differs from empty text.
    EXPECT_EQ(outcome.result, Value());
    EXPECT_EQ(recorder.log, c.log);
  }
}

TEST(WindowCommands, NumericArgumentsAreConvertedStrictly) {
  const char* const oneNumber[] = {"currentx", "currenty", "scaleheight", "scalewidth",
                                   "scaletop", "scaleleft", "fontsize"};
  // Empty text is not taken as 0, a valid start such as the 12 of "12abc" is not enough, and the
  // &H form is refused. "1e39" is well formed but lies beyond the single-precision range, which
  // ends near 3.4e38, so it overflows.
  const std::pair<Args, ErrorKind> cases[] = {
      {{}, ErrorKind::IndexOutOfRange},
      {{""}, ErrorKind::TypeMismatch},
      {{"12abc"}, ErrorKind::TypeMismatch},
      {{"&H10"}, ErrorKind::TypeMismatch},
      {{"1e39"}, ErrorKind::Overflow},
  };
  for (const char* name : oneNumber) {
    for (const auto& [args, error] : cases) {
      RecordingPlatform recorder;
      SCOPED_TRACE(std::string(name) + " " + ::testing::PrintToString(args));
      EXPECT_EQ(CallEntry(recorder, name, args).error, error);
      // Conversion comes before the request, so a bad number leaves the window untouched.
      EXPECT_EQ(recorder.log, Log{});
    }
  }
}

struct ErrorCase {
  const char* name;
  Args args;
  ErrorKind error;
};

// Elements with different faults show which one was read first.
TEST(WindowCommands, ReadOrderDecidesWhichErrorComesFirst) {
  // In line and point a missing element is reported before any conversion, and the first element
  // is converted last: "a" with a later "1e39" gives Overflow, and "1e39" followed by "a" gives
  // TypeMismatch. The text box differs, as its first element is converted before the second is
  // read, so "x" alone is a TypeMismatch. For msgbox a missing title wins over a bad style. For
  // seltext a missing argument wins over a missing box.
  const ErrorCase cases[] = {
      {"caption", {}, ErrorKind::IndexOutOfRange},
      {"line", {"0", "0", "1000"}, ErrorKind::IndexOutOfRange},
      {"line", {"a", "b", "c"}, ErrorKind::IndexOutOfRange},
      {"line", {"a", "0", "1000", "500"}, ErrorKind::TypeMismatch},
      {"line", {"a", "0", "1000", "1e39"}, ErrorKind::Overflow},
      {"line", {"a", "0", "1e39", "0"}, ErrorKind::Overflow},
      {"line", {"a", "1e39", "0", "0"}, ErrorKind::Overflow},
      {"line", {"1e39", "a", "0", "0"}, ErrorKind::TypeMismatch},
      {"point", {"10"}, ErrorKind::IndexOutOfRange},
      {"point", {"x"}, ErrorKind::IndexOutOfRange},
      {"point", {"x", "1e39"}, ErrorKind::Overflow},
      {"point", {"1e39", "x"}, ErrorKind::TypeMismatch},
      {"msgbox", {"Saved", "64"}, ErrorKind::IndexOutOfRange},
      {"msgbox", {"Saved", "x"}, ErrorKind::IndexOutOfRange},
      {"msgbox", {"Saved", "x", "Note"}, ErrorKind::TypeMismatch},
      {"msgbox", {"Saved", "", "Note"}, ErrorKind::TypeMismatch},
      {"msgbox", {"Saved", "3000000000", "Note"}, ErrorKind::Overflow},
      {"msgbox", {}, ErrorKind::IndexOutOfRange},
      {"inputbox", {"Name?", "Ask"}, ErrorKind::IndexOutOfRange},
      {"inputbox", {}, ErrorKind::IndexOutOfRange},
      {"create textbox", {}, ErrorKind::IndexOutOfRange},
      {"create textbox", {"x"}, ErrorKind::TypeMismatch},
      {"create textbox", {"x", "1e39"}, ErrorKind::TypeMismatch},
      {"create textbox", {"0", "x"}, ErrorKind::TypeMismatch},
      {"seltext", {}, ErrorKind::IndexOutOfRange},
      {"seltext", {"a"}, ErrorKind::ElementDoesNotExist},
      {"shell", {}, ErrorKind::IndexOutOfRange},
      {"font", {}, ErrorKind::IndexOutOfRange},
      {"icon", {}, ErrorKind::IndexOutOfRange},
      {"picture", {}, ErrorKind::IndexOutOfRange},
  };
  for (const auto& c : cases) {
    RecordingPlatform recorder;
    SCOPED_TRACE(std::string(c.name) + " " + ::testing::PrintToString(c.args));
    EXPECT_EQ(CallEntry(recorder, c.name, c.args).error, c.error);
  }
}

TEST(WindowCommands, NothingIsDrawnOrShownWhenAnArgumentFails) {
  // These commands take all their arguments before they ask the platform for anything. "create
  // textbox" does not belong in this list, because it acts between its reads; its partial effect
  // has a test of its own below.
  const std::pair<const char*, Args> cases[] = {
      {"line", {"0", "0", "1000"}},
      {"line", {"a", "0", "1000", "500"}},
      {"point", {"x", "0"}},
      {"msgbox", {"Saved", "64"}},
      {"msgbox", {"Saved", "x", "Note"}},
      {"inputbox", {"Name?", "Ask"}},
  };
  for (const auto& [name, args] : cases) {
    RecordingPlatform recorder;
    SCOPED_TRACE(std::string(name) + " " + ::testing::PrintToString(args));
    EXPECT_NE(CallEntry(recorder, name, args).error, std::nullopt);
    EXPECT_EQ(recorder.log, Log{});
  }
}

TEST(Pictures, LoadFailuresLeaveIconAndPictureAsTheyWere) {
  RecordingPlatform recorder;
  recorder.missingFiles = {"nothere.bmp"};
  recorder.invalidPictures = {"notes.txt"};
  EXPECT_EQ(CallEntry(recorder, "picture", {"nothere.bmp"}).error, ErrorKind::FileNotFound);
  EXPECT_EQ(CallEntry(recorder, "icon", {"notes.txt"}).error, ErrorKind::InvalidPicture);
  // The recorder logs a load even when it fails. No "picture" or "icon" request follows, so the
  // window keeps what it had.
  EXPECT_EQ(recorder.log, (Log{"load nothere.bmp", "load notes.txt"}));
}

TEST(Pictures, LoadFailuresNameTheFileAsTheScriptGaveIt) {
  RecordingPlatform recorder;
  recorder.missingFiles = {"art\\no sky.png"};
  recorder.invalidPictures = {"notes.txt"};
  // The recorder is given whole command lines here, while the error is expected to name the
  // program alone, without quotes or arguments: "my tool" from the first and "nothing" from the
  // second.
  recorder.missingPrograms = {"\"my tool\" -x", "nothing here"};
  const struct {
    const char* command;
    std::string argument;
    ErrorKind error;
    std::string file;
  } cases[] = {
      {"picture", "art\\no sky.png", ErrorKind::FileNotFound, "art\\no sky.png"},
      {"icon", "notes.txt", ErrorKind::InvalidPicture, "notes.txt"},
      {"shell", "\"my tool\" -x", ErrorKind::FileNotFound, "my tool"},
      {"shell", "nothing here", ErrorKind::FileNotFound, "nothing"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CallEntry(recorder, c.command, {c.argument});
    EXPECT_EQ(outcome.error, c.error) << c.command << ' ' << c.argument;
    EXPECT_EQ(outcome.file, c.file) << c.command << ' ' << c.argument;
  }
}

// A name with a NUL in it names no file on any system; the part before the
// NUL, which a library would read, is never loaded in its place.
TEST(Pictures, ANameWithANulIsNoFileAndReachesNoLibrary) {
  using namespace std::string_literals;
  for (const char* command : {"picture", "icon"}) {
    // The NUL stands in the middle, alone and at the end. The s suffix keeps it in the string; a
    // plain literal would be cut there and the cases would test ordinary names.
    for (const std::string& name : {"a.png\0zzz"s, "\0"s, "sky.png\0"s}) {
      RecordingPlatform recorder;
      const Outcome outcome = CallEntry(recorder, command, {name});
      EXPECT_EQ(outcome.error, ErrorKind::FileNotFound) << command;
      EXPECT_EQ(outcome.file, name) << command;
      // Not even a "load" line may appear, unlike for a file that is missing: the name is refused
      // before the platform is asked.
      EXPECT_EQ(recorder.log, Log{}) << command;
    }
  }
}

TEST(MsgBox, ShowsTextStyleAndTitleAndGivesTheButtonAsLong) {
  const std::pair<MessageBoxButton, int32_t> buttons[] = {
      {MessageBoxButton::Ok, 1},    {MessageBoxButton::Cancel, 2}, {MessageBoxButton::Abort, 3},
      {MessageBoxButton::Retry, 4}, {MessageBoxButton::Ignore, 5}, {MessageBoxButton::Yes, 6},
      {MessageBoxButton::No, 7},
  };
  for (const auto& [button, number] : buttons) {
    RecordingPlatform recorder;
    // The next message box takes its answer from this queue, so each button is tried with its own
    // recorder.
    recorder.messageBoxAnswers = {button};
    Outcome outcome = CallEntry(recorder, "msgbox", {"Continue?", "36", "Ask"});
    EXPECT_EQ(outcome.result, Value::Long(number));
    EXPECT_EQ(recorder.log, (Log{"msgbox(36,Ask) Continue?"}));
  }
}

TEST(MsgBox, RoundsTheStyleCodeHalfToEven) {
  // Both 64.5 and 63.5 become 64, the even neighbour. -1 is passed on as it is, so the command
  // itself sets no lower limit on the style.
  const std::pair<const char*, const char*> cases[] = {
      {"64.5", "msgbox(64,Note) Saved"},
      {"63.5", "msgbox(64,Note) Saved"},
      {" 48 ", "msgbox(48,Note) Saved"},
      {"-1", "msgbox(-1,Note) Saved"},
  };
  for (const auto& [style, line] : cases) {
    RecordingPlatform recorder;
    // No answer is queued here, and the recorder then answers with Ok, which is 1.
    EXPECT_EQ(CallEntry(recorder, "msgbox", {"Saved", style, "Note"}).result, Value::Long(1)) << style;
    EXPECT_EQ(recorder.log, Log{line});
  }
}

TEST(InputBox, GivesTheAnswerAsText) {
  RecordingPlatform recorder;
  // The two queued answers serve the first two calls. The empty one must come back as empty text
  // and not be replaced by the default "Bob". The third call finds the queue used up, and the
  // recorder gives back the default, "42".
  recorder.inputBoxAnswers = {"Ann", ""};
  EXPECT_EQ(CallEntry(recorder, "inputbox", {"Name?", "Ask", "Bob"}).result, Value::Text("Ann"));
  EXPECT_EQ(CallEntry(recorder, "inputbox", {"Name?", "Ask", "Bob"}).result, Value::Text(""));
  EXPECT_EQ(CallEntry(recorder, "inputbox", {"Age?", "Ask", "42"}).result, Value::Text("42"));
  EXPECT_EQ(recorder.log, (Log{"inputbox(Ask,Bob) Name?", "inputbox(Ask,Bob) Name?", "inputbox(Ask,42) Age?"}));
}

TEST(OutputBox, SelTextWritesInOrderIntoTheCreatedBox) {
  RecordingPlatform recorder;
  EXPECT_EQ(CallEntry(recorder, "create textbox", {"0", "0"}).error, std::nullopt);
  EXPECT_EQ(CallEntry(recorder, "seltext", {"Hello"}).result, Value());
  EXPECT_EQ(CallEntry(recorder, "seltext", {" world"}).result, Value());
  // The last line has two blanks: one separates the log's own word, the other begins the text "
  // world", which must be written untrimmed.
  EXPECT_EQ(recorder.log, (Log{"create textbox", "textbox left 0", "textbox top 0", "show textbox", "TxT Yes",
                               "seltext Hello", "seltext  world"}));
}

TEST(OutputBox, SecondCreateIsAlreadyLoadedAndChangesNothing) {
  RecordingPlatform recorder;
  CallEntry(recorder, "create textbox", {"0", "0"});
  // A copy, since the recorder's log goes on growing; a reference would compare the log with
  // itself.
  Log before = recorder.log;
  EXPECT_EQ(CallEntry(recorder, "create textbox", {"5", "5"}).error, ErrorKind::AlreadyLoaded);
  // With no arguments either the existing box or the missing element could be reported.
  // AlreadyLoaded shows that the box is checked before any argument is read.
  EXPECT_EQ(CallEntry(recorder, "create textbox", {}).error, ErrorKind::AlreadyLoaded);
  EXPECT_EQ(recorder.log, before);
}

// The box is created and its left side set before the second argument is read, and nothing is
// undone when that read fails. The log therefore stops ahead of the top position and the "show
// textbox" request, and the box stays in the model.
TEST(OutputBox, CreateWithOneArgumentLeavesTheBoxCreatedWithItsLeftSet) {
  RecordingPlatform recorder;
  EXPECT_EQ(CallEntry(recorder, "create textbox", {"7"}).error, ErrorKind::IndexOutOfRange);
  EXPECT_EQ(recorder.log, (Log{"create textbox", "textbox left 7"}));
  EXPECT_TRUE(recorder.model().HasOutputBox());
}

}  // namespace
}  // namespace corvane::testing
