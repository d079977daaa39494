// The Windows API headers of the window system (<windows.h>, <windowsx.h>,
// <commctrl.h>), without the macros that would rename the
// project's own member functions (CreateWindow, MessageBox, SetWindowFont)
// in every file that sees them.
#pragma once

#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#undef CreateWindow
#undef MessageBox
#undef SetWindowFont
