// The exposures that the X server sends for the run window, told apart from
// Qt's own, fed in as the server's events would arrive.
#include "qt/x11/server_exposures.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QWidget>

namespace corvane {
namespace {

// The X protocol sets this top bit of the event type on events that a client sent with SendEvent.
constexpr uint8_t kSentByAClient = 0x80;

class ServerExposuresTest : public ::testing::Test {
 protected:
  // winId makes the native window if there is none yet, so the id exists before any event names
  // it.
  ServerExposuresTest() { id = static_cast<uint32_t>(window.winId()); }

  bool Feed(void* event) { return watcher.nativeEventFilter("xcb_generic_event_t", event, nullptr); }

  void Map(uint32_t which) {
    xcb_map_notify_event_t map{};
    map.response_type = XCB_MAP_NOTIFY;
    map.event = which;
    map.window = which;
    Feed(&map);
  }

  void Expose(uint32_t which, const QRect& part, uint16_t partsToCome, uint8_t flag = 0) {
    xcb_expose_event_t expose{};
    expose.response_type = XCB_EXPOSE | flag;
    expose.window = which;
    expose.x = static_cast<uint16_t>(part.x());
    expose.y = static_cast<uint16_t>(part.y());
    expose.width = static_cast<uint16_t>(part.width());
    expose.height = static_cast<uint16_t>(part.height());
    // The protocol's count says how many parts of the same exposure still follow; 0 marks the last
    // one.
    expose.count = partsToCome;
    EXPECT_FALSE(Feed(&expose)) << "Qt still handles the event";
  }

  QWidget window;
  uint32_t id = 0;
  std::vector<std::vector<QRect>> exposures;
  // Declared after the window and the list that it refers to, so the watcher is built after them
  // and destroyed before them.
  ServerExposures watcher{window,
                          [this](std::span<const QRect> parts) { exposures.emplace_back(parts.begin(), parts.end()); }};
};

TEST_F(ServerExposuresTest, AnExposureIsGivenWholeWhenItsLastPartArrives) {
  Expose(id, {0, 0, 100, 20}, 2);
  Expose(id, {0, 20, 30, 40}, 1);
  EXPECT_TRUE(exposures.empty()) << "more parts are to come";
  // The counts ran 2, 1, 0: only now is the callback run, once, with the three parts in the order
  // they came.
  Expose(id, {60, 20, 40, 40}, 0);
  ASSERT_EQ(exposures.size(), 1u);
  EXPECT_EQ(exposures[0], (std::vector<QRect>{{0, 0, 100, 20}, {0, 20, 30, 40}, {60, 20, 40, 40}}));

  Expose(id, {5, 5, 10, 10}, 0, kSentByAClient);
  ASSERT_EQ(exposures.size(), 2u) << "an exposure that a client sent counts alike";
  EXPECT_EQ(exposures[1], (std::vector<QRect>{{5, 5, 10, 10}}));
}

TEST_F(ServerExposuresTest, AMappedWindowAwaitsTheServersExposure) {
  EXPECT_FALSE(watcher.AwaitingExposure()) << "before any map";
  Map(id);
  EXPECT_TRUE(watcher.AwaitingExposure());
  Expose(id, {0, 0, 245, 85}, 1);
  EXPECT_TRUE(watcher.AwaitingExposure()) << "the exposure has not arrived whole";
  // The part before, with count 1, left the wait on; this one, with count 0, ends it and gives
  // both parts together.
  Expose(id, {0, 85, 245, 85}, 0);
  EXPECT_FALSE(watcher.AwaitingExposure());
  ASSERT_EQ(exposures.size(), 1u);
  EXPECT_EQ(exposures[0].size(), 2u);
}

TEST_F(ServerExposuresTest, AnotherWindowsEventsChangeNothing) {
  const uint32_t other = id + 1;
  Map(other);
  EXPECT_FALSE(watcher.AwaitingExposure());
  Expose(other, {0, 0, 10, 10}, 0);
  EXPECT_TRUE(exposures.empty());

  Map(id);
  // This exposure is whole, with count 0, and would end the wait if the window's id were not
  // compared.
  Expose(other, {0, 0, 10, 10}, 0);
  EXPECT_TRUE(watcher.AwaitingExposure()) << "only the window's own exposure ends the wait";
}

}  // namespace
}  // namespace corvane
