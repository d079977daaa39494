// A picture as the Windows imaging component decoded it: straight (not
// premultiplied) 32-bit pixels, 0xAARRGGBB, row by row from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/images.h"

namespace corvane::win32 {

class Win32Picture : public Picture {
 public:
  Win32Picture(int width, int height, std::vector<uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace corvane::win32
