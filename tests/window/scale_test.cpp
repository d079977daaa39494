/*
 * Checks how a scale turns its units into pixels of the client area. Until a value is set, the
 * extents follow the client size at 15 twips a pixel; setting one value fixes all four, and later
 * resizes only stretch the units. Each test builds its own scale, client size first, because the
 * starting extents come from it.
 */
#include "window/scale.h"

#include <gtest/gtest.h>

#include "tests/support/error_of.h"

namespace corvane {
namespace {

using testing::ErrorOf;

constexpr TwipsPerPixel k96Dpi{15, 15};

Scale ScaleOfClient(int width, int height) {
  Scale scale(k96Dpi);
  scale.SetClientSize(width, height);
  return scale;
}

TEST(Scale, IsInTwipsAndFollowsTheClientAreaUntilAValueIsSet) {
  Scale scale = ScaleOfClient(245, 170);
  EXPECT_EQ(scale.width(), 3675);
  EXPECT_EQ(scale.height(), 2550);
  EXPECT_DOUBLE_EQ(scale.PixelX(1500), 100);
  EXPECT_DOUBLE_EQ(scale.PixelY(300), 20);

  scale.SetClientSize(300, 200);
  EXPECT_EQ(scale.width(), 4500);
  EXPECT_EQ(scale.height(), 3000);
}

TEST(Scale, SettingOneValueKeepsTheOtherThreeAcrossResizes) {
  Scale scale = ScaleOfClient(245, 170);
  // Fixes the extents taken from 245 x 170, so doubling the client area leaves 3675 units across
  // 490 pixels: 7.5 a pixel, not 15.
  scale.SetLeft(10);
  scale.SetClientSize(490, 340);

  EXPECT_EQ(scale.left(), 10);
  EXPECT_EQ(scale.top(), 0);
  EXPECT_EQ(scale.width(), 3675);
  EXPECT_EQ(scale.height(), 2550);
  // The units stretch with the client area.
  EXPECT_DOUBLE_EQ(scale.PixelX(10 + 3675), 490);
}

TEST(Scale, ANegativeExtentTurnsItsAxisRound) {
  Scale scale = ScaleOfClient(200, 100);
  scale.SetLeft(0);
  scale.SetTop(100);
  scale.SetWidth(100);
  scale.SetHeight(-100);

  // (0, 0) is the bottom-left corner and (100, 100) the top-right one.
  EXPECT_DOUBLE_EQ(scale.PixelX(0), 0);
  EXPECT_DOUBLE_EQ(scale.PixelY(0), 100);
  EXPECT_DOUBLE_EQ(scale.PixelX(100), 200);
  EXPECT_DOUBLE_EQ(scale.PixelY(100), 0);
  // (75 - 100) / -100 is a quarter of the 100 pixels down.
  EXPECT_DOUBLE_EQ(scale.PixelY(75), 25);
  // Lengths count the same either way.
  EXPECT_DOUBLE_EQ(scale.PixelsDown(50), 50);
}

TEST(Scale, RefusesAWidthOrHeightOfZeroAndStaysAsItWas) {
  Scale scale = ScaleOfClient(245, 170);
  EXPECT_EQ(ErrorOf([&] { scale.SetWidth(0); }), ErrorKind::InvalidArgument);
  // Negative zero compares equal to zero, so it is refused too.
  EXPECT_EQ(ErrorOf([&] { scale.SetHeight(-0.0f); }), ErrorKind::InvalidArgument);

  // Still following the client area: the refused value made nothing user-defined.
  scale.SetClientSize(300, 200);
  EXPECT_EQ(scale.width(), 4500);
  EXPECT_EQ(scale.height(), 3000);
}

TEST(Scale, AClientAreaOfNoSizeMapsEveryPointToItsEdge) {
  Scale scale = ScaleOfClient(0, 0);
  // The width is 0 x 15 = 0 units here; dividing by it unguarded could give NaN, which fails this
  // comparison.
  EXPECT_EQ(scale.PixelX(1000), 0);
  EXPECT_EQ(scale.PixelsDown(1000), 0);
}

}  // namespace
}  // namespace corvane
