// The run window on a desktop with a window manager and a second program, as
// users meet it: minimised and restored, covered, switched away from and
// back, closed from its frame.
#include <algorithm>
#include <thread>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

constexpr int kDark = 128;  // lines are drawn darker than this; the window's own grey is lighter

// A line across the middle of the window, from its left edge to its right.
const char* const kLineAcross =
    "show()\n"
    "scalewidth(\"100\")\n"
    "scaleheight(\"100\")\n"
    "line(\"0\", \"50\", \"100\", \"50\")\n";

bool DarkNear(const Screenshot& shot, int x, int y) {
  for (int row = std::max(0, y - 3); row <= std::min(shot.height - 1, y + 3); ++row) {
    if (shot.Brightness(x, row) < kDark) return true;
  }
  return false;
}

// Whether the middle row is dark (the line is there) or light (the window's
// background shows) at every twentieth of the width between `from` and `to`.
bool Across(const Screenshot& shot, double from, double to, bool dark) {
  for (int step = static_cast<int>(from * 20 + 0.5); step <= static_cast<int>(to * 20 + 0.5); ++step) {
    const int x = std::min(shot.width - 1, shot.width * step / 20);
    if (DarkNear(shot, x, shot.height / 2) != dark) return false;
  }
  return true;
}

bool LineAcross(const Screenshot& shot, double from, double to) { return Across(shot, from, to, true); }
bool BlankAcross(const Screenshot& shot, double from, double to) { return Across(shot, from, to, false); }

class RunWindowUnderWindowManager : public UnderWindowManager {
 protected:
  // Starts the script and returns its window once the line is seen in it.
  WindowId StartWithLineDrawn() {
    Start(Pack(kLineAcross));
    const WindowId window = user().WaitForWindow("Corvane Program");
    const auto drawn = [](const Screenshot& s) { return LineAcross(s, 0.05, 0.95); };
    if (!drawn(user().CaptureWhen(window, drawn))) throw std::runtime_error("the line is not drawn");
    return window;
  }

  // The window and its frame, and some more around them.
  Area AroundFrame(WindowId window) {
    const Area client = user().Placement(window);
    return {client.x - 20, client.y - 40, client.width + 40, client.height + 60};
  }
};

TEST_F(RunWindowUnderWindowManager, CoveredInPartLosesTheLineOnlyWhereItWasCovered) {
  const WindowId window = StartWithLineDrawn();

  const Area frame = AroundFrame(window);
  const Area client = user().Placement(window);
  const int middle = client.x + client.width / 2;
  Cover({middle, frame.y, frame.x + frame.width - middle, frame.height});
  Uncover();

  const Screenshot shot = user().CaptureWhen(window, [](const Screenshot& s) { return BlankAcross(s, 0.55, 0.95); });
  EXPECT_TRUE(BlankAcross(shot, 0.55, 0.95)) << "the right half was covered";
  EXPECT_TRUE(LineAcross(shot, 0.05, 0.45)) << "the left half was not";
  EXPECT_EQ(CloseAndWait(window), 0);
}

TEST_F(RunWindowUnderWindowManager, SwitchingToAnotherProgramAndBackKeepsTheWindowsSize) {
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

TEST_F(RunWindowUnderWindowManager, ManagersCloseEndsTheProgramWithStatusZero) {
  Start(Pack(kLineAcross));
  const WindowId window = user().WaitForWindow("Corvane Program");

  user().CloseThroughManager(window);

  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(ErrorOutput(), "");
}

struct CaptionCase {
  const char* what;
  std::string script;
  const char* caption;
};

TEST_F(RunWindowUnderWindowManager, FrameShowsTheCaption) {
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

TEST_F(RunWindowUnderWindowManager, WindowGivesTheManagerItsIconInTwoSizes) {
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

}  // namespace
}  // namespace corvane::e2e
