// A picture too large for an icon is averaged down to the icon's size: each
// icon pixel shows the mean of the picture's pixels under it, the
// transparent ones adding nothing to its colour.
#include "win32/icon_pixels.h"

#include <gtest/gtest.h>

namespace corvane::win32 {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kClear = 0x00000000;

// A picture whose left half, right half and every row are as given.
PixelPicture Halves(int width, int height, uint32_t left, uint32_t right) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(x < width / 2 ? left : right);
  }
  return PixelPicture(width, height, pixels);
}

TEST(IconPixels, ALargePictureIsAveragedDown) {
  const struct {
    PixelPicture picture;
    IconSize size;
    uint32_t left, right;  // the icon's first and last pixel
  } cases[] = {
      {Halves(1024, 512, kRed, kBlue), {256, 128}, kRed, kBlue},
      {Halves(600, 6000, kRed, kBlue), {25, 256}, kRed, kBlue},
      {Halves(512, 512, kRed, kClear), {256, 256}, kRed, kClear},
      // Two pixels into one: half red, half blue; a clear one lends no colour.
      {Halves(514, 2, kRed, kBlue), {256, 1}, kRed, kBlue},
      {Halves(2, 1, kRed, kBlue), {1, 1}, 0xFF800080, 0xFF800080},
      {Halves(2, 1, kRed, kClear), {1, 1}, 0x80FF0000, 0x80FF0000},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> icon = IconPixels(c.picture, c.size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(c.size.width * c.size.height));
    EXPECT_EQ(icon.front(), c.left) << c.picture.width() << " x " << c.picture.height();
    EXPECT_EQ(icon.back(), c.right) << c.picture.width() << " x " << c.picture.height();
  }
}

}  // namespace
}  // namespace corvane::win32
