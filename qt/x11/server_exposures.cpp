#include "qt/x11/server_exposures.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <utility>

namespace corvane {
namespace {

// The high bit marks an event that a client sent; such an event counts alike.
constexpr uint8_t kEventCode = 0x7f;

}  // namespace

ServerExposures::ServerExposures(const QWidget& window, Exposed exposed)
    : window_(window), exposed_(std::move(exposed)) {}

bool ServerExposures::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto id = static_cast<xcb_window_t>(window_.internalWinId());
  if (id == 0) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & kEventCode) {
    case XCB_MAP_NOTIFY:
      if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id) {
        awaiting_ = true;
        parts_.clear();
      }
      break;
    case XCB_EXPOSE: {
      const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (expose->window != id) break;
      parts_.emplace_back(expose->x, expose->y, expose->width, expose->height);
      // The parts of one exposure come in a row, the last with a count of 0.
      if (expose->count != 0) break;
      awaiting_ = false;
      const std::vector<QRect> parts = std::exchange(parts_, {});
      exposed_(parts);
      break;
    }
    default:
      break;
  }
  // Qt goes on to handle every event as it would.
  return false;
}

}  // namespace corvane
