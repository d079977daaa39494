// The message box and the input box, answered from the keyboard; the script
// puts the answer into the window's title, where the test reads it.
#include "tests/e2e/end_to_end.h"

namespace corvane::e2e {
namespace {

struct MessageBoxCase {
  const char* style;
  std::vector<std::string> keys;
  const char* button;
};

TEST_F(OnXvfb, MessageBoxGivesTheButtonPressed) {
  const MessageBoxCase cases[] = {
      {"0", {"Return"}, "1"},      // OK
      {"4", {"Return"}, "6"},      // Yes and No: Yes is the default
      {"260", {"Return"}, "7"},    // the second button, No, is the default
      {"1", {"Escape"}, "2"},      // Escape is Cancel
      {"36", {"Tab", "Return"}, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    Start(Pack("dim r\nr == msgbox(\"Go on?\", \"" + std::string(c.style) + "\", \"Ask\")\ncaption(r)\n"));

    user().PressKeys(user().WaitForWindow("Ask"), c.keys);

    EXPECT_EQ(CloseAndWait(user().WaitForWindow(c.button)), 0);
  }
}

struct InputBoxCase {
  const char* what;
  std::vector<std::string> keysBefore;
  std::string typed;
  std::vector<std::string> keysAfter;
  const char* title;
};

TEST_F(OnXvfb, InputBoxGivesTheAnswerTyped) {
  const InputBoxCase cases[] = {
      {"default answer", {}, "", {"Return"}, "Hi friend"},
      {"typed answer", {"ctrl+a"}, "Ada Lovelace", {"Return"}, "Hi Ada Lovelace"},
      {"cancelled", {}, "Ada", {"Escape"}, "Hi "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Pack("dim s\ns == inputbox(\"Your name?\", \"Ask\", \"friend\")\ncaption(\"Hi \" & s)\n"));

    const WindowId box = user().WaitForWindow("Ask");
    user().PressKeys(box, c.keysBefore);
    user().Type(box, c.typed);
    user().PressKeys(box, c.keysAfter);

    EXPECT_EQ(CloseAndWait(user().WaitForWindow(c.title)), 0);
  }
}

}  // namespace
}  // namespace corvane::e2e
