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
  std::vector<std::string> keysBefore;
  std::string typed;
  std::vector<std::string> keys;
};

// A part of the client area, in pixels, and what it shows.
struct Part {
  int left, top, width, height;
  bool dark;  // some pixel drawn or written there; else every pixel light
};

struct Case {
  const char* name;
  std::string script;
  std::vector<Answer> answers;  // the dialogs, in the order they come
  // The run window's title once the script has ended; none when the program
  // ends by itself.
  std::optional<std::string> caption;
  int status = 0;
  std::string errorLine = {};  // the one line on standard error, when there is one
  std::vector<Part> parts = {};
  std::optional<std::pair<int, int>> clientSize = {};  // in pixels, at 96 dpi
  // Files beside the program, in the folder it starts in: name and bytes.
  std::vector<std::pair<std::string, std::string>> files = {};
};

constexpr int kDark = 128;
constexpr int kLight = 200;

const std::string kAsk = "dim r\nr == msgbox(\"Go on?\", \"";
const std::string kAskName = "dim s\ns == inputbox(\"Your name?\", \"Ask\", \"friend\")\ncaption(\"Hi \" & s)\n";

const Case kCases[] = {
    {"EmptyScript", "", {}, "Corvane Program", 0, "", {}, std::pair{245, 171}},
    {"Caption", "caption(\"Hello\")\n", {}, "Hello"},
    {"EmptyCaption", "caption( )\n", {}, ""},
    {"CaptionInTheCodePage", "caption(\"Caf\xc3\xa9 \xe2\x82\xac" "5\")\n", {}, "Caf\xc3\xa9 \xe2\x82\xac" "5"},
    {"RunTimeError", "caption()\n", {{"Run-time error", {}, "", {"Return"}}}, std::nullopt, 1,
     "script1: run-time error 5: Index out of range (line 1)"},
    {"EvaluationErrorAndTheScriptGoesOn", "dim x\nx = \"1\" / \"0\"\ncaption(x)\n", {{"Error", {}, "", {"Return"}}},
     "1", 0, "script1: line 2: Division by zero"},
    {"MessageBoxOk", kAsk + "0\", \"Ask\")\ncaption(r)\n", {{"Ask", {}, "", {"Return"}}}, "1"},
    {"MessageBoxYesIsTheDefault", kAsk + "4\", \"Ask\")\ncaption(r)\n", {{"Ask", {}, "", {"Return"}}}, "6"},
    {"MessageBoxSecondButtonIsTheDefault", kAsk + "260\", \"Ask\")\ncaption(r)\n", {{"Ask", {}, "", {"Return"}}},
     "7"},
    {"MessageBoxEscapeIsCancel", kAsk + "1\", \"Ask\")\ncaption(r)\n", {{"Ask", {}, "", {"Escape"}}}, "2"},
    {"MessageBoxTabToNo", kAsk + "36\", \"Ask\")\ncaption(r)\n", {{"Ask", {}, "", {"Tab", "Return"}}}, "7"},
    {"TwoBoxesInOrder", "msgbox(\"one\", \"0\", \"First\")\nmsgbox(\"two\", \"64\", \"Second\")\ncaption(\"done\")\n",
     {{"First", {}, "", {"Return"}}, {"Second", {}, "", {"Return"}}}, "done"},
    {"InputBoxDefaultAnswer", kAskName, {{"Ask", {}, "", {"Return"}}}, "Hi friend"},
    {"InputBoxTypedAnswer", kAskName, {{"Ask", {"ctrl+a"}, "Ada Lovelace", {"Return"}}}, "Hi Ada Lovelace"},
    {"InputBoxTypingReplacesTheDefault", kAskName, {{"Ask", {}, "Ada", {"Return"}}}, "Hi Ada"},
    {"InputBoxCancelled", kAskName, {{"Ask", {}, "Ada", {"Escape"}}}, "Hi "},
    {"InputBoxAnswerInTheCodePage", "dim s\ns == inputbox(\"Name?\", \"Ask\", \"Caf\xc3\xa9\")\ncaption(s)\n",
     {{"Ask", {}, "", {"Return"}}}, "Caf\xc3\xa9"},
    // The diagonal of the client area, drawn once the window is shown.
    {"LineDrawnAfterShow", "show()\nline(\"0\", \"0\", \"3672\", \"2544\")\n", {}, "Corvane Program", 0, "",
     {{120, 80, 6, 6, true}, {200, 20, 20, 20, false}}},
    // Lines drawn while the window is hidden are never seen.
    {"LineDrawnBeforeShow", "line(\"0\", \"0\", \"3672\", \"2544\")\n", {}, "Corvane Program", 0, "",
     {{0, 0, 245, 171, false}}},
    // The window of a script that never ends is served while it runs, shows
    // what is drawn, and closes.
    {"ClosedWhileTheScriptLoops",
     "caption(\"Looping\")\nshow()\nline(\"0\", \"0\", \"3672\", \"2544\")\n"
     "dim n\nn = \"0\"\nwhile n = \"0\"\nn = \"0\"\nend\n",
     {}, "Looping", 0, "", {{120, 80, 6, 6, true}}},
    // A picture of 100 x 60 dark blue pixels under the window's top-left
    // corner; the rest of the client area keeps the window's own colour.
    {"PictureFromAFile", "picture(\"sky.png\")\n", {}, "Corvane Program", 0, "",
     {{10, 10, 20, 20, true}, {150, 100, 40, 40, false}}, std::nullopt, {{"sky.png", SolidPng(100, 60, 0x202080)}}},
    {"IconFromAFile", "icon(\"logo.ico\")\ncaption(\"With an icon\")\n", {}, "With an icon", 0, "", {},
     std::nullopt, {{"logo.ico", SolidIco(32, 0xc00000)}}},
    {"PictureThatIsNone", "picture(\"notes.png\")\n", {{"Run-time error", {}, "", {"Return"}}}, std::nullopt, 1,
     "script1: run-time error 7: Invalid picture: \"notes.png\" (line 1)", {}, std::nullopt,
     {{"notes.png", "not a picture"}}},
    // A format that one system's readers know and the other's do not.
    {"PictureOfAnotherFormat", "picture(\"sky.ppm\")\n", {{"Run-time error", {}, "", {"Return"}}}, std::nullopt, 1,
     "script1: run-time error 7: Invalid picture: \"sky.ppm\" (line 1)", {}, std::nullopt,
     {{"sky.ppm", "P6\n2 2\n255\n" + std::string(12, '\x40')}}},
    // Damage that the picture readers complain about: the program says only
    // what the runner says, or nothing when it shows the picture.
    {"PictureCutShort", "picture(\"sky.png\")\n", {{"Run-time error", {}, "", {"Return"}}}, std::nullopt, 1,
     "script1: run-time error 7: Invalid picture: \"sky.png\" (line 1)", {}, std::nullopt,
     {{"sky.png", SolidPng(100, 60, 0x202080).substr(0, 60)}}},
    {"PictureWithADamagedNote", "picture(\"sky.png\")\n", {}, "Corvane Program", 0, "",
     {{10, 10, 20, 20, true}}, std::nullopt, {{"sky.png", WithDamagedNote(SolidPng(100, 60, 0x202080))}}},
    {"PictureThatIsNotThere", "picture(\"nothere.png\")\n", {{"Run-time error", {}, "", {"Return"}}}, std::nullopt,
     1, "script1: run-time error 6: File not found: \"nothere.png\" (line 1)"},
    {"OutputBoxHoldsTheText", "create textbox(\"0\", \"0\")\nseltext(\"Hello World\")\n", {}, "Corvane Program", 0,
     "", {{2, 2, 60, 14, true}, {60, 100, 100, 40, false}}},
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

}  // namespace
}  // namespace corvane::e2e
