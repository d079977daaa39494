// Which pixels a surface holds as drawn, across changes of size and clears.
#include "window/drawn_mask.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Marks each pixel of the diagonal and of the last row.
DrawnMask Marked(int width, int height) {
  DrawnMask mask;
  mask.Resize(width, height);
  const DrawnMask::Marker marker = mask.MarkerOf();
  // The diagonal ends with the shorter side: at 67 by 5 it runs from (0, 0) to (4, 4), and the
  // last row then marks (4, 4) a second time.
  for (int i = 0; i < std::min(width, height); ++i) marker.Mark(i, i);
  for (int x = 0; x < width; ++x) marker.Mark(x, height - 1);
  return mask;
}

TEST(DrawnMask, HoldsEachMarkedPixelAndNoOther) {
  const DrawnMask mask = Marked(67, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 67; ++x) EXPECT_EQ(mask.Drawn(x, y), x == y || y == 4) << x << ", " << y;
  }
}

TEST(DrawnMask, ANewSizeKeepsWhatLiesInsideBoth) {
  const struct {
    int width, height;
  } sizes[] = {{130, 9}, {3, 70}, {64, 64}, {1, 1}};
  for (const auto& size : sizes) {
    DrawnMask mask = Marked(67, 66);
    mask.Resize(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        // At 130 by 9 only the diagonal down to (8, 8) is left, and the new columns from 67 on
        // must read as not drawn. At 3 by 70 row 65 survives in three columns, and the rows from
        // 66 on are new.
        const bool before = x < 67 && y < 66 && (x == y || y == 65);
        EXPECT_EQ(mask.Drawn(x, y), before) << size.width << " x " << size.height << " at " << x << ", " << y;
      }
    }
  }
}

TEST(DrawnMask, AClearedPartOfARowIsNoLongerDrawn) {
  DrawnMask mask = Marked(200, 3);
  // The end is exclusive: columns 60 to 129 are cleared and column 130 stays.
  mask.Clear(60, 130, 2);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(mask.Drawn(x, 2), x < 60 || x >= 130) << x;
  EXPECT_TRUE(mask.Drawn(1, 1)) << "other rows keep theirs";
}

}  // namespace
}  // namespace corvane
