// The run window on a desktop with a window manager and a second program, as
// users meet it: minimised and restored, covered, switched away from and
// back, closed from its frame.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"

namespace corvane::e2e {
namespace {

constexpr int kDark = 128;  // lines are drawn darker than this; the window's own grey is lighter

// What lies under the line: the window's own colour, or a picture larger than
// the window, of one light colour.
struct Background {
  const char* what;
  std::string script;
};
constexpr uint32_t kPictureColour = 0xf0e080;
const Background kBackgrounds[] = {
    {"on the window's own colour", ""},
    {"on a picture", "picture(\"back.png\")\n"},
};

// Whether the script has ended when the user acts, or still runs.
struct When {
  const char* what;
  const char* scriptEnd;
};
const When kWhens[] = {
    {"after the script", ""},
    {"while the script runs", kEndlessLoop},
};

// A line across the middle of the window, from its left edge to its right.
const char* const kLineAcross =
    "show()\n"
    "scalewidth(\"100\")\n"
    "scaleheight(\"100\")\n"
    "line(\"0\", \"50\", \"100\", \"50\")\n";

// The columns at every twentieth of the width between `from` and `to`.
std::vector<int> Columns(const Screenshot& shot, double from, double to) {
  std::vector<int> columns;
  for (int step = static_cast<int>(from * 20 + 0.5); step <= static_cast<int>(to * 20 + 0.5); ++step) {
    columns.push_back(std::min(shot.width - 1, shot.width * step / 20));
  }
  return columns;
}

// The rows around the middle, where the line is.
bool AroundTheMiddle(const Screenshot& shot, int x, const std::function<bool(uint32_t)>& holds) {
  for (int y = shot.height / 2 - 3; y <= shot.height / 2 + 3; ++y) {
    if (!holds(shot.At(x, y))) return false;
  }
  return true;
}

bool Dark(uint32_t pixel) {
  return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3 < kDark;
}

bool LineAcross(const Screenshot& shot, double from, double to) {
  for (const int x : Columns(shot, from, to)) {
    if (AroundTheMiddle(shot, x, [](uint32_t p) { return !Dark(p); })) return false;
  }
  return true;
}

// Where the line was, the background is as it is a quarter of the way down,
// where nothing was drawn: the window's own colour or the picture.
bool BackgroundAcross(const Screenshot& shot, double from, double to) {
  for (const int x : Columns(shot, from, to)) {
    const uint32_t background = shot.At(x, shot.height / 4);
    if (Dark(background) || !AroundTheMiddle(shot, x, [&](uint32_t p) { return p == background; })) return false;
  }
  return true;
}

std::string WhatIsSeen(const Screenshot& shot) {
  return LineAcross(shot, 0.05, 0.95) ? "the whole line is still there" : "part of the line or something else is there";
}

// Each case runs for the Linux program and, where it is built, for the
// Windows program under Wine.
class RunWindowUnderWindowManager : public UnderWindowManager, public ::testing::WithParamInterface<System> {
 protected:
  void SetUp() override {
    UnderWindowManager::SetUp();
    RunFor(GetParam());
    LetTheManagerManageWine();
  }
};

// What the window system exposes again after a cover or a minimise. Wine
// shows such parts from its own copy of the window, as Windows does with
// desktop composition, and never asks the program to repaint them: there the
// drawing stays whatever the program does, so these cases are the Linux
// program's.
class ExposedUnderWindowManager : public RunWindowUnderWindowManager {
 protected:
  void SetUp() override {
    RunWindowUnderWindowManager::SetUp();
    if (!IsSkipped()) std::ofstream(folder_ / "back.png", std::ios::binary) << SolidPng(400, 300, kPictureColour);
  }

  // Starts the script and returns its window once the line is seen in it,
  // and is still seen when the program and the manager are done with showing
  // the window.
  WindowId StartWithLineDrawn(const Background& background, const When& when) {
    Start(Pack(background.script + kLineAcross + when.scriptEnd));
    const WindowId window = user().WaitForWindow("Corvane Program");
    const auto drawn = [](const Screenshot& s) { return LineAcross(s, 0.05, 0.95); };
    if (!drawn(user().CaptureWhen(window, drawn))) throw std::runtime_error("the line is not drawn");
    user().Settle(window);
    const Screenshot shot = user().Capture(window);
    if (!drawn(shot)) throw std::runtime_error("the line is gone before anything covered it");
    if (!background.script.empty() && shot.At(shot.width / 2, shot.height / 4) != kPictureColour) {
      throw std::runtime_error("the picture is not shown");
    }
    return window;
  }

  // Each background with each moment.
  static std::vector<std::pair<Background, When>> Combinations() {
    std::vector<std::pair<Background, When>> combinations;
    for (const auto& background : kBackgrounds) {
      for (const auto& when : kWhens) combinations.emplace_back(background, when);
    }
    return combinations;
  }

  // The window and its frame, and some more around them.
  Area AroundFrame(WindowId window) {
    const Area client = user().Placement(window);
    return {client.x - 20, client.y - 40, client.width + 40, client.height + 60};
  }

  // The window's content once the background shows where the line was,
  // between `from` and `to`.
  Screenshot CaptureCleared(WindowId window, double from, double to) {
    return user().CaptureWhen(window, [&](const Screenshot& s) { return BackgroundAcross(s, from, to); });
  }
};

TEST_P(ExposedUnderWindowManager, MinimisedAndRestoredShowsTheBackgroundWhereTheLineWas) {
  for (const auto& [background, when] : Combinations()) {
    SCOPED_TRACE(std::string(background.what) + ", " + when.what);
    const WindowId window = StartWithLineDrawn(background, when);

    user().Minimise(window);
    ASSERT_TRUE(user().WaitUntilGone(window));
    user().SwitchTo(window);
    ASSERT_TRUE(user().WaitUntilActive(window));

    const Screenshot shot = CaptureCleared(window, 0.05, 0.95);
    EXPECT_TRUE(BackgroundAcross(shot, 0.05, 0.95)) << WhatIsSeen(shot);
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

TEST_P(ExposedUnderWindowManager, FullyCoveredAndUncoveredShowsTheBackgroundWhereTheLineWas) {
  for (const auto& [background, when] : Combinations()) {
    SCOPED_TRACE(std::string(background.what) + ", " + when.what);
    const WindowId window = StartWithLineDrawn(background, when);

    Cover(AroundFrame(window));
    Uncover();

    const Screenshot shot = CaptureCleared(window, 0.05, 0.95);
    EXPECT_TRUE(BackgroundAcross(shot, 0.05, 0.95)) << WhatIsSeen(shot);
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

TEST_P(ExposedUnderWindowManager, CoveredInPartLosesTheLineOnlyWhereItWasCovered) {
  for (const auto& [background, when] : Combinations()) {
    SCOPED_TRACE(std::string(background.what) + ", " + when.what);
    const WindowId window = StartWithLineDrawn(background, when);

    const Area frame = AroundFrame(window);
    const Area client = user().Placement(window);
    const int middle = client.x + client.width / 2;
    Cover({middle, frame.y, frame.x + frame.width - middle, frame.height});
    Uncover();

    const Screenshot shot = CaptureCleared(window, 0.55, 0.95);
    EXPECT_TRUE(BackgroundAcross(shot, 0.55, 0.95)) << "the right half was covered";
    EXPECT_TRUE(LineAcross(shot, 0.05, 0.45)) << "the left half was not";
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

TEST_P(RunWindowUnderWindowManager, SwitchingToAnotherProgramAndBackKeepsTheWindowsSize) {
  Start(Pack(""));
  const WindowId window = user().WaitForWindow("Corvane Program");
  ASSERT_TRUE(user().WaitUntilActive(window));
  user().Settle(window);
  const Area first = user().Placement(window);

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    user().SwitchTo(other());
    ASSERT_TRUE(user().WaitUntilActive(other()));
    // The toolkit takes the window for inactive only once the focus has
    // stayed away for a moment; nothing outside the program shows when.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    user().SwitchTo(window);
    ASSERT_TRUE(user().WaitUntilActive(window));
    user().Settle(window);

    const Area now = user().Placement(window);
    EXPECT_EQ(now.width, first.width);
    EXPECT_EQ(now.height, first.height);
  }
  EXPECT_EQ(CloseAndWait(window), 0);
}

TEST_P(RunWindowUnderWindowManager, ManagersCloseEndsTheProgramWithStatusZero) {
  for (const auto& when : kWhens) {
    SCOPED_TRACE(when.what);
    Start(Pack(kLineAcross + std::string(when.scriptEnd)));
    const WindowId window = user().WaitForWindow("Corvane Program");
    ASSERT_TRUE(user().WaitUntilActive(window));

    user().CloseThroughManager(window);

    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(ErrorOutput(), "");
  }
}

struct CaptionCase {
  const char* what;
  std::string script;
  const char* caption;
};

TEST_P(RunWindowUnderWindowManager, FrameShowsTheCaption) {
  const CaptionCase cases[] = {
      {"the program's own", "", "Corvane Program"},
      {"set before the window is shown", "caption(\"Hello\")\n", "Hello"},
      {"set while it is shown", "show()\ncaption(\"Grüße für 5 €\")\n", "Grüße für 5 €"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Pack(c.script));
    const WindowId window = user().WaitForWindow(c.caption);

    EXPECT_TRUE(WaitUntil([&] { return user().FrameTitle(window) == c.caption; }))
        << "the frame shows \"" << user().FrameTitle(window) << "\"";
    const std::vector<long> frame = user().FrameExtents(window);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_GT(frame[2], 10) << "the frame has a title bar above the window";
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

TEST_P(RunWindowUnderWindowManager, WindowGivesTheManagerItsIconInTwoSizes) {
  Start(Pack(""));
  const WindowId window = user().WaitForWindow("Corvane Program");

  const std::vector<IconImage> icons = user().Icons(window);
  std::vector<int> sizes;
  for (const auto& icon : icons) {
    EXPECT_EQ(icon.width, icon.height);
    const bool seen = std::any_of(icon.pixels.begin(), icon.pixels.end(), [](uint32_t p) { return p >> 24 != 0; });
    EXPECT_TRUE(seen) << "the " << icon.width << " pixel image is not all transparent";
    sizes.push_back(icon.width);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 32}));
  EXPECT_EQ(CloseAndWait(window), 0);
}

// The manager's close of a box answers as Escape does. A box that asks for
// one of its answers stays open, and asks the manager for a frame without a
// close (which openbox gives it all the same).
TEST_P(RunWindowUnderWindowManager, ManagersCloseOfABoxAnswersAsEscapeDoes) {
  constexpr long kMotifClose = 0x20;
  struct CloseCase {
    int style;
    std::optional<std::string> answer;  // none: the box stays, and Return answers its default
    std::string byDefault;
  };
  const CloseCase cases[] = {{0, "1", "1"}, {1, "2", "1"}, {2, std::nullopt, "3"}, {4, std::nullopt, "6"}};
  for (const CloseCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    Start(Pack("dim r\nr == msgbox(\"Go on?\", \"" + std::to_string(c.style) + "\", \"Ask\")\ncaption(r)\n"));
    const WindowId box = user().WaitForWindow("Ask");
    if (!c.answer && GetParam() == System::Linux) {
      const std::optional<long> functions = user().MotifFunctions(box);
      ASSERT_TRUE(functions.has_value());
      EXPECT_EQ(*functions & kMotifClose, 0);
    }

    user().CloseThroughManager(box);
    if (!c.answer) user().PressKeys(box, {"Return"});

    EXPECT_EQ(CloseAndWait(user().WaitForWindow(c.answer.value_or(c.byDefault))), 0);
  }
}

#ifdef CORVANE_TEST_WINDOWS
const System kSystems[] = {System::Linux, System::Windows};
#else
const System kSystems[] = {System::Linux};
#endif

std::string SystemName(const ::testing::TestParamInfo<System>& info) {
  return info.param == System::Linux ? "Linux" : "Windows";
}

INSTANTIATE_TEST_SUITE_P(Systems, RunWindowUnderWindowManager, ::testing::ValuesIn(kSystems), SystemName);
INSTANTIATE_TEST_SUITE_P(Systems, ExposedUnderWindowManager, ::testing::Values(System::Linux), SystemName);

}  // namespace
}  // namespace corvane::e2e
