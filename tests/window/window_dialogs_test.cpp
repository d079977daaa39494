// What a box means for the run: the answer of a box closed through its
// frame, and how a close ends the program while a box is open.
#include "window/window_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/window/grid_backend.h"

namespace corvane::testing {
namespace {

using enum MessageBoxButton;

// Answers each box as the test says, and keeps what it was shown.
class ScriptedDialogs : public DialogBackend {
 public:
  std::function<std::optional<MessageBoxButton>()> answer;
  std::string title;
  MessageBoxDescription shown;

  std::optional<MessageBoxButton> ShowMessageBox(const std::string&, const std::string& boxTitle,
                                                 const MessageBoxDescription& box) override {
    title = boxTitle;
    shown = box;
    return answer();
  }
  std::string ShowInputBox(const std::string&, const std::string&, const std::string&) override {
    answer();
    return {};
  }
};

class Boxes : public ::testing::Test {
 protected:
  GridBackend backend;
  frmRun window{backend};
  ScriptedDialogs boxes;
  WindowDialogs dialogs{boxes, window};

  // The box is closed through its frame.
  void CloseTheBox() {
    boxes.answer = [] { return std::nullopt; };
  }
  // The run window is asked to close while the box is open.
  void CloseTheWindow() {
    boxes.answer = [this]() -> std::optional<MessageBoxButton> {
      window.OnClose();
      return Ok;
    };
  }
};

TEST_F(Boxes, AMessageBoxClosedThroughItsFrameGivesEscapesAnswer) {
  const std::pair<int32_t, MessageBoxButton> cases[] = {{0, Ok}, {1, Cancel}, {3, Cancel}, {5, Cancel}, {48, Ok}};
  CloseTheBox();
  for (const auto& [style, answer] : cases) {
    EXPECT_EQ(dialogs.MessageBox("Go on?", style, "Ask"), answer) << "style " << style;
  }
  EXPECT_EQ(backend.endStatus, std::nullopt);
}

TEST_F(Boxes, TheErrorBoxClosedThroughItsFrameEndsAProgramWhoseWindowIsHidden) {
  CloseTheBox();
  dialogs.ExpressionErrorBox("Division by zero");
  EXPECT_EQ(boxes.title, "Error");
  EXPECT_EQ(boxes.shown, DescribeMessageBox(kWarningStyle));
  EXPECT_EQ(backend.endStatus, 1);
}

TEST_F(Boxes, TheErrorBoxLetsTheRunGoOnAfterOkOrWhileTheWindowIsShown) {
  boxes.answer = [] { return Ok; };
  dialogs.ExpressionErrorBox("Division by zero");
  EXPECT_EQ(backend.endStatus, std::nullopt) << "OK, Return and Escape";

  window.Show();
  CloseTheBox();
  dialogs.ExpressionErrorBox("Division by zero");
  EXPECT_EQ(backend.endStatus, std::nullopt) << "the run window can be closed instead";
}

TEST_F(Boxes, ACloseRequestWhileABoxIsOpenEndsTheProgram) {
  CloseTheWindow();
  dialogs.MessageBox("Go on?", 4, "Ask");
  EXPECT_EQ(backend.endStatus, 0) << "message box";
  backend.endStatus.reset();
  dialogs.InputBox("Name?", "Ask", "");
  EXPECT_EQ(backend.endStatus, 0) << "input box";
  backend.endStatus.reset();
  dialogs.ExpressionErrorBox("Division by zero");
  EXPECT_EQ(backend.endStatus, 0) << "the \"Error\" box";
}

TEST_F(Boxes, ACloseRequestDuringTheBoxOfAFailedRunEndsTheProgramWithStatusOne) {
  CloseTheWindow();
  dialogs.FailureBox("Run-time error 5: Index out of range", "Run-time error");
  EXPECT_EQ(boxes.title, "Run-time error");
  EXPECT_EQ(boxes.shown, DescribeMessageBox(kFailureStyle));
  EXPECT_EQ(backend.endStatus, 1);
}

}  // namespace
}  // namespace corvane::testing
