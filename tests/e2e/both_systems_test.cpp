// One table of what a user sees, run against the Linux program, the Windows
// program under Wine and the web program in Chromium: the same script, the
// same answers, and the same caption, dialogs, exit status, error line, size
// and pixels.
#include <fstream>
#include <optional>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"
#include "tests/e2e/web_page.h"

namespace corvane::e2e {
namespace {

// How a dialog with this title is answered: keys, then letters, then keys.
struct Answer {
  std::string title;
  std::vector<std::string> keysBefore = {};
  std::string typed = {};
  std::vector<std::string> keys = {};
};

// A part of the client area, in pixels, and what it shows.
struct Part {
  int left, top, width, height;
  bool dark;  // some pixel drawn or written there; else every pixel light
};

struct Case {
  const char* name;
  std::string script;
  std::vector<Answer> answers = {};  // the dialogs, in the order they come
  // The run window's title once the script has ended; none when the program
  // ends by itself.
  std::optional<std::string> caption = {};
  int status = 0;
  std::string errorLine = {};  // the one line on standard error, when there is one
  std::vector<Part> parts = {};
  std::optional<std::pair<int, int>> clientSize = {};  // in pixels, at 96 dpi
  // Files beside the program, in the folder it starts in: name and bytes.
  std::vector<std::pair<std::string, std::string>> files = {};
  // The Linux packer's trace of the script ends as the program does: the
  // same status and the same error line after the name.
  bool traced = false;
};

constexpr int kDark = 128;
constexpr int kLight = 200;

const std::string kAsk = "dim r\nr == msgbox(\"Go on?\", \"";
const std::string kAskName = "dim s\ns == inputbox(\"Your name?\", \"Ask\", \"friend\")\ncaption(\"Hi \" & s)\n";

// A box on a shown window, and the text "w" doubled in a loop whose
// condition follows.
const std::string kWriting = "dim s, i\ncreate textbox(\"0\", \"0\")\nshow()\ns = \"w\"\ni = \"0\"\nwhile ";
const std::string kDoubling = "s = s & s\ni = i + \"1\"\nend\n";

const Case kCases[] = {
    {.name = "EmptyScript", .script = "", .caption = "Corvane Program", .clientSize = std::pair{245, 171}},
    {.name = "Caption", .script = "caption(\"Hello\")\n", .caption = "Hello"},
    {.name = "EmptyCaption", .script = "caption( )\n", .caption = ""},
    {.name = "CaptionInTheCodePage",
     .script = "caption(\"Caf\xc3\xa9 \xe2\x82\xac"
               "5\")\n",
     .caption = "Caf\xc3\xa9 \xe2\x82\xac"
                "5"},
    {.name = "RunTimeError",
     .script = "caption()\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 5: Index out of range (line 1)"},
    {.name = "EvaluationErrorAndTheScriptGoesOn",
     .script = "dim x\nx = \"1\" / \"0\"\ncaption(x)\n",
     .answers = {{.title = "Error", .keys = {"Return"}}},
     .caption = "1",
     .errorLine = "script1: line 2: Division by zero",
     .traced = true},
    {.name = "ShellOfAMissingProgram",
     .script = "shell(\"no-such-program-xyz --help\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 6: File not found: \"no-such-program-xyz\" (line 1)",
     .traced = true},
    {.name = "ShellOfAnEmptyCommandLine",
     .script = "shell(\"\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 1: Invalid argument (line 1)",
     .traced = true},
    {.name = "MessageBoxOk",
     .script = kAsk + "0\", \"Ask\")\ncaption(r)\n",
     .answers = {{.title = "Ask", .keys = {"Return"}}},
     .caption = "1"},
    {.name = "MessageBoxYesIsTheDefault",
     .script = kAsk + "4\", \"Ask\")\ncaption(r)\n",
     .answers = {{.title = "Ask", .keys = {"Return"}}},
     .caption = "6"},
    {.name = "MessageBoxSecondButtonIsTheDefault",
     .script = kAsk + "260\", \"Ask\")\ncaption(r)\n",
     .answers = {{.title = "Ask", .keys = {"Return"}}},
     .caption = "7"},
    {.name = "MessageBoxEscapeIsCancel",
     .script = kAsk + "1\", \"Ask\")\ncaption(r)\n",
     .answers = {{.title = "Ask", .keys = {"Escape"}}},
     .caption = "2"},
    {.name = "MessageBoxTabToNo",
     .script = kAsk + "36\", \"Ask\")\ncaption(r)\n",
     .answers = {{.title = "Ask", .keys = {"Tab", "Return"}}},
     .caption = "7"},
    {.name = "TwoBoxesInOrder",
     .script = "msgbox(\"one\", \"0\", \"First\")\nmsgbox(\"two\", \"64\", \"Second\")\ncaption(\"done\")\n",
     .answers = {{.title = "First", .keys = {"Return"}}, {.title = "Second", .keys = {"Return"}}},
     .caption = "done"},
    {.name = "InputBoxDefaultAnswer",
     .script = kAskName,
     .answers = {{.title = "Ask", .keys = {"Return"}}},
     .caption = "Hi friend"},
    {.name = "InputBoxTypedAnswer",
     .script = kAskName,
     .answers = {{.title = "Ask", .keysBefore = {"ctrl+a"}, .typed = "Ada Lovelace", .keys = {"Return"}}},
     .caption = "Hi Ada Lovelace"},
    {.name = "InputBoxTypingReplacesTheDefault",
     .script = kAskName,
     .answers = {{.title = "Ask", .typed = "Ada", .keys = {"Return"}}},
     .caption = "Hi Ada"},
    {.name = "InputBoxCancelled",
     .script = kAskName,
     .answers = {{.title = "Ask", .typed = "Ada", .keys = {"Escape"}}},
     .caption = "Hi "},
    {.name = "InputBoxAnswerInTheCodePage",
     .script = "dim s\ns == inputbox(\"Name?\", \"Ask\", \"Caf\xc3\xa9\")\ncaption(s)\n",
     .answers = {{.title = "Ask", .keys = {"Return"}}},
     .caption = "Caf\xc3\xa9"},
    // The diagonal of the client area, drawn once the window is shown.
    {.name = "LineDrawnAfterShow",
     .script = "show()\nline(\"0\", \"0\", \"3672\", \"2544\")\n",
     .caption = "Corvane Program",
     .parts = {{120, 80, 6, 6, true}, {200, 20, 20, 20, false}}},
    // Lines drawn while the window is hidden are never seen.
    {.name = "LineDrawnBeforeShow",
     .script = "line(\"0\", \"0\", \"3672\", \"2544\")\n",
     .caption = "Corvane Program",
     .parts = {{0, 0, 245, 171, false}}},
    // The window of a script that never ends is served while it runs, shows
    // what is drawn, and closes.
    {.name = "ClosedWhileTheScriptLoops",
     .script = "caption(\"Looping\")\nshow()\nline(\"0\", \"0\", \"3672\", \"2544\")\n"
               "dim n\nn = \"0\"\nwhile n = \"0\"\nn = \"0\"\nend\n",
     .caption = "Looping",
     .parts = {{120, 80, 6, 6, true}}},
    // A picture of 100 x 60 dark blue pixels under the window's top-left
    // corner; the rest of the client area keeps the window's own colour.
    {.name = "PictureFromAFile",
     .script = "picture(\"sky.png\")\n",
     .caption = "Corvane Program",
     .parts = {{10, 10, 20, 20, true}, {150, 100, 40, 40, false}},
     .files = {{"sky.png", SolidPng(100, 60, 0x202080)}}},
    {.name = "IconFromAFile",
     .script = "icon(\"logo.ico\")\ncaption(\"With an icon\")\n",
     .caption = "With an icon",
     .files = {{"logo.ico", SolidIco(32, 0xc00000)}}},
    {.name = "PictureThatIsNone",
     .script = "picture(\"notes.png\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 7: Invalid picture: \"notes.png\" (line 1)",
     .files = {{"notes.png", "not a picture"}}},
    // A format that one system's readers know and the other's do not.
    {.name = "PictureOfAnotherFormat",
     .script = "picture(\"sky.ppm\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 7: Invalid picture: \"sky.ppm\" (line 1)",
     .files = {{"sky.ppm", "P6\n2 2\n255\n" + std::string(12, '\x40')}}},
    // Damage that the picture readers complain about: the program says only
    // what the runner says, or nothing when it shows the picture.
    {.name = "PictureCutShort",
     .script = "picture(\"sky.png\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 7: Invalid picture: \"sky.png\" (line 1)",
     .files = {{"sky.png", SolidPng(100, 60, 0x202080).substr(0, 60)}}},
    {.name = "PictureWithADamagedNote",
     .script = "picture(\"sky.png\")\n",
     .caption = "Corvane Program",
     .parts = {{10, 10, 20, 20, true}},
     .files = {{"sky.png", WithDamagedNote(SolidPng(100, 60, 0x202080))}}},
    {.name = "PictureThatIsNotThere",
     .script = "picture(\"nothere.png\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 6: File not found: \"nothere.png\" (line 1)"},
    // A small file of a picture beyond the limits, refused before it is
    // decoded; one of 6000 x 6000 RGBA pixels, within them, shown.
    {.name = "PictureBeyondTheLimits",
     .script = "picture(\"huge.png\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 7: Invalid picture: \"huge.png\" (line 1)",
     .files = {{"huge.png", BlackBitPng(20000, 20000)}}},
    {.name = "PictureOf6000PixelsASide",
     .script = "picture(\"large.png\")\n",
     .caption = "Corvane Program",
     .parts = {{10, 10, 20, 20, true}, {230, 160, 10, 10, true}},
     .files = {{"large.png", SolidRgbaPng(6000, 6000, 0x202080)}}},
    // A picture that takes minutes to decode: the window is served meanwhile,
    // and the close ends the program at once.
    {.name = "ClosedWhileAPictureIsDecoded",
     .script = "show()\ncaption(\"Decoding\")\npicture(\"slow.jpg\")\ncaption(\"Decoded\")\n",
     .caption = "Decoding",
     .files = {{"slow.jpg", SlowJpeg(4096, 20000)}}},
    // One line of 256 KiB without a blank goes into the box and shows.
    {.name = "ALineOf256KilobytesInTheOutputBox",
     .script = kWriting + "i < \"18\"\n" + kDoubling + "seltext(s)\ncaption(\"Written\")\n",
     .caption = "Written",
     .parts = {{2, 2, 60, 14, true}}},
    // A line of 16 MiB takes the slowest box a minute: the window answers a
    // close while it goes in.
    {.name = "ClosedWhileSixteenMegabytesGoIntoTheOutputBox",
     .script = kWriting + "i < \"24\"\n" + kDoubling + "caption(\"Writing\")\nseltext(s)\n" + kEndlessLoop,
     .caption = "Writing",
     .parts = {{2, 2, 60, 14, true}}},
    {.name = "OutputBoxHoldsTheText",
     .script = "create textbox(\"0\", \"0\")\nseltext(\"Hello World\")\n",
     .caption = "Corvane Program",
     .parts = {{2, 2, 60, 14, true}, {60, 100, 100, 40, false}}},
};

// Hostile names and pictures: the same refusals on both systems.
const Case kHostileCases[] = {
    // Only the part before the NUL names a file that is there.
    {.name = "PictureNamedWithANul",
     .script = "dim n\nn == chr(\"0\")\npicture(\"sky.png\" & n & \"zzz\")\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 6: File not found: \"sky.png\\0zzz\" (line 3)",
     .files = {{"sky.png", SolidPng(100, 60, 0x202080)}}},
    {.name = "IconNamedWithANul",
     .script = "dim n\nn == chr(\"0\")\nicon(\"logo.ico\" & n)\n",
     .answers = {{.title = "Run-time error", .keys = {"Return"}}},
     .status = 1,
     .errorLine = "script1: run-time error 6: File not found: \"logo.ico\\0\" (line 3)",
     .files = {{"logo.ico", SolidIco(32, 0xc00000)}}},
};

// Names the case in the test's messages.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

bool Shows(const Screenshot& shot, const Part& part) {
  if (shot.width < part.left + part.width || shot.height < part.top + part.height) return false;
  for (int y = part.top; y < part.top + part.height; ++y) {
    for (int x = part.left; x < part.left + part.width; ++x) {
      const int brightness = shot.Brightness(x, y);
      if (part.dark && brightness < kDark) return true;
      if (!part.dark && brightness < kLight) return false;
    }
  }
  return !part.dark;
}

bool ShowsEveryPart(const Case& c, const Screenshot& shot) {
  for (const Part& part : c.parts) {
    if (!Shows(shot, part)) return false;
  }
  return !c.clientSize || (shot.width == c.clientSize->first && shot.height == c.clientSize->second);
}

class BothSystems : public OnXvfb, public ::testing::WithParamInterface<std::tuple<System, Case>> {
 protected:
  // The same case as the page in Chromium shows it, answered by the keys.
  void ShowInThePage(const Case& c, const std::filesystem::path& program) {
    WebPage page("file://" + program.string(), folder_, folder_ / "stderr.txt");
    for (const Answer& answer : c.answers) {
      page.WaitForBox(answer.title);
      page.PressKeys(answer.keysBefore);
      page.Type(answer.typed);
      page.PressKeys(answer.keys);
    }
    if (!c.caption) {
      EXPECT_EQ(page.WaitForExit(), c.status);
    } else {
      page.WaitForCaption(*c.caption);
      if (!c.parts.empty() || c.clientSize) {
        Screenshot shot = page.CaptureClient();
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
             !ShowsEveryPart(c, shot) && std::chrono::steady_clock::now() < deadline;) {
          shot = page.CaptureClient();
        }
        for (const Part& part : c.parts) {
          EXPECT_TRUE(Shows(shot, part)) << "part at " << part.left << ", " << part.top;
        }
        if (c.clientSize) {
          EXPECT_EQ(std::pair(shot.width, shot.height), *c.clientSize);
        }
      }
      EXPECT_EQ(page.Close(), c.status);
    }
    EXPECT_EQ(ErrorOutput(), c.errorLine.empty() ? "" : c.errorLine + "\n");
  }
};

TEST_P(BothSystems, ShowTheSame) {
  const auto& [system, c] = GetParam();
  RunFor(system);
  for (const auto& [name, bytes] : c.files) std::ofstream(folder_ / name, std::ios::binary) << bytes;
  if (system == System::Web) {
    if (!CanRunWebPrograms()) GTEST_SKIP() << "the web runner, Chromium or the page's driver is not there";
    return ShowInThePage(c, Pack(c.script));
  }
  Start(Pack(c.script));

  for (const Answer& answer : c.answers) {
    const WindowId box = user().WaitForWindow(answer.title);
    user().PressKeys(box, answer.keysBefore);
    user().Type(box, answer.typed);
    user().PressKeys(box, answer.keys);
  }
  if (!c.caption) {
    EXPECT_EQ(WaitForExit(), c.status);
  } else {
    const WindowId window = user().WaitForWindow(*c.caption);
    if (!c.parts.empty() || c.clientSize) {
      const Screenshot shot = CaptureClientWhen(window, [&](const Screenshot& s) {
        for (const Part& part : c.parts) {
          if (!Shows(s, part)) return false;
        }
        return !c.clientSize || (s.width == c.clientSize->first && s.height == c.clientSize->second);
      });
      for (const Part& part : c.parts) {
        EXPECT_TRUE(Shows(shot, part)) << "part at " << part.left << ", " << part.top;
      }
      if (c.clientSize) {
        EXPECT_EQ(std::pair(shot.width, shot.height), *c.clientSize);
      }
    }
    EXPECT_EQ(CloseAndWait(window), c.status);
  }
  // The error line alone, and nothing else: no complaint of a library.
  EXPECT_EQ(ErrorOutput(), c.errorLine.empty() ? "" : c.errorLine + "\n");
  if (c.traced && system == System::Linux) {
    const TraceOutcome trace = TraceScript(c.script);
    EXPECT_EQ(trace.status, c.status);
    const std::string after = c.errorLine.substr(c.errorLine.find(": ") + 2);
    EXPECT_EQ(trace.errors, "corvane-pack: " + after + "\n");
  }
}

#ifdef CORVANE_TEST_WINDOWS
const System kSystems[] = {System::Linux, System::Windows};
#else
const System kSystems[] = {System::Linux};
#endif

class WithoutADisplay : public PackedProgram, public ::testing::WithParamInterface<System> {};

TEST_P(WithoutADisplay, ItSaysSoInOneLineAndEndsWithStatusTwo) {
  RunFor(GetParam());
  Start(Pack("caption(\"Hello\")\n"), "");

  EXPECT_EQ(WaitForExit(), 2);
  const std::string output = ErrorOutput();
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

INSTANTIATE_TEST_SUITE_P(Systems, WithoutADisplay, ::testing::ValuesIn(kSystems), [](const auto& info) {
  return std::string(info.param == System::Linux ? "Linux" : "Windows");
});

std::string NameOf(const ::testing::TestParamInfo<std::tuple<System, Case>>& info) {
  const System system = std::get<0>(info.param);
  return std::string(system == System::Linux ? "Linux_" : system == System::Windows ? "Windows_" : "Web_") +
         std::get<1>(info.param).name;
}

// A picture far larger than an icon becomes the icon at the largest size
// that window systems show, keeping its proportions.
struct HugeIconCase {
  int width, height;
  int iconWidth, iconHeight;
};

void PrintTo(const HugeIconCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class HugeIcon : public OnXvfb, public ::testing::WithParamInterface<std::tuple<System, HugeIconCase>> {};

TEST_P(HugeIcon, IsScaledDownToTheLargestIcon) {
  const auto& [system, c] = GetParam();
  RunFor(system);
  constexpr uint32_t kColour = 0xc00000;
  std::ofstream(folder_ / "big.png", std::ios::binary) << OneColourPng(c.width, c.height, kColour);
  Start(Pack("icon(\"big.png\")\ncaption(\"Big icon\")\n"));

  const WindowId window = user().WaitForWindow("Big icon");
  const std::vector<IconImage> icons = user().Icons(window);
  ASSERT_FALSE(icons.empty());
  for (const IconImage& icon : icons) {
    EXPECT_EQ(std::pair(icon.width, icon.height), std::pair(c.iconWidth, c.iconHeight));
    EXPECT_EQ(icon.pixels.at(icon.pixels.size() / 2) & 0xFFFFFF, kColour);
  }
  EXPECT_EQ(CloseAndWait(window), 0);
  EXPECT_EQ(ErrorOutput(), "");
}

std::string HugeIconName(const ::testing::TestParamInfo<HugeIcon::ParamType>& info) {
  const HugeIconCase& c = std::get<1>(info.param);
  return std::string(std::get<0>(info.param) == System::Linux ? "Linux_" : "Windows_") + std::to_string(c.width) +
         "x" + std::to_string(c.height);
}

const HugeIconCase kHugeIcons[] = {{.width = 5000, .height = 5000, .iconWidth = 256, .iconHeight = 256},
                                   {.width = 6000, .height = 1500, .iconWidth = 256, .iconHeight = 64},
                                   {.width = 1500, .height = 6000, .iconWidth = 64, .iconHeight = 256}};
INSTANTIATE_TEST_SUITE_P(Sizes, HugeIcon,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kHugeIcons)),
                         HugeIconName);

#ifdef CORVANE_TEST_WINDOWS
// Qt's reader refuses a picture of 6000 x 6000 pixels today (its allocation
// limit), so this size runs for the Windows program alone.
const HugeIconCase kLargestIcons[] = {{.width = 6000, .height = 6000, .iconWidth = 256, .iconHeight = 256}};
INSTANTIATE_TEST_SUITE_P(Largest, HugeIcon,
                         ::testing::Combine(::testing::Values(System::Windows), ::testing::ValuesIn(kLargestIcons)),
                         HugeIconName);
#endif

INSTANTIATE_TEST_SUITE_P(Hostile, BothSystems,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kHostileCases)),
                         [](const auto& info) {
                           const System system = std::get<0>(info.param);
                           return std::string(system == System::Linux ? "Linux_" : "Windows_") +
                                  std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Table, BothSystems,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kCases)), NameOf);

// A page has no folder of its own: the cases that need files beside the
// program have web cases of their own (tests/e2e/web_test.cpp).
std::vector<Case> CasesWithoutFiles() {
  std::vector<Case> cases;
  for (const Case& c : kCases) {
    if (c.files.empty()) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(WebTable, BothSystems,
                         ::testing::Combine(::testing::Values(System::Web), ::testing::ValuesIn(CasesWithoutFiles())),
                         NameOf);

// A close request while a box of the program is open ends the program,
// whichever box it is, and nothing more of the script runs.
struct CloseCase {
  const char* name;
  std::string script;
  std::string box;     // the title of the box that is open
  bool closeTheBox;    // through the box's own frame; else the run window is closed
  int status;
  std::string errorLine = {};  // the one line on standard error, when there is one
};

const std::string kForever = "while \"1\" = \"1\"\n";

const CloseCase kCloseCases[] = {
    {.name = "ErrorBoxInALoop",
     .script = "show()\ndim x\n" + kForever + "x = \"1\" / \"0\"\nend\n",
     .box = "Error",
     .closeTheBox = false,
     .status = 0,
     .errorLine = "script1: line 4: Division by zero"},
    // The box is all there is to see: its own close ends the program.
    {.name = "ErrorBoxOfAHiddenWindowInALoop",
     .script = "dim x\n" + kForever + "x = \"1\" / \"0\"\nend\n",
     .box = "Error",
     .closeTheBox = true,
     .status = 1,
     .errorLine = "script1: line 3: Division by zero"},
    {.name = "MessageBoxInALoop",
     .script = "show()\n" + kForever + "msgbox(\"Again?\", \"4\", \"Ask\")\nend\n",
     .box = "Ask",
     .closeTheBox = false,
     .status = 0},
    {.name = "InputBoxInALoop",
     .script = "show()\n" + kForever + "inputbox(\"Name?\", \"Ask\", \"\")\nend\n",
     .box = "Ask",
     .closeTheBox = false,
     .status = 0},
    {.name = "RunTimeErrorBox",
     .script = "show()\ncaption()\n",
     .box = "Run-time error",
     .closeTheBox = false,
     .status = 1,
     .errorLine = "script1: run-time error 5: Index out of range (line 2)"},
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// The same cases on a display without a window manager, where the close
// request comes as a manager would send it, and under openbox, whose close
// it is.
template <class OnDisplay>
class ClosingDuringABox : public OnDisplay, public ::testing::WithParamInterface<std::tuple<System, CloseCase>> {
 protected:
  void CloseAndExpectTheEnd(bool underManager) {
    const auto& [system, c] = this->GetParam();
    this->RunFor(system);
    if (system == System::Web) {
      if (!CanRunWebPrograms()) GTEST_SKIP() << "the web runner, Chromium or the page's driver is not there";
      return CloseInThePage(c, this->Pack(c.script));
    }
    if (underManager) this->LetTheManagerManageWine();
    this->Start(this->Pack(c.script));

    const WindowId box = this->user().WaitForWindow(c.box);
    const WindowId closed = c.closeTheBox ? box : this->user().WaitForWindow("Corvane Program");
    if (underManager) {
      this->user().CloseThroughManager(closed);
    } else {
      this->user().RequestClose(closed);
    }

    EXPECT_EQ(this->WaitForExit(), c.status);
    EXPECT_EQ(this->ErrorOutput(), c.errorLine.empty() ? "" : c.errorLine + "\n");
  }

  // The run window's close button, or the box's own, pressed with the mouse.
  void CloseInThePage(const CloseCase& c, const std::filesystem::path& program) {
    WebPage page("file://" + program.string(), this->folder_, this->folder_ / "stderr.txt");
    page.WaitForBox(c.box);
    if (c.closeTheBox) {
      EXPECT_TRUE(page.Click("Close"));
      EXPECT_EQ(page.WaitForExit(), c.status);
    } else {
      EXPECT_EQ(page.Close(), c.status);
    }
    EXPECT_EQ(page.Evaluate("document.querySelector('dialog') === null"), "true");
    EXPECT_EQ(this->ErrorOutput(), c.errorLine.empty() ? "" : c.errorLine + "\n");
  }
};

using ClosingDuringABoxOnXvfb = ClosingDuringABox<OnXvfb>;
using ClosingDuringABoxUnderAManager = ClosingDuringABox<UnderWindowManager>;

TEST_P(ClosingDuringABoxOnXvfb, EndsTheProgram) { CloseAndExpectTheEnd(false); }
TEST_P(ClosingDuringABoxUnderAManager, EndsTheProgram) { CloseAndExpectTheEnd(true); }

std::string CaseName(System system, const char* name) {
  return std::string(system == System::Linux ? "Linux_" : system == System::Windows ? "Windows_" : "Web_") + name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingDuringABoxOnXvfb,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kCloseCases)),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });
// A page has no window manager: its close buttons are its own.
INSTANTIATE_TEST_SUITE_P(WebTable, ClosingDuringABoxOnXvfb,
                         ::testing::Combine(::testing::Values(System::Web), ::testing::ValuesIn(kCloseCases)),
                         [](const auto& info) { return CaseName(System::Web, std::get<1>(info.param).name); });
INSTANTIATE_TEST_SUITE_P(Table, ClosingDuringABoxUnderAManager,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kCloseCases)),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });

// Each button set as the style numbers it: what Escape, a close request to
// the box and Return on the default answer.
enum class Act { Escape, Close, Return };

struct ButtonSetCase {
  const char* name;
  int style;
  Act act;
  // The answer the script stores; where the act does nothing, the box is
  // still open, and Return then answers its default.
  std::string answer;
  bool nothing = false;
  // Wine's own boxes answer these otherwise than Windows' do.
  bool wineDiffers = false;
};

const ButtonSetCase kButtonSets[] = {
    {.name = "OkEscape", .style = 0, .act = Act::Escape, .answer = "1", .wineDiffers = true},
    {.name = "OkClose", .style = 0, .act = Act::Close, .answer = "1"},
    {.name = "OkReturn", .style = 0, .act = Act::Return, .answer = "1"},
    {.name = "OkCancelEscape", .style = 1, .act = Act::Escape, .answer = "2"},
    {.name = "OkCancelClose", .style = 1, .act = Act::Close, .answer = "2"},
    {.name = "OkCancelReturn", .style = 1, .act = Act::Return, .answer = "1"},
    {.name = "AbortRetryIgnoreEscape",
     .style = 2,
     .act = Act::Escape,
     .answer = "3",
     .nothing = true,
     .wineDiffers = true},
    {.name = "AbortRetryIgnoreClose", .style = 2, .act = Act::Close, .answer = "3", .nothing = true},
    {.name = "AbortRetryIgnoreReturn", .style = 2, .act = Act::Return, .answer = "3"},
    {.name = "AbortRetryIgnoreReturnOnTheSecond", .style = 2 + 256, .act = Act::Return, .answer = "4"},
    {.name = "YesNoCancelEscape", .style = 3, .act = Act::Escape, .answer = "2"},
    {.name = "YesNoCancelClose", .style = 3, .act = Act::Close, .answer = "2"},
    {.name = "YesNoCancelReturn", .style = 3, .act = Act::Return, .answer = "6"},
    {.name = "YesNoCancelReturnOnTheThird", .style = 3 + 512, .act = Act::Return, .answer = "2"},
    {.name = "YesNoEscape", .style = 4, .act = Act::Escape, .answer = "6", .nothing = true, .wineDiffers = true},
    {.name = "YesNoClose", .style = 4, .act = Act::Close, .answer = "6", .nothing = true},
    {.name = "YesNoReturn", .style = 4, .act = Act::Return, .answer = "6"},
    {.name = "RetryCancelEscape", .style = 5, .act = Act::Escape, .answer = "2"},
    {.name = "RetryCancelClose", .style = 5, .act = Act::Close, .answer = "2"},
    {.name = "RetryCancelReturn", .style = 5, .act = Act::Return, .answer = "4"},
};

void PrintTo(const ButtonSetCase& c, std::ostream* out) { *out << c.name; }

class ButtonSets : public OnXvfb, public ::testing::WithParamInterface<std::tuple<System, ButtonSetCase>> {
 protected:
  // The close request is the close button of the box's title bar, which a
  // box without an Escape answer does not have.
  void AnswerInThePage(const ButtonSetCase& c, const std::filesystem::path& program) {
    WebPage page("file://" + program.string(), folder_, folder_ / "stderr.txt");
    page.WaitForBox("Ask");
    switch (c.act) {
      case Act::Escape: page.PressKeys({"Escape"}); break;
      case Act::Close: EXPECT_EQ(page.Click("Close"), !c.nothing); break;
      case Act::Return: page.PressKeys({"Return"}); break;
    }
    if (c.nothing) page.PressKeys({"Return"});
    page.WaitForCaption(c.answer);
    EXPECT_EQ(page.Close(), 0);
  }
};

TEST_P(ButtonSets, AnswerAsTheStyleSays) {
  const auto& [system, c] = GetParam();
  if (system == System::Windows && c.wineDiffers) GTEST_SKIP() << "Wine's own box answers this otherwise";
  RunFor(system);
  const std::string script = "dim r\nr == msgbox(\"Go on?\", \"" + std::to_string(c.style) + "\", \"Ask\")\ncaption(r)\n";
  if (system == System::Web) {
    if (!CanRunWebPrograms()) GTEST_SKIP() << "the web runner, Chromium or the page's driver is not there";
    return AnswerInThePage(c, Pack(script));
  }
  Start(Pack(script));

  const WindowId box = user().WaitForWindow("Ask");
  switch (c.act) {
    case Act::Escape: user().PressKeys(box, {"Escape"}); break;
    case Act::Close: user().RequestClose(box); break;
    case Act::Return: user().PressKeys(box, {"Return"}); break;
  }
  if (c.nothing) user().PressKeys(box, {"Return"});

  const WindowId window = user().WaitForWindow(c.answer);
  EXPECT_EQ(CloseAndWait(window), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonSets,
                         ::testing::Combine(::testing::ValuesIn(kSystems), ::testing::ValuesIn(kButtonSets)),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });

INSTANTIATE_TEST_SUITE_P(WebTable, ButtonSets,
                         ::testing::Combine(::testing::Values(System::Web), ::testing::ValuesIn(kButtonSets)),
                         [](const auto& info) { return CaseName(System::Web, std::get<1>(info.param).name); });

}  // namespace
}  // namespace corvane::e2e
