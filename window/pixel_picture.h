// A picture decoded by the window system itself: straight (not
// premultiplied) 32-bit pixels row by row from the top, in the byte order of
// the system's own surface, with alpha in the top byte.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/images.h"

namespace corvane {

class PixelPicture : public Picture {
 public:
  PixelPicture(int width, int height, std::vector<uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace corvane
