// The rules of the run window, seen through a backend that keeps its pixels
// in a grid: layout in twips, drawing and what clears it, activate, resize,
// the output box, the font and the flag.
#include "window/frm_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "tests/support/error_of.h"
#include "tests/window/grid_backend.h"

namespace corvane::testing {
namespace {

// Drives a frmRun with the calls that a script's commands and a window system would make, and
// checks what arrives in the GridBackend beneath it: pixels, layout, font, box text and counts of
// calls. Coordinates go in as twips, 15 to a pixel here, or in a scale that the test sets, and are
// checked as whole pixels. Events come in through the window's own handlers or through the
// backend's UserResize. The backend must be declared before the window, which is built on it and
// so has to be destroyed first.
class Model : public ::testing::Test {
 protected:
  GridBackend backend;
  frmRun window{backend};

  // Shown, and painted once, as a window system does after a show.
  void ShowAndPaint() { window.Show(); }
};

TEST_F(Model, StartsHiddenAtItsDesignPlaceAndSizeInTwips) {
  // 15 twips a pixel at 96 dots an inch, to the nearest pixel.
  EXPECT_EQ(backend.layout.client, (PixelRect{105, 116, 245, 170}));
  EXPECT_EQ(backend.layout.templateBox, (PixelRect{0, 0, 65, 57}));
  EXPECT_EQ(window.TxT().geometry, (PixelRect{16, 120, 33, 9}));
  EXPECT_EQ(window.FlagCaption(), "No");
  EXPECT_EQ(backend.title, "Corvane Program");
  EXPECT_FALSE(backend.mapped);
  EXPECT_FALSE(window.Visible());
  // Until a script sets a scale, it is the client area in twips: 3675 by 2550.
  EXPECT_EQ(window.ScaleWidth(), 245 * 15);
  EXPECT_EQ(window.ScaleHeight(), 170 * 15);
}

TEST_F(Model, TwipsFollowTheScreensDensity) {
  GridBackend dense;
  dense.density = {120, 144};
  frmRun denseWindow(dense);
  // 12 twips a pixel across and 10 down.
  EXPECT_EQ(dense.layout.client, (PixelRect{131, 174, 306, 254}));
  // The scale is worked out from the whole pixels, not from the design size: 306 * 12 is 3672,
  // where the window at 96 dots an inch has 3675.
  EXPECT_EQ(denseWindow.ScaleWidth(), 306 * 12);
  EXPECT_EQ(denseWindow.ScaleHeight(), 254 * 10);
}

TEST_F(Model, ShowMapsAndActivatesAndViewOnlyMaps) {
  window.SetVisible(true);
  EXPECT_TRUE(backend.mapped);
  EXPECT_EQ(backend.activations, 0);
  window.SetVisible(false);
  EXPECT_FALSE(backend.mapped);
  window.Show();
  EXPECT_TRUE(backend.mapped);
  EXPECT_EQ(backend.activations, 1);
  window.Hide();
  EXPECT_FALSE(window.Visible());
}

TEST_F(Model, AShowWaitsUntilTheWindowIsPaintedAndServesNothingWhileHidden) {
  window.BetweenLines();
  EXPECT_EQ(backend.serves, 0) << "a hidden window is left alone";
  window.Show();
  // The wait for the paint is itself one serve, so the counts below start from 1, and the two
  // calls of BetweenLines together add just one more.
  EXPECT_EQ(backend.serves, 1);
  window.Show();
  EXPECT_EQ(backend.serves, 1) << "a shown window is painted already";
  window.BetweenLines();
  window.BetweenLines();
  EXPECT_EQ(backend.serves, 2) << "at most once in 15 ms";
}

TEST_F(Model, WhatIsDrawnWhileHiddenIsNeverSeen) {
  window.DrawLine(0, 150, 3000, 150);
  window.DrawPoint(150, 300);
  // Counting writes, not only lit pixels, shows that the line never reached the backend at all.
  EXPECT_EQ(backend.lineWrites, 0);
  ShowAndPaint();
  EXPECT_EQ(backend.LitCount(), 0);

  window.DrawLine(0, 150, 3000, 150);
  EXPECT_TRUE(backend.Lit(100, 10));
  window.Hide();
  window.Show();
  EXPECT_EQ(backend.LitCount(), 0) << "shown again, the window shows nothing drawn before";
}

TEST_F(Model, ALineIsOneWriteInTheScale) {
  ShowAndPaint();
  window.DrawLine(0, 150, 3000, 150);
  EXPECT_EQ(backend.lineWrites, 1);
  // 3000 twips are 200 pixels, and the pixels at both ends are lit: columns 0 to 200.
  EXPECT_EQ(backend.LitCount(), 201);
  EXPECT_TRUE(backend.Lit(0, 10));
  EXPECT_TRUE(backend.Lit(200, 10));

  window.SetScaleLeft(0);
  window.SetScaleTop(100);
  window.SetScaleWidth(100);
  // A negative height turns the vertical axis upwards: the top edge is 100 and the bottom edge is
  // 100 - 100 = 0.
  window.SetScaleHeight(-100);
  window.DrawPoint(0, 0);
  window.DrawPoint(100, 100);
  // The value 0 lies on the bottom edge itself, at pixel position 170, one past the last row, and
  // is drawn in row 169. In the same way 100 across lights column 244, not 245.
  EXPECT_TRUE(backend.Lit(0, 169)) << "(0, 0) is the bottom-left corner";
  EXPECT_TRUE(backend.Lit(244, 0)) << "(100, 100) is the top-right corner";
  EXPECT_EQ(window.ColourAt(0, 0), GridBackend::kInk);
  EXPECT_EQ(window.ColourAt(50, 50), GridBackend::kBackground);
}

TEST_F(Model, AShallowLineLightsTheRowWhereItCrossesEachColumnsMiddle) {
  ShowAndPaint();
  // From pixel position (2.7, 1.1) to (13.4, 6.8), at 15 twips a pixel.
  window.DrawLine(40.5, 16.5, 201, 102);
  // The expected rows for columns 2 to 13. The slope is 5.7 / 10.7, about 0.533, so at the middle
  // of column 4 the line has come to 1.1 + (4.5 - 2.7) * 0.533 = 2.06, which is row 2. The middle
  // of column 2, at 2.5, lies before the line's start at 2.7, and there the row is the start's
  // own, 1.
  const int rows[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int column = 2; column <= 13; ++column) {
    for (int y = 0; y < 10; ++y) {
      EXPECT_EQ(backend.Lit(column, y), y == rows[column - 2]) << column << ", " << y;
    }
  }
  EXPECT_EQ(backend.LitCount(), 12);
}

TEST_F(Model, ColourAtAPointOutsideTheClientAreaIsNoColour) {
  // The client area is 3675 by 2550 twips, so the last two points lie just one twip beyond its
  // right and bottom edges.
  const float outside[][2] = {{-1, 0}, {0, -1}, {3676, 0}, {0, 2551}};
  for (const auto& point : outside) {
    EXPECT_EQ(window.ColourAt(point[0], point[1]), 0xFFFFFFFFu) << point[0] << ", " << point[1];
  }
  EXPECT_EQ(window.ColourAt(3675, 2550), GridBackend::kBackground) << "the far corner belongs to the last pixel";
}

TEST_F(Model, ClsErasesEverythingDrawn) {
  ShowAndPaint();
  window.DrawLine(0, 0, 3000, 2000);
  window.ClearDrawing();
  EXPECT_EQ(backend.LitCount(), 0);
}

TEST_F(Model, ExposuresBeforeTheFirstPaintAfterAShowClearNothing) {
  // With this off, the show brings no paint, so the exposure below still belongs to the show and
  // must not wipe the line drawn in between.
  backend.paints = false;
  window.Show();
  window.DrawLine(0, 150, 3000, 150);
  const PixelRect whole{0, 0, 245, 170};
  window.OnExpose({&whole, 1});
  EXPECT_TRUE(backend.Lit(100, 10));
}

TEST_F(Model, AfterTheFirstPaintEveryExposedPartIsClearedTheWholeWindowToo) {
  ShowAndPaint();
  window.DrawLine(0, 150, 3000, 150);
  // The part covers columns 0 to 49 and rows 0 to 19, and the line lies in row 10: column 20 is
  // inside the part and column 100 is not.
  const PixelRect part{0, 0, 50, 20};
  window.OnExpose({&part, 1});
  EXPECT_FALSE(backend.Lit(20, 10));
  EXPECT_TRUE(backend.Lit(100, 10)) << "the rest keeps its lines";

  const PixelRect whole{0, 0, 245, 170};
  window.OnExpose({&whole, 1});
  EXPECT_EQ(backend.LitCount(), 0) << "restored or uncovered as a whole";
}

TEST_F(Model, GrowsByTenTwipsOnceForEachShow) {
  window.Show();
  // (170 + 20) pixels of 15 twips, and 10 more: 191 pixels after rounding.
  window.OnActivate();
  EXPECT_EQ(backend.height, 171);
  window.OnActivate();
  EXPECT_EQ(backend.height, 171) << "switching back to the window adds nothing";
  window.Show();
  window.OnActivate();
  EXPECT_EQ(backend.height, 171) << "a show of a shown window is no new show";
  window.Hide();
  window.Show();
  window.OnActivate();
  // The growth starts from the height reached before: (171 + 20) * 15 + 10 is 2875 twips, or
  // 191.67 pixels, rounded to 192, which leaves 172 without the 20. Rounding thus turns ten twips
  // into a whole pixel at each new show.
  EXPECT_EQ(backend.height, 172);
}

TEST_F(Model, ClosingEndsTheProgramWithStatusZero) {
  window.OnClose();
  EXPECT_EQ(backend.endStatus, 0);
}

TEST_F(Model, OutputBoxIsCreatedOnceAtTheTemplatesPlace) {
  EXPECT_EQ(ErrorOf([&] { window.WriteToOutputBox("a"); }), ErrorKind::ElementDoesNotExist);
  window.CreateOutputBox();
  EXPECT_TRUE(backend.boxCreated);
  EXPECT_EQ(ErrorOf([&] { window.CreateOutputBox(); }), ErrorKind::AlreadyLoaded);
  window.SetOutputBoxLeft(500);
  window.SetOutputBoxTop(300);
  // 500 / 15 is 33.3 and rounds to 33, and 300 / 15 is 20. The size is still the template's, since
  // only the place was set.
  EXPECT_EQ(backend.box, (PixelRect{33, 20, 65, 57}));
  window.ShowOutputBox();
  EXPECT_TRUE(backend.boxShown);
  window.WriteToOutputBox("Hello");
  window.WriteToOutputBox(" world");
  EXPECT_EQ(backend.boxText, "Hello world");
  EXPECT_EQ(window.FlagCaption(), "No") << "the flag is the command's to set";
}

TEST_F(Model, ALongTextGoesToTheBoxInPiecesThatKeepEachCrLfWhole) {
  window.CreateOutputBox();
  const std::size_t piece = 1 << 20;
  // The first line end straddles the limit: its CR is the last byte of a full piece, so that piece
  // takes the LF too and is one byte longer. The second piece is then exactly the b's, and the
  // last CrLf goes in alone, as 2 bytes.
  const std::string text = std::string(piece - 1, 'a') + "\r\n" + std::string(piece, 'b') + "\r\n";
  window.WriteToOutputBox(text);
  EXPECT_EQ(backend.boxText, text);
  EXPECT_EQ(backend.insertions, (std::vector<std::size_t>{piece + 1, piece, 2}));
  // Up to one piece goes in at once.
  backend.insertions.clear();
  window.WriteToOutputBox(std::string(piece, 'c'));
  EXPECT_EQ(backend.insertions, std::vector<std::size_t>{piece});
}

TEST_F(Model, EveryOtherBoxOperationNeedsTheBoxToExist) {
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"left", [&] { window.SetOutputBoxLeft(0); }},     {"top", [&] { window.SetOutputBoxTop(0); }},
      {"show", [&] { window.ShowOutputBox(); }},         {"write", [&] { window.WriteToOutputBox("a"); }},
      {"width", [&] { window.SetOutputBoxWidth(10); }}, {"height", [&] { window.SetOutputBoxHeight(10); }},
  };
  // The box is never created in this test, and the name printed with a failure tells which
  // operation did not object.
  for (const auto& [name, operation] : operations) {
    EXPECT_EQ(ErrorOf(operation), ErrorKind::ElementDoesNotExist) << name;
  }
}

TEST_F(Model, RefusesAPositionOrSizeNoControlHolds) {
  window.CreateOutputBox();
  const PixelRect before = backend.box;
  // 1e30 twips are far more pixels than a window's coordinates can hold. The height of -1 twip
  // would round to 0 pixels, yet it is refused as well, so the sign counts before any rounding.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"left", [&] { window.SetOutputBoxLeft(1e30f); }},   {"top", [&] { window.SetOutputBoxTop(-1e30f); }},
      {"width", [&] { window.SetOutputBoxWidth(1e30f); }}, {"height", [&] { window.SetOutputBoxHeight(-1); }},
  };
  for (const auto& [name, operation] : operations) {
    EXPECT_EQ(ErrorOf(operation), ErrorKind::InvalidArgument) << name;
  }
  EXPECT_EQ(backend.box, before);
}

TEST_F(Model, AResizeStretchesTheBoxOnlyWhileTheFlagReadsExactlyYes) {
  window.CreateOutputBox();
  window.SetOutputBoxLeft(500);
  // In lower case the flag does not match, so the box keeps the template's 65 by 57 through the
  // resize.
  window.SetFlagCaption("yes");
  backend.UserResize(400, 300);
  EXPECT_EQ(backend.box, (PixelRect{33, 0, 65, 57}));

  window.SetFlagCaption("Yes");
  backend.UserResize(300, 200);
  // The box takes the whole client size and keeps its left of 33, so it reaches 33 pixels past the
  // right edge.
  EXPECT_EQ(backend.box, (PixelRect{33, 0, 300, 200})) << "from its corner, the client area's size";
  EXPECT_EQ(window.ScaleWidth(), 4500);
}

TEST_F(Model, ARefusedNegativeHeightKeepsTheOldHeightAndTheNewWidth) {
  window.SetScaleHeight(-100);
  window.CreateOutputBox();
  window.SetFlagCaption("Yes");
  backend.UserResize(400, 300);
  // The height asked for is the scale's own, -100, which is refused, so the template's 57 stays,
  // while the width has become 400. The refusal must not leave the resize as an error, or this
  // line would not be reached.
  EXPECT_EQ(backend.box, (PixelRect{0, 0, 400, 57}));
}

TEST_F(Model, AUserScaleOf100By100StillFillsTheClientArea) {
  window.SetScaleWidth(100);
  window.SetScaleHeight(100);
  window.CreateOutputBox();
  window.SetFlagCaption("Yes");
  backend.UserResize(400, 300);
  // The 100 units span the whole client area and are converted by the user's scale; taken as twips
  // they would give a box of only 7 pixels.
  EXPECT_EQ(backend.box, (PixelRect{0, 0, 400, 300}));
}

TEST_F(Model, FontCommandsChangeOneAttributeEach) {
  window.SetFontName("DejaVu Serif");
  window.SetFontSize(20);
  window.SetFontBold(true);
  window.SetFontItalic(true);
  window.SetFontUnderline(true);
  window.SetFontStrikethrough(true);
  EXPECT_EQ(backend.font.name, "DejaVu Serif");
  EXPECT_EQ(backend.font.points, 20);
  EXPECT_TRUE(backend.font.bold && backend.font.italic && backend.font.underline && backend.font.strikethrough);
  window.SetFontBold(false);
  // Each command changes the font kept from the commands before it, so turning bold off must leave
  // italic on.
  EXPECT_FALSE(backend.font.bold);
  EXPECT_TRUE(backend.font.italic);
}

TEST_F(Model, TheDefaultFontIsAskedForOnlyWhenAFontCommandNeedsIt) {
  ShowAndPaint();
  window.DrawLine(0, 0, 3000, 2000);
  window.CreateOutputBox();
  window.WriteToOutputBox("Hello");
  EXPECT_EQ(backend.defaultFontAsks, 0) << "a window that uses no font of its own does not ask for one";

  // The first font command fetches the default, Sans at 9 points, and changes only its own
  // attribute. The second builds on the font now kept, so the count of asks stays at 1.
  window.SetFontItalic(true);
  window.SetFontUnderline(true);
  EXPECT_EQ(backend.font.name, "Sans");
  EXPECT_EQ(backend.font.points, 9);
  EXPECT_TRUE(backend.font.italic && backend.font.underline);
  EXPECT_FALSE(backend.font.bold);
  EXPECT_EQ(backend.defaultFontAsks, 1);
}

TEST_F(Model, RefusesFontSizesNotAbove0OrAbove2048Points) {
  // NaN compares false with everything, so a check written as "refuse if at most 0 or above 2048"
  // would let it through; the rule has to hold for it too.
  const float refused[] = {0, -1, 2048.5f, std::numeric_limits<float>::infinity(), std::nanf("")};
  for (float points : refused) {
    EXPECT_EQ(ErrorOf([&] { window.SetFontSize(points); }), ErrorKind::InvalidArgument) << points;
    // A refused size leaves the 9 points that were there before.
    EXPECT_EQ(backend.font.points, 9);
  }
  // The upper bound is itself allowed, and so are fractions of a point.
  for (float points : {0.5f, 2048.0f}) {
    window.SetFontSize(points);
    EXPECT_EQ(backend.font.points, points);
  }
}

}  // namespace
}  // namespace corvane::testing
