// The client area's pixels for a window system that composes them itself:
// the background colour, the background picture over it, and what is drawn
// over both, which a cleared part or a new picture gives back. Pixels are
// 32-bit in the system's own byte order; the system holds their storage and
// copies the changed part onto its window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "window/drawn_mask.h"
#include "window/pixel_line.h"
#include "window/pixel_picture.h"

namespace corvane {

class PixelSurface {
 public:
  // `opaque` is what every composed pixel carries in its alpha byte.
  PixelSurface(uint32_t background, uint32_t drawing, uint32_t opaque)
      : background_(background), drawing_(drawing), opaque_(opaque) {}

  // Room for width x height pixels, which the system makes and keeps.
  using Storage = std::function<uint32_t*(int width, int height)>;
  // A new size, at least a pixel a side, keeps what is drawn inside both
  // sizes.
  void Resize(int width, int height, const Storage& storage);
  // Null removes the picture; what is drawn stays over it.
  void SetPicture(const PixelPicture* picture);

  void Light(const LinePixels& line);
  void Clear();
  void Clear(const PixelRect& part);

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t PixelAt(int x, int y) const { return pixels_[Index(x, y)]; }
  const uint32_t* pixels() const { return pixels_; }
  // The part changed since it was last taken, empty when nothing has.
  bool HasChanges() const { return changedRight_ > changedLeft_ && changedBottom_ > changedTop_; }
  PixelRect TakeChanges();

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // The background colour and the picture, without what is drawn.
  uint32_t Underneath(int x, int y) const;
  void Recompose(const PixelRect& part);
  void MarkChanged(int left, int top, int right, int bottom);

  uint32_t background_;
  uint32_t drawing_;
  uint32_t opaque_;
  int width_ = 0;
  int height_ = 0;
  uint32_t* pixels_ = nullptr;
  DrawnMask drawn_;
  // The picture, already blended over the background colour.
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::vector<uint32_t> picture_;
  int changedLeft_ = 0, changedTop_ = 0, changedRight_ = 0, changedBottom_ = 0;
};

}  // namespace corvane
