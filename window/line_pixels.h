// Which pixels of the client area a line or a point lights: one rule for
// every window system, so that each lights the same pixels. Positions are
// in pixels from the client area's top-left corner, not rounded.
#pragma once

#include <optional>

#include "window/pixel_line.h"

namespace corvane {

struct PixelPosition {
  double x = 0;
  double y = 0;
};

// The pixel that holds a position: one on the right or bottom edge belongs
// to the last pixel, one outside the client area to none.
std::optional<Pixel> PixelAt(PixelPosition position, int width, int height);

// The part of the line inside the client area, from the pixel of its one end
// to that of the other, both included, one pixel a step along its longer
// axis. Nothing when the line misses the client area.
std::optional<LinePixels> LinePixelsOf(PixelPosition from, PixelPosition to, int width, int height);

}  // namespace corvane
