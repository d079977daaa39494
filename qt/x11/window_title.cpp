/*
 * Overwrites the window's title properties with values of length 0, the old one as well as the two
 * in UTF-8.
 */
#include "qt/x11/window_title.h"

#include <QWidget>

#include "qt/x11/x_atoms.h"

namespace corvane {

void ShowEmptyTitle(QWidget& window) {
  // Without this test, winId below would create the native window too early.
  if (!window.testAttribute(Qt::WA_WState_Created)) return;
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"}) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, name), utf8, 8, 0, "");
  }
  // Requests wait in a buffer until it is flushed.
  xcb_flush(connection);
}

}  // namespace corvane
