/*
 * Gives the X11 helpers Qt's own connection, which stays Qt's to close, and turns atom names into
 * numbers with one round trip to the server per call.
 */
#include "qt/x11/x_atoms.h"

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>

namespace corvane {

xcb_connection_t* XConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  // The 0 above lets the server create a missing atom, so no reply means that the request failed.
  if (!reply) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

}  // namespace corvane
