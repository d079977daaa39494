/*
 * Filters native X events and turns a WM_DELETE_WINDOW message for the watched window into a call
 * of the callback while a modal window is up. The constructor looks the two atoms up once, so that
 * each event costs only comparisons.
 */
#include "qt/x11/blocked_close.h"

#include <QGuiApplication>
#include <QWidget>
#include <utility>

#include "qt/x11/x_atoms.h"

namespace corvane {
namespace {

// The high bit marks an event that a client sent, as a manager sends this.
constexpr uint8_t kEventCode = 0x7f;

}  // namespace

BlockedClose::BlockedClose(const QWidget& window, std::function<void()> closed)
    : window_(window), closed_(std::move(closed)) {
  if (xcb_connection_t* connection = XConnection()) {
    protocols_ = Atom(connection, "WM_PROTOCOLS");
    deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
  }
}

bool BlockedClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow()) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & kEventCode) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
  // Unlike winId, internalWinId creates no native window; it gives 0 while there is none.
  const auto id = static_cast<xcb_window_t>(window_.internalWinId());
  if (id == 0 || client->window != id || client->format != 32 || client->type != protocols_ ||
      client->data.data32[0] != deleteWindow_) {
    return false;
  }
  // Returning true afterwards ends the event here, so Qt does not handle it as well.
  closed_();
  return true;
}

}  // namespace corvane
