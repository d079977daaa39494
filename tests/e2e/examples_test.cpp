// The example scripts, packed and used as the README tells a newcomer to.
#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

const std::string kExamples = CORVANE_EXAMPLES;

// The right and bottom edges are exclusive, and one pixel darker than 128 is enough. An empty
// range gives false.
bool DarkAround(const Screenshot& shot, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (shot.Brightness(x, y) < 128) return true;
    }
  }
  return false;
}

TEST_F(OnXvfb, HelloGreetsAndWaitsInItsWindow) {
  Start(PackFile(kExamples + "/hello.cvn"));

  const WindowId greeting = user().WaitForWindow("Corvane");
  user().PressKeys(greeting, {"Return"});

  EXPECT_EQ(CloseAndWait(user().WaitForWindow("Hello")), 0);
}

TEST_F(OnXvfb, TourAsksForANameAndShowsTextAndDrawing) {
  Start(PackFile(kExamples + "/tour.cvn"));

  const WindowId welcome = user().WaitForWindow("Corvane tour");
  user().PressKeys(welcome, {"Return"});
  // The next dialog has the same title, so looking for it earlier could find this one again.
  ASSERT_TRUE(user().WaitUntilGone(welcome));
  const WindowId question = user().WaitForWindow("Corvane tour");
  // Selects what the field holds, so that the typed name replaces it and the later title ends in
  // "Ada".
  user().PressKeys(question, {"ctrl+a"});
  user().Type(question, "Ada");
  user().PressKeys(question, {"Return"});

  const WindowId window = user().WaitForWindow("Corvane tour for Ada");
  const auto fanAndText = [](const Screenshot& s) {
    // At 640 by 480 this searches columns 318 to 322 and rows 120 to 239, the text check columns 4
    // to 319 and rows 320 to 475.
    const bool fan = DarkAround(s, s.width / 2 - 2, s.height / 4, s.width / 2 + 3, s.height / 2);
    const bool text = DarkAround(s, 4, s.height * 2 / 3, s.width / 2, s.height - 4);
    const bool drawn = s.Brightness(s.width / 10, s.height / 10) > 200;
    return fan && text && drawn;
  };
  EXPECT_TRUE(fanAndText(user().CaptureWhen(window, fanAndText)));
  EXPECT_EQ(CloseAndWait(window), 0);
}

}  // namespace
}  // namespace corvane::e2e
