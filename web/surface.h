// The client area's pixels as the page shows them, in the canvas's byte
// order, copied onto the page's canvas a changed part at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "window/pixel_surface.h"

namespace corvane::web {

class Surface {
 public:
  // Colours as 0xRRGGBB.
  Surface(uint32_t background, uint32_t drawing);

  void Resize(int width, int height);
  void SetPicture(const PixelPicture* picture) { pixels_.SetPicture(picture); }
  void Light(const LinePixels& line) { pixels_.Light(line); }
  void Clear() { pixels_.Clear(); }
  void Clear(const PixelRect& part) { pixels_.Clear(part); }
  // 0xRRGGBB.
  uint32_t ColourAt(int x, int y) const;

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  // The pixels, four bytes each in the order R, G, B, A, row by row.
  const uint32_t* pixels() const { return pixels_.pixels(); }
  // The part changed since it was last taken, empty when nothing has.
  PixelRect TakeChanges() { return pixels_.TakeChanges(); }

 private:
  PixelSurface pixels_;
  std::vector<uint32_t> storage_;
};

}  // namespace corvane::web
