// Which pixels a line or a point lights, the same on every window system.
#include "window/line_pixels.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace corvane {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const std::vector<PixelSpan>& spans) {
  PixelSet pixels;
  for (const PixelSpan& span : spans) {
    for (int x = span.x; x < span.x + span.length; ++x) pixels.insert({x, span.y});
  }
  return pixels;
}

PixelSet Line(PixelPosition from, PixelPosition to, int width = 245, int height = 170) {
  std::vector<PixelSpan> spans;
  LineSpans(from, to, width, height, spans);
  return PixelsOf(spans);
}

TEST(PixelAt, APointOnTheRightOrBottomEdgeBelongsToTheLastPixel) {
  const std::pair<PixelPosition, std::optional<Pixel>> cases[] = {
      {{0, 0}, Pixel{0, 0}},         {{0.99, 0.5}, Pixel{0, 0}},    {{1, 1}, Pixel{1, 1}},
      {{245, 170}, Pixel{244, 169}}, {{244.5, 0}, Pixel{244, 0}},   {{-0.01, 0}, std::nullopt},
      {{0, -0.01}, std::nullopt},    {{245.01, 0}, std::nullopt},   {{0, 170.01}, std::nullopt},
  };
  for (const auto& [position, pixel] : cases) {
    EXPECT_EQ(PixelAt(position, 245, 170), pixel) << position.x << ", " << position.y;
  }
  EXPECT_EQ(PixelAt({0, 0}, 0, 0), std::nullopt) << "a client area of no size has no pixel";
}

TEST(LineSpans, ARowIsOneSpanFromEndToEndBothIncluded) {
  std::vector<PixelSpan> spans;
  LineSpans({3.5, 10.2}, {100.9, 10.7}, 245, 170, spans);
  EXPECT_EQ(spans, (std::vector<PixelSpan>{{3, 10, 98}}));
  LineSpans({100.9, 10.7}, {3.5, 10.2}, 245, 170, spans);
  EXPECT_EQ(spans, (std::vector<PixelSpan>{{3, 10, 98}})) << "the same span drawn the other way";
}

TEST(LineSpans, AColumnIsOnePixelARow) {
  std::vector<PixelSpan> spans;
  LineSpans({2, 5}, {2, 8}, 245, 170, spans);
  EXPECT_EQ(spans, (std::vector<PixelSpan>{{2, 5, 1}, {2, 6, 1}, {2, 7, 1}, {2, 8, 1}}));
}

TEST(LineSpans, ASlopedLineLightsOnePixelAStepAlongItsLongerAxis) {
  const PixelSet pixels = Line({0, 0}, {66, 33});
  EXPECT_EQ(pixels.size(), 67u);
  EXPECT_TRUE(pixels.count({0, 0}));
  EXPECT_TRUE(pixels.count({66, 33}));
  EXPECT_TRUE(pixels.count({2, 1}));
  for (int x = 0; x <= 66; ++x) {
    int inColumn = 0;
    for (const auto& [px, py] : pixels) inColumn += px == x;
    EXPECT_EQ(inColumn, 1) << "column " << x;
  }
  EXPECT_EQ(Line({0, 0}, {66, 33}), Line({66, 33}, {0, 0})) << "either way round";
}

TEST(LineSpans, APointOnTheLineLiesInALitPixel) {
  // (1000, 500) twips at 15 twips a pixel, and the point (500, 250) on it.
  EXPECT_TRUE(Line({0, 0}, {1000 / 15.0, 500 / 15.0}).count({33, 16}));
  const PixelSet steep = Line({10.2, 3.7}, {13.9, 90.1});
  EXPECT_EQ(steep.size(), 88u);
  EXPECT_TRUE(steep.count({12, 47})) << "the line crosses row 47's middle at x = 12.08";
}

TEST(LineSpans, ADiagonalOfTheClientAreaRunsCornerToCorner) {
  const PixelSet pixels = Line({0, 0}, {245, 170});
  EXPECT_TRUE(pixels.count({0, 0}));
  EXPECT_TRUE(pixels.count({244, 169}));
  EXPECT_FALSE(pixels.count({244, 0}));
}

TEST(LineSpans, AnEndFarBeyondTheClientAreaIsCutWhereTheLineLeavesIt) {
  const PixelSet down = Line({100, 100}, {1e30, 1e30}, 245, 171);
  EXPECT_TRUE(down.count({100, 100}));
  EXPECT_TRUE(down.count({171, 170})) << "leaves through the bottom edge at 45 degrees";
  EXPECT_FALSE(down.count({99, 99}));

  const PixelSet across = Line({-1e30, 10}, {1e30, 10});
  EXPECT_EQ(across.size(), 245u);
  EXPECT_EQ(Line({30, -1e30}, {30, 1e30}).size(), 170u);
}

TEST(LineSpans, ALineOutsideTheClientAreaLightsNothing) {
  const std::pair<PixelPosition, PixelPosition> misses[] = {
      {{-10, -10}, {-1, 100}}, {{246, 0}, {300, 100}}, {{0, 171}, {245, 200}}, {{-100, 50}, {50, -100}},
  };
  for (const auto& [from, to] : misses) EXPECT_TRUE(Line(from, to).empty()) << from.x << ", " << from.y;
  EXPECT_TRUE(Line({0, 0}, {10, 10}, 0, 0).empty());
}

TEST(LineSpans, AZeroLengthLineLightsItsOnePixel) {
  EXPECT_EQ(Line({5.5, 6.5}, {5.5, 6.5}), (PixelSet{{5, 6}}));
}

}  // namespace
}  // namespace corvane
