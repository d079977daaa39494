// The size a picture takes as the window's icon: its own up to 256 pixels a
// side, else scaled down to fit, keeping its proportions.
#include "window/icon_size.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(IconSize, LargePicturesAreScaledDownKeepingTheirProportions) {
  const struct {
    int width, height;
    IconSize icon;
  } cases[] = {
      {32, 32, {32, 32}},       {256, 256, {256, 256}}, {256, 10, {256, 10}},  {1, 1, {1, 1}},
      {6000, 6000, {256, 256}}, {257, 256, {256, 255}}, {6000, 3000, {256, 128}}, {3000, 6000, {128, 256}},
      {16384, 1, {256, 1}},     {1, 16384, {1, 256}},   {1000, 300, {256, 76}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IconSizeOf(c.width, c.height), c.icon) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace corvane
