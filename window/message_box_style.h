// The message box's style word, numbered as the classic desktop message box
// numbers it, read once into what every window system shows.
#pragma once

#include <cstdint>

#include "window/window_backend.h"

namespace corvane {

// Bits 0-3 the buttons (an unknown group is OK alone), bits 4-7 the icon
// (an unknown one is none), bits 8-11 the default button counted from the
// first (past the group's end, its last). Every other bit is dropped.
// Escape and the frame's close answer Cancel where the box has it, OK for
// OK alone, and nothing for Yes and No, and for Abort, Retry and Ignore.
MessageBoxDescription DescribeMessageBox(int32_t style);

}  // namespace corvane
