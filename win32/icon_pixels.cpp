/*
 * Scales a picture to the icon's size one icon row at a time. For each icon row, the picture rows
 * under it are added into one Sums per icon column, and Mean turns those sums into finished pixels
 * before the next row clears them. A picture that already has the icon's size is returned
 * unchanged.
 */
#include "win32/icon_pixels.h"

#include <algorithm>
#include <cstddef>

namespace corvane::win32 {
namespace {

// The sums of one icon pixel's share of the picture: opacity, and each
// colour weighted by it.
struct Sums {
  std::uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;

  void Add(uint32_t pixel) {
    const std::uint64_t a = pixel >> 24;
    alpha += a;
    red += a * ((pixel >> 16) & 0xFF);
    green += a * ((pixel >> 8) & 0xFF);
    blue += a * (pixel & 0xFF);
    ++count;
  }

  uint32_t Mean() const {
    // Covers a fully transparent block and one without any pixels, so neither division below can
    // divide by zero.
    if (alpha == 0) return 0;
    const auto part = [this](std::uint64_t sum) { return static_cast<uint32_t>((sum + alpha / 2) / alpha); };
    // Opacity is averaged over all pixels, colour over opacity alone: opaque red beside a
    // transparent pixel gives (255 + 1) / 2 = 128 and red 255, so 0x80FF0000.
    const auto a = static_cast<uint32_t>((alpha + count / 2) / count);
    return (a << 24) | (part(red) << 16) | (part(green) << 8) | part(blue);
  }
};

// The first picture column (or row) under icon column i of n, of `size` in all.
int StartOf(int i, int n, int size) { return static_cast<int>(std::int64_t{i} * size / n); }

}  // namespace

std::vector<uint32_t> IconPixels(const PixelPicture& picture, IconSize size) {
  const int width = picture.width();
  const int height = picture.height();
  const std::vector<uint32_t>& pixels = picture.pixels();
  if (size.width == width && size.height == height) return pixels;
  std::vector<uint32_t> icon(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  std::vector<Sums> row(static_cast<std::size_t>(size.width));
  for (int iy = 0; iy < size.height; ++iy) {
    std::fill(row.begin(), row.end(), Sums{});
    // The end of one block is the start of the next, so no picture row is skipped or counted
    // twice: 5 rows on 2 icon rows split into 0-1 and 2-4.
    for (int y = StartOf(iy, size.height, height); y < StartOf(iy + 1, size.height, height); ++y) {
      const uint32_t* line = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (int ix = 0; ix < size.width; ++ix) {
        for (int x = StartOf(ix, size.width, width); x < StartOf(ix + 1, size.width, width); ++x) row[ix].Add(line[x]);
      }
    }
    for (int ix = 0; ix < size.width; ++ix) {
      icon[static_cast<std::size_t>(iy) * static_cast<std::size_t>(size.width) + ix] = row[ix].Mean();
    }
  }
  return icon;
}

}  // namespace corvane::win32
