// The pixels of a picture at the size it takes as the window's icon
// (window/icon_size): a larger picture is averaged down, each icon pixel
// the mean of the picture's pixels under it, weighted by their opacity.
#pragma once

#include <cstdint>
#include <vector>

#include "window/pixel_picture.h"
#include "window/icon_size.h"

namespace corvane::win32 {

// Straight 32-bit pixels, 0xAARRGGBB, row by row from the top.
std::vector<uint32_t> IconPixels(const PixelPicture& picture, IconSize size);

}  // namespace corvane::win32
