// Drawing on a window that keeps no copy of it: lines and points in the
// scale, what the window system's repaints leave, the background picture,
// and the colour at a point.
#include <QExposeEvent>

#include "qt/qt_picture.h"
#include "tests/qt/window_fixture.h"

namespace corvane::testing {
namespace {

using Drawing = WindowTest;

// Red in the high byte, as both Shown and ColourAt give colours.
constexpr uint32_t kRed = 0xFF0000;

// What the window system sends when a covered part of the window is uncovered.
void Uncover(QtWindow& widget, const QRegion& region) {
  // The event goes straight to the native window, with the region in pixels of the client area.
  // Handling the pending events afterwards lets the repaint finish before a test looks at the
  // pixels.
  QExposeEvent expose(region);
  QCoreApplication::sendEvent(widget.windowHandle(), &expose);
  QCoreApplication::processEvents();
}

PictureRef RedPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  return std::make_shared<QtPicture>(image);
}

TEST_F(Drawing, ALineInTheInitialScaleRunsInTwipsFromTheTopLeftCorner) {
  ShowWindow();
  window.DrawLine(0, 0, 1000, 500);
  Settle();
  EXPECT_EQ(Shown(0, 0), Ink());
  EXPECT_EQ(Shown(66, 33), Ink()) << "(1000, 500) twips at 15 twips a pixel";
  // 1000 / 15 is 66.7 and 500 / 15 is 33.3, so the line ends in pixel (66, 33) and this is the
  // first pixel past it.
  EXPECT_EQ(Shown(67, 34), Background());
  EXPECT_EQ(Shown(0, 10), Background());
  // ColourAt takes units of the scale where Shown takes pixels: (500, 250) twips lies in pixel
  // (33, 16), halfway along the line.
  EXPECT_EQ(window.ColourAt(500, 250), Ink());
}

TEST_F(Drawing, AScaleOf100By100PutsTheDiagonalCornerToCorner) {
  ShowWindow();
  window.SetScaleWidth(100);
  window.SetScaleHeight(100);
  window.DrawLine(0, 0, 100, 100);
  Settle();
  EXPECT_EQ(Shown(0, 0), Ink());
  // 100 is the far edge of the scale, just past the last pixel, yet the line must still colour
  // that pixel.
  EXPECT_EQ(Shown(widget.width() - 1, widget.height() - 1), Ink());
  EXPECT_EQ(Shown(widget.width() - 1, 0), Background());
}

TEST_F(Drawing, AnUpwardScaleHasTheOriginAtTheBottomLeftCorner) {
  ShowWindow();
  window.SetScaleLeft(0);
  window.SetScaleTop(100);
  window.SetScaleWidth(100);
  // With the top at 100 and a height of -100, y falls from 100 at the top edge to 0 at the bottom,
  // so (0, 0) is the bottom left corner and (100, 100) the top right.
  window.SetScaleHeight(-100);
  const int right = widget.width() - 1;
  const int bottom = widget.height() - 1;

  window.DrawPoint(0, 0);
  window.DrawPoint(100, 100);
  Settle();
  EXPECT_EQ(Shown(0, bottom), Ink());
  EXPECT_EQ(Shown(right, 0), Ink());
  EXPECT_EQ(Shown(0, 0), Background());
  EXPECT_EQ(Shown(right, bottom), Background());
  EXPECT_EQ(window.ColourAt(0, 0), Ink());
  EXPECT_EQ(window.ColourAt(100, 0), Background());

  // Removes the two points, so that the pixels checked next can only come from the line.
  window.ClearDrawing();
  window.DrawLine(0, 0, 50, 50);
  Settle();
  EXPECT_EQ(Shown(1, bottom - 1), Ink());
  // (50, 50) is the middle of the scale, so the line climbs from the bottom left corner to the
  // centre of the client area.
  EXPECT_EQ(Shown(right / 2, bottom / 2), Ink());
  EXPECT_EQ(Shown(right / 2, bottom - 1), Background());
}

TEST_F(Drawing, AChangeOfScaleMovesNothingAlreadyDrawnOrPlaced) {
  ShowWindow();
  window.CreateOutputBox();
  window.SetOutputBoxLeft(1500);
  // At 15 twips a pixel this runs along row 100 from column 0 to column 100, and the box stands at
  // column 100. The scale changes only after both are placed.
  window.DrawLine(0, 1500, 1500, 1500);
  window.SetScaleLeft(-500);
  window.SetScaleWidth(10);
  Settle();
  EXPECT_EQ(Shown(50, 100), Ink());
  EXPECT_EQ(widget.txtBox(1)->x(), 100);
}

TEST_F(Drawing, APointMarksOnePixel) {
  ShowWindow();
  // 150 twips at 15 a pixel is pixel 10 both ways.
  window.DrawPoint(150, 150);
  Settle();
  EXPECT_EQ(Shown(10, 10), Ink());
  for (const QPoint& neighbour : {QPoint(9, 10), QPoint(11, 10), QPoint(10, 9), QPoint(10, 11)}) {
    EXPECT_EQ(Shown(neighbour.x(), neighbour.y()), Background());
  }
}

TEST_F(Drawing, LinesFarBeyondTheClientAreaAreDrawnWhereTheyCrossIt) {
  ShowWindow();
  // 1e30 twips is far beyond what an int pixel coordinate can hold, so such ends cannot simply be
  // converted; the line has to be cut to the client area first. The three lines run one slanted,
  // one along row 10 and one down column 2.
  window.DrawLine(1500, 1500, 1e30f, 1e30f);
  window.DrawLine(-1e30f, 150, 1e30f, 150);
  window.DrawLine(30, -1e30f, 30, 1e30f);
  Settle();
  // The first runs from (100, 100) down and right at 45 degrees, and leaves
  // through the bottom edge as far from the left edge as that is from the top.
  const int bottom = widget.height();
  EXPECT_EQ(Shown(100, 100), Ink());
  EXPECT_EQ(Shown(bottom, bottom - 1), Ink());
  EXPECT_EQ(Shown(200, 10), Ink());
  EXPECT_EQ(Shown(2, 100), Ink());
  // Level with the start of the slanted line but to its left, so on none of the three.
  EXPECT_EQ(Shown(50, 100), Background());
}

TEST_F(Drawing, ALineDrawnRightAfterShowIsSeenOnceTheWindowIsUp) {
  window.Show();
  // Drawn before waiting for the window, since Show returns before the window system has put it on
  // screen. The line must outlast the first paint.
  window.DrawLine(0, 150, 3000, 150);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  Settle();
  EXPECT_EQ(Shown(100, 10), Ink());
  EXPECT_EQ(window.ColourAt(1500, 150), Ink());
}

TEST_F(Drawing, WhatIsDrawnWhileHiddenIsNeverSeen) {
  window.DrawLine(0, 150, 3000, 150);
  window.DrawPoint(150, 300);
  ShowWindow();
  EXPECT_EQ(Shown(100, 10), Background());
  EXPECT_EQ(Shown(10, 20), Background());

  // The same line again, now while visible. Hiding the window has to drop it, so it may not come
  // back with the next show.
  window.DrawLine(0, 150, 3000, 150);
  window.Hide();
  ShowWindow();
  EXPECT_EQ(Shown(100, 10), Background()) << "shown again, the window shows nothing drawn before";
}

TEST_F(Drawing, AnUncoveredPartShowsTheBackgroundAgainAndTheRestKeepsItsLines) {
  ShowWindow();
  window.DrawLine(0, 150, 3000, 150);
  // The region covers columns 0 to 49 and rows 0 to 19. The line runs along row 10, so its part in
  // column 20 is lost and its part in column 100 stays.
  Uncover(widget, QRegion(0, 0, 50, 20));
  EXPECT_EQ(Shown(20, 10), Background());
  // (300, 150) twips is pixel (20, 10), so ColourAt agrees with the screen about the lost part.
  EXPECT_EQ(window.ColourAt(300, 150), Background());
  EXPECT_EQ(Shown(100, 10), Ink());
}

TEST_F(Drawing, AResizeKeepsLinesInTheOldPartAndNoneInTheNewPart) {
  ShowWindow();
  window.DrawLine(0, 150, 3600, 150);
  widget.resize(100, widget.height());
  // Lets the window take the narrow size before it grows again; two resizes in a row could
  // otherwise reach it as one.
  Settle();
  widget.resize(245, widget.height());
  Settle();
  EXPECT_EQ(Shown(50, 10), Ink());
  // The line reached column 240, but columns from 100 on were cut off by the narrow size and come
  // back empty.
  EXPECT_EQ(Shown(200, 10), Background());
}

TEST_F(Drawing, AResizeOfBothSidesKeepsWhatLiesInsideEveryEdgeItHadOnTheWay) {
  ShowWindow();
  const int height = widget.height();
  // A line down the whole client area at pixel column 10, another across it at row 100.
  window.DrawLine(150, 0, 150, 60000);
  // 60000 twips are 4000 pixels, so both lines run well past the edges.
  window.DrawLine(0, 1500, 60000, 1500);
  widget.resize(120, 70);
  Settle();
  widget.resize(245, height);
  Settle();
  EXPECT_EQ(Shown(10, 0), Ink());
  // At 120 x 70 pixels the last row kept is 69. Row 70 and all below it, with the line along row
  // 100, are gone for good.
  EXPECT_EQ(Shown(10, 69), Ink());
  EXPECT_EQ(Shown(10, 70), Background());
  EXPECT_EQ(Shown(10, height - 1), Background());
  EXPECT_EQ(Shown(50, 100), Background());
  // 1000 / 15 is 66.7, so this reads row 66 of column 10, which was inside at every size.
  EXPECT_EQ(window.ColourAt(150, 1000), Ink());
}

TEST_F(Drawing, ClsErasesEverythingDrawn) {
  ShowWindow();
  window.DrawLine(0, 150, 3000, 150);
  window.DrawPoint(150, 300);
  window.ClearDrawing();
  Settle();
  EXPECT_EQ(Shown(100, 10), Background());
  EXPECT_EQ(Shown(10, 20), Background());
}

TEST_F(Drawing, TheBackgroundPictureLiesUnderTheDrawingAndStaysAcrossRepaintsAndCls) {
  ShowWindow();
  window.SetBackgroundPicture(RedPicture(40, 30));
  window.DrawLine(0, 150, 3000, 150);
  Settle();
  EXPECT_EQ(Shown(5, 5), kRed);
  EXPECT_EQ(Shown(45, 5), Background()) << "at its own size, not stretched";
  EXPECT_EQ(Shown(20, 10), Ink());
  EXPECT_EQ(window.ColourAt(75, 75), kRed);

  // Covers columns 0 to 29. Column 20 loses its ink and shows the picture, not the plain
  // background; column 35 is outside the region but still on the 40 pixel wide picture, and keeps
  // its line.
  Uncover(widget, QRegion(0, 0, 30, 30));
  EXPECT_EQ(Shown(20, 10), kRed);
  EXPECT_EQ(Shown(35, 10), Ink());

  window.ClearDrawing();
  // Hiding and showing forces a full repaint, which must bring the picture back although the
  // drawing was cleared.
  window.Hide();
  ShowWindow();
  EXPECT_EQ(Shown(35, 10), kRed);

  window.SetBackgroundPicture(nullptr);
  Settle();
  EXPECT_EQ(Shown(5, 5), Background());
}

TEST_F(Drawing, ColourAtAPointOutsideTheClientAreaIsNoColour) {
  // The window is not shown here, so it still has its start size of 245 x 170 pixels, or 3675 x
  // 2550 twips; becoming active would add a row. 3676 and 2551 are one twip outside. The result
  // expected for them has bits above the 24 of a colour, so it cannot be mistaken for one.
  const float outside[][2] = {{-1, 0}, {0, -1}, {3676, 0}, {0, 2551}};
  for (const auto& point : outside) {
    EXPECT_EQ(window.ColourAt(point[0], point[1]), 0xFFFFFFFFu) << point[0] << ", " << point[1];
  }
  EXPECT_EQ(window.ColourAt(3675, 2550), Background()) << "the far corner belongs to the last pixel";
}

}  // namespace
}  // namespace corvane::testing
