// Work done where the window is still served, as a slow picture is decoded:
// a shown window is served while the work runs on a worker thread, and a
// close meanwhile ends the program.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/error_of.h"
#include "tests/window/grid_backend.h"
#include "window/frm_run.h"

namespace corvane::testing {
namespace {

// Counts the turns that the window system is given, where a worker can see
// them, and asks for a close at the second.
class ServedBackend : public GridBackend {
 public:
  bool ServeEvents(std::chrono::milliseconds wait) override {
    if (++turns == 2 && closeAtSecondTurn) events->OnClose();
    return GridBackend::ServeEvents(wait);
  }
  void EndProgram(int status) override {
    GridBackend::EndProgram(status);
    ended = true;
  }
  std::atomic<int> turns = 0;
  std::atomic<bool> ended = false;
  bool closeAtSecondTurn = false;
};

class WhileServed : public ::testing::Test {
 protected:
  ServedBackend backend;
  frmRun window{backend};
};

TEST_F(WhileServed, AShownWindowIsServedWhileTheWorkRuns) {
  window.Show();
  const int before = backend.turns;
  window.WhileServed([&] {
    while (backend.turns < before + 2) std::this_thread::yield();
  });
  EXPECT_GE(backend.turns, before + 2);
}

TEST_F(WhileServed, ACloseDuringTheWorkEndsTheProgram) {
  window.Show();
  backend.turns = 0;
  backend.closeAtSecondTurn = true;
  window.WhileServed([&] {
    while (!backend.ended) std::this_thread::yield();
  });
  EXPECT_EQ(backend.endStatus, 0);
}

TEST_F(WhileServed, AHiddenWindowsWorkRunsOnItsOwnThreadAndServesNothing) {
  std::thread::id worker;
  window.WhileServed([&] { worker = std::this_thread::get_id(); });
  EXPECT_EQ(worker, std::this_thread::get_id());
  EXPECT_EQ(backend.turns, 0);
}

TEST_F(WhileServed, TheWorksErrorComesOutShownOrHidden) {
  const auto failing = [] { throw Error(ErrorKind::InvalidPicture); };
  EXPECT_EQ(ErrorOf([&] { window.WhileServed(failing); }), ErrorKind::InvalidPicture) << "hidden";
  window.Show();
  EXPECT_EQ(ErrorOf([&] { window.WhileServed(failing); }), ErrorKind::InvalidPicture) << "shown";
}

}  // namespace
}  // namespace corvane::testing
