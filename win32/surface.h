// The client area's pixels as the window shows them, in a device-independent
// bitmap that is copied onto the window.
#pragma once

#include "win32/windows_api.h"

#include <cstdint>

#include "win32/handles.h"
#include "window/pixel_surface.h"

namespace corvane::win32 {

class Surface {
 public:
  // Colours as 0xRRGGBB, which is the bitmap's own order.
  Surface(uint32_t background, uint32_t drawing) : pixels_(background, drawing, 0) {}

  void Resize(int width, int height);
  void SetPicture(const PixelPicture* picture) { pixels_.SetPicture(picture); }
  void Light(const LinePixels& line) { pixels_.Light(line); }
  void Clear() { pixels_.Clear(); }
  void Clear(const PixelRect& part) { pixels_.Clear(part); }
  // 0xRRGGBB.
  uint32_t ColourAt(int x, int y) const { return pixels_.PixelAt(x, y) & 0xFFFFFF; }

  // The part changed since the last copy onto the window, and the copy.
  bool HasChanges() const { return pixels_.HasChanges(); }
  void CopyChanges(HDC window);
  void Copy(HDC window, const RECT& part) const;

 private:
  PixelSurface pixels_;
  GdiObject<HBITMAP> bitmap_;  // holds the pixels, row by row from the top
};

}  // namespace corvane::win32
