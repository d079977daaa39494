#include "qt/x11/no_close.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "qt/x11/x_atoms.h"

namespace corvane {
namespace {

// The fields of _MOTIF_WM_HINTS: flags, functions, decorations, input mode,
// status; the flags say which of the others count.
constexpr uint32_t kFunctionsCount = 1;
constexpr uint32_t kFunctionMove = 4;
using MotifHints = std::array<uint32_t, 5>;

// What Qt has written there already (its decorations), or nothing.
MotifHints CurrentHints(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
  MotifHints hints{};
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, name, 0, hints.size()), nullptr);
  if (!reply) return hints;
  if (reply->format == 32) {
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(xcb_get_property_value_length(reply)),
                                              sizeof hints);
    std::memcpy(hints.data(), xcb_get_property_value(reply), length);
  }
  free(reply);
  return hints;
}

}  // namespace

void OfferNoClose(QWidget& window) {
  if (!window.testAttribute(Qt::WA_WState_Created)) return;
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t name = Atom(connection, "_MOTIF_WM_HINTS");
  MotifHints hints = CurrentHints(connection, id, name);
  hints[0] |= kFunctionsCount;
  hints[1] = kFunctionMove;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name, name, 32, hints.size(), hints.data());
  xcb_flush(connection);
}

}  // namespace corvane
