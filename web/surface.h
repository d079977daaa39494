// The client area's pixels as the page shows them: the background colour,
// the background picture over it, and what is drawn over both, kept here and
// copied onto the page's canvas a changed part at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "window/pixel_line.h"
#include "window/drawn_mask.h"
#include "window/window_backend.h"

namespace corvane::web {

class WebPicture;

class Surface {
 public:
  // Colours as 0xRRGGBB.
  Surface(uint32_t background, uint32_t drawing);

  // A new size keeps what is drawn inside both sizes.
  void Resize(int width, int height);
  // Null removes the picture; what is drawn stays over it.
  void SetPicture(const WebPicture* picture);

  void Light(const LinePixels& line);
  void Clear();
  void Clear(const PixelRect& part);
  // 0xRRGGBB.
  uint32_t ColourAt(int x, int y) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, four bytes each in the order R, G, B, A, row by row.
  const uint32_t* pixels() const { return pixels_.data(); }
  // The part changed since it was last taken, empty when nothing has.
  PixelRect TakeChanges();

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  uint32_t Underneath(int x, int y) const;
  void Recompose(const PixelRect& part);
  void MarkChanged(int left, int top, int right, int bottom);

  uint32_t background_;
  uint32_t drawing_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  DrawnMask drawn_;
  // The picture, already blended over the background colour.
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::vector<uint32_t> picture_;
  int changedLeft_ = 0, changedTop_ = 0, changedRight_ = 0, changedBottom_ = 0;
};

}  // namespace corvane::web
