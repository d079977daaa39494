// A loaded picture as the page shows it: its pixels as the browser decoded
// them, four bytes each in the order R, G, B, A.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/images.h"

namespace corvane::web {

class WebPicture : public Picture {
 public:
  WebPicture(int width, int height, std::vector<uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace corvane::web
