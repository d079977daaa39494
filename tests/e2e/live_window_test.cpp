// A window that a running script has shown: seen, painted and closable
// while the script still runs; a window it has not shown stays unseen.
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

constexpr int kDark = 128;  // the line is drawn darker than this; the background is lighter

bool DarkNear(const Screenshot& shot, int x, int y) {
  for (int row = std::max(0, y - 3); row <= std::min(shot.height - 1, y + 3); ++row) {
    if (shot.Brightness(x, row) < kDark) return true;
  }
  return false;
}

TEST_F(OnXvfb, AWindowShownBeforeAnEndlessLoopIsSeenWithItsLinesWhileTheLoopRuns) {
  Start(Pack("caption(\"Looping\")\nscalewidth(\"100\")\nscaleheight(\"100\")\nshow()\n"
             "line(\"0\", \"50\", \"100\", \"50\")\n" +
             std::string(kEndlessLoop)));
  const WindowId window = user().WaitForWindow("Looping");

  const auto painted = [](const Screenshot& s) {
    const int middle = s.height / 2;
    return DarkNear(s, s.width / 4, middle) && DarkNear(s, s.width * 3 / 4, middle) &&
           s.Brightness(s.width / 2, s.height / 4) >= kDark && s.Brightness(s.width / 2, s.height * 3 / 4) >= kDark;
  };
  const Screenshot shot = user().CaptureWhen(window, painted);
  EXPECT_TRUE(painted(shot)) << "the line, with the background painted above and below it";
  EXPECT_TRUE(IsRunning()) << "the script still loops";
  EXPECT_EQ(CloseAndWait(window), 0);
}

TEST_F(OnXvfb, TheWindowOfARunningScriptAnswersTheManagersPing) {
  Start(Pack("show()\n" + std::string(kEndlessLoop)));
  const WindowId window = user().WaitForWindow("Corvane Program");
  EXPECT_NO_THROW(user().Ping(window)) << "a window manager would call it not responding";
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(CloseAndWait(window), 0);
}

TEST_F(OnXvfb, ClosingTheWindowOfARunningScriptEndsItWithStatus0) {
  Start(Pack("show()\n" + std::string(kEndlessLoop)));
  const WindowId window = user().WaitForWindow("Corvane Program");
  EXPECT_EQ(CloseAndWait(window), 0);
}

// Pixels of the selection's colour, a strong blue, in the output box.
int SelectedPixels(const Screenshot& shot) {
  int selected = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t pixel = shot.At(x, y);
      const int red = pixel >> 16 & 0xFF, blue = pixel & 0xFF;
      selected += blue > red + 60;
    }
  }
  return selected;
}

TEST_F(OnXvfb, KeysPressedWhileTheScriptRunsReachNothingAndAfterItTheyDo) {
  const std::string box = "create textbox(\"0\", \"0\")\nseltext(\"Hello world\")\nshow()\n";
  const std::pair<const char*, std::string> cases[] = {
      {"while the script runs", box + kEndlessLoop},
      {"after the script", box},
  };
  for (const auto& [when, script] : cases) {
    SCOPED_TRACE(when);
    Start(Pack(script));
    const WindowId window = user().WaitForWindow("Corvane Program");
    const auto boxShown = [](const Screenshot& s) { return s.Brightness(s.width / 2, s.height * 3 / 4) >= 250; };
    user().CaptureWhen(window, boxShown);
    // Select all, as the box itself would take it.
    user().PressKeys(window, {"ctrl+a"});
    if (script == box) {
      const Screenshot shot = user().CaptureWhen(window, [](const Screenshot& s) { return SelectedPixels(s) > 0; });
      EXPECT_GT(SelectedPixels(shot), 0) << "the text is selected";
    } else {
      // Long enough for the window to be served many times over.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_EQ(SelectedPixels(user().Capture(window)), 0) << "nothing took the keys";
      EXPECT_TRUE(IsRunning());
    }
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

TEST_F(OnXvfb, AWindowThatARunningScriptHasNotShownIsNotSeen) {
  const char* const cases[] = {"", "show()\nhide()\n", "view()\ndontview()\n"};
  for (const char* shown : cases) {
    SCOPED_TRACE(shown);
    // The script says that it runs by starting a program that makes a file.
    std::filesystem::remove(folder_ / "running");
    Start(Pack(std::string(shown) + "shell(\"/usr/bin/touch running\")\n" + kEndlessLoop));
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(folder_ / "running") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(folder_ / "running"));
    // Long enough for a window that were shown to be mapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(user().ShownTitles().empty());
    EXPECT_TRUE(IsRunning());
    Stop();
  }
}

}  // namespace
}  // namespace corvane::e2e
