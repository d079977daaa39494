// The pixels of a picture at the size it takes as the window's icon
// (window/icon_size): a larger picture is averaged down, each icon pixel
// the mean of the picture's pixels under it, weighted by their opacity.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/win32_picture.h"
#include "window/icon_size.h"

namespace corvane::win32 {

// Straight 32-bit pixels, 0xAARRGGBB, row by row from the top.
std::vector<uint32_t> IconPixels(const Win32Picture& picture, IconSize size);

}  // namespace corvane::win32
