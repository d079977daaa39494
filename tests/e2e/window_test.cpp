// What the run window shows: the output box and its text, and lines drawn
// in the script's own scale, looked at in screenshots of the real window.
#include <algorithm>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/late_framing_manager.h"

namespace corvane::e2e {
namespace {

constexpr int kDark = 128;   // text and lines are drawn darker than this
constexpr int kWhite = 250;  // the box is white; the window's own grey is darker

// The number of separate bands of rows that hold a dark pixel between the
// columns left and right: the lines of text in that part of the window.
int TextLines(const Screenshot& shot, int left, int right) {
  int lines = 0;
  bool inLine = false;
  for (int y = 4; y < shot.height - 4; ++y) {
    bool dark = false;
    for (int x = left; x < right && !dark; ++x) dark = shot.Brightness(x, y) < kDark;
    if (dark && !inLine) ++lines;
    inLine = dark;
  }
  return lines;
}

bool DarkNear(const Screenshot& shot, int x, int y) {
  for (int row = std::max(0, y - 3); row <= std::min(shot.height - 1, y + 3); ++row) {
    if (shot.Brightness(x, row) < kDark) return true;
  }
  return false;
}

const char* const kLineBreak =
    "dim cr, lf, nl\n"
    "cr == chr(\"13\")\n"
    "lf == chr(\"10\")\n"
    "nl = cr & lf\n";

struct TextCase {
  const char* what;
  std::string writes;
  int lines;
};

TEST_F(OnXvfb, OutputBoxShowsTheTextWithItsLineBreaks) {
  const TextCase cases[] = {
      {"one write", "seltext(\"Hello World\")\n", 1},
      {"writes append", "seltext(\"Hello\")\nseltext(\" World\")\n", 1},
      {"CR LF breaks the line", "seltext(\"Hello\")\nseltext(nl)\nseltext(\"World\")\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Pack(std::string(kLineBreak) + "create textbox(\"0\", \"0\")\n" + c.writes));
    const WindowId window = user().WaitForWindow("Corvane Program");

    const auto boxFilled = [](const Screenshot& s) {
      return s.Brightness(s.width / 3, s.height * 3 / 4) >= kWhite;
    };
    const Screenshot shot = user().CaptureWhen(window, [&](const Screenshot& s) {
      return boxFilled(s) && TextLines(s, 4, s.width / 2) == c.lines;
    });
    EXPECT_TRUE(boxFilled(shot)) << "the box fills the window";
    EXPECT_EQ(TextLines(shot, 4, shot.width / 2), c.lines);
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

// Qt would put the program's name in an empty title.
TEST_F(OnXvfb, DialogsGivenAnEmptyTitleShowNone) {
  Start(Pack("msgbox(\"Go on?\", \"0\", \"\")\ndim s\ns == inputbox(\"Name?\", \"\", \"x\")\ncaption(\"done\")\n"));
  for (const char* dialog : {"message box", "input box"}) {
    SCOPED_TRACE(dialog);
    const WindowId box = user().WaitForWindow("");
    user().PressKeys(box, {"Return"});
    ASSERT_TRUE(user().WaitUntilGone(box));
  }
  EXPECT_EQ(CloseAndWait(user().WaitForWindow("done")), 0);
}

TEST_F(OnXvfb, OutputBoxReachesFromWhereItWasPlacedToBeyondTheEdges) {
  Start(Pack("scalewidth(\"100\")\nscaleheight(\"100\")\ncreate textbox(\"40\", \"40\")\n"));
  const WindowId window = user().WaitForWindow("Corvane Program");

  const Screenshot shot = user().CaptureWhen(window, [](const Screenshot& s) {
    return s.Brightness(s.width * 7 / 10, s.height * 9 / 10) >= kWhite;
  });
  EXPECT_LT(shot.Brightness(shot.width / 5, shot.height / 5), kWhite) << "above and left of the box";
  EXPECT_GE(shot.Brightness(shot.width * 7 / 10, shot.height * 7 / 10), kWhite) << "inside the box";
  EXPECT_GE(shot.Brightness(shot.width * 7 / 10, shot.height * 9 / 10), kWhite) << "down to the bottom edge";
  EXPECT_GE(shot.Brightness(shot.width - 2, shot.height * 7 / 10), kWhite) << "out to the right edge";
  EXPECT_EQ(CloseAndWait(window), 0);
}

struct LineCase {
  const char* what;
  std::string scale;
  double row;  // where the line lies, as a part of the window's height
};

TEST_F(OnXvfb, LineDrawnAfterShowIsSeenWhereTheScalePutsIt) {
  const LineCase cases[] = {
      {"y runs down", "scalewidth(\"100\")\nscaleheight(\"100\")\n", 0.25},
      {"y runs up", "scaletop(\"100\")\nscalewidth(\"100\")\nscaleheight(\"-100\")\n", 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Pack("show()\n" + c.scale + "line(\"0\", \"25\", \"100\", \"25\")\n"));
    const WindowId window = user().WaitForWindow("Corvane Program");

    const auto lineSeen = [&](const Screenshot& s) {
      const int y = static_cast<int>(s.height * c.row);
      return DarkNear(s, s.width / 4, y) && DarkNear(s, s.width / 2, y) && DarkNear(s, s.width * 3 / 4, y);
    };
    const auto middleBlank = [](const Screenshot& s) { return s.Brightness(s.width / 2, s.height / 2) >= kDark; };
    const Screenshot shot =
        user().CaptureWhen(window, [&](const Screenshot& s) { return lineSeen(s) && middleBlank(s); });
    EXPECT_TRUE(lineSeen(shot));
    EXPECT_TRUE(middleBlank(shot)) << "the window is drawn and has nothing in the middle";
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

// X exposes nothing of a window made smaller: what is left keeps its lines.
TEST_F(OnXvfb, AWindowMadeSmallerKeepsTheLinesInWhatIsLeft) {
  Start(Pack("show()\nline(\"0\", \"750\", \"3672\", \"750\")\ncaption(\"Drawn\")\n"));
  const WindowId window = user().WaitForWindow("Drawn");
  const auto lineAt50 = [](const Screenshot& s) { return DarkNear(s, 10, 50) && DarkNear(s, s.width - 10, 50); };
  ASSERT_TRUE(lineAt50(user().CaptureWhen(window, lineAt50)));

  user().Resize(window, 150, 100);
  ASSERT_TRUE(WaitUntil([&] { return user().Placement(window).width == 150; }));
  user().Ping(window);
  const Screenshot shot = user().Capture(window);
  EXPECT_TRUE(lineAt50(shot)) << "the line across what is left";
  EXPECT_EQ(CloseAndWait(window), 0);
}

// A manager that frames windows maps the window before its frame, and a busy
// one shows the frame a good while later: the window is seen only then, and
// the line drawn right after show() is there.
TEST_F(OnXvfb, LineDrawnAfterShowIsSeenWhenTheManagerShowsTheFrameLate) {
  const LateFramingManager manager(Display(), std::chrono::milliseconds(300));
  Start(Pack("show()\nscalewidth(\"100\")\nscaleheight(\"100\")\nline(\"0\", \"50\", \"100\", \"50\")\n"
             "caption(\"Drawn\")\n"));
  const WindowId window = user().WaitForWindow("Drawn");

  const auto drawn = [](const Screenshot& s) {
    const int y = s.height / 2;
    const bool background = s.Brightness(s.width / 2, s.height / 4) >= kDark;
    return background && DarkNear(s, s.width / 4, y) && DarkNear(s, s.width * 3 / 4, y);
  };
  EXPECT_TRUE(drawn(user().CaptureWhen(window, drawn))) << "the line on the window's background";
  // Once the program has answered, it has handled the frame's exposure.
  user().Ping(window);
  EXPECT_TRUE(drawn(user().Capture(window))) << "the line stays";
  EXPECT_EQ(CloseAndWait(window), 0);
}

}  // namespace
}  // namespace corvane::e2e
