// The X connection of Qt's xcb platform, and atoms by name on it.
#pragma once

#include <xcb/xcb.h>

namespace corvane {

// Null where the platform is not xcb.
xcb_connection_t* XConnection();
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

}  // namespace corvane
