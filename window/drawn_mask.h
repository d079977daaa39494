// Which pixels of a surface are drawn, one bit each, for a surface that
// puts back what lies underneath when a part of its drawing is cleared or
// its picture changes. A line marks its pixels through `Marker`, which holds
// the words and the row length in locals, so that marking a pixel is a few
// instructions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "window/pixel_line.h"

namespace corvane {

class DrawnMask {
 public:
  class Marker {
   public:
    void Mark(int x, int y) const {
      const std::size_t at = static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
      words_[at / kBits] |= std::uint64_t{1} << (at % kBits);
    }

   private:
    friend class DrawnMask;
    Marker(std::uint64_t* words, std::size_t width) : words_(words), width_(width) {}
    std::uint64_t* words_;
    std::size_t width_;
  };

  // Keeps what is marked inside both the old and the new size.
  void Resize(int width, int height) {
    DrawnMask resized;
    resized.width_ = static_cast<std::size_t>(width);
    resized.words_.assign((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + kBits - 1) / kBits, 0);
    const Marker marker = resized.MarkerOf();
    for (int y = 0; y < std::min(height, height_); ++y) {
      for (int x = 0; x < std::min(width, static_cast<int>(width_)); ++x) {
        if (Drawn(x, y)) marker.Mark(x, y);
      }
    }
    resized.height_ = height;
    *this = std::move(resized);
  }

  Marker MarkerOf() { return Marker(words_.data(), width_); }

  bool Drawn(int x, int y) const {
    const std::size_t at = Index(x, y);
    return (words_[at / kBits] >> (at % kBits)) & 1;
  }

  // Unmarks the pixels from left to right (excluded) in row y.
  void Clear(int left, int right, int y) {
    for (int x = left; x < right; ++x) {
      const std::size_t at = Index(x, y);
      words_[at / kBits] &= ~(std::uint64_t{1} << (at % kBits));
    }
  }

 private:
  static constexpr std::size_t kBits = 64;

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
  }

  std::size_t width_ = 0;
  int height_ = 0;
  std::vector<std::uint64_t> words_;
};

// Lights the line's pixels in `ink` in a surface of 32-bit pixels, `width`
// a row, and marks them drawn: how the Win32 and web surfaces draw a line.
// The surface comes in as values, so that a pixel written cannot make the
// walk read the surface's fields again.
inline void LightMarked(const LinePixels& line, uint32_t* pixels, int width, uint32_t ink, DrawnMask& drawn) {
  const auto rowLength = static_cast<std::size_t>(width);
  const DrawnMask::Marker marker = drawn.MarkerOf();
  line.ForEach([=](int x, int y) {
    pixels[static_cast<std::size_t>(y) * rowLength + static_cast<std::size_t>(x)] = ink;
    marker.Mark(x, y);
  });
}

}  // namespace corvane
