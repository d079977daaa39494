// Which pixels a line or a point lights, the same on every window system.
#include "window/line_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>
#include <utility>

namespace corvane {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels that a backend is given to light, in the order it is given them.
std::vector<Pixel> Walk(PixelPosition from, PixelPosition to, int width = 245, int height = 170) {
  std::vector<Pixel> pixels;
  if (const auto line = LinePixelsOf(from, to, width, height)) {
    line->ForEach([&](int x, int y) { pixels.push_back({x, y}); });
  }
  return pixels;
}

PixelSet Line(PixelPosition from, PixelPosition to, int width = 245, int height = 170) {
  PixelSet pixels;
  for (const Pixel& pixel : Walk(from, to, width, height)) pixels.insert({pixel.x, pixel.y});
  return pixels;
}

PixelSet Row(int fromX, int toX, int y) {
  PixelSet pixels;
  for (int x = fromX; x <= toX; ++x) pixels.insert({x, y});
  return pixels;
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

TEST(LinePixels, ARowIsEveryPixelFromEndToEndBothIncluded) {
  EXPECT_EQ(Line({3.5, 10.2}, {100.9, 10.7}), Row(3, 100, 10));
  EXPECT_EQ(Line({100.9, 10.7}, {3.5, 10.2}), Row(3, 100, 10)) << "the same row drawn the other way";
  EXPECT_EQ(Walk({3.5, 10.2}, {100.9, 10.7}).size(), 98u) << "each pixel is given once";
}

TEST(LinePixels, AColumnIsOnePixelARow) {
  EXPECT_EQ(Walk({2, 5}, {2, 8}), (std::vector<Pixel>{{2, 5}, {2, 6}, {2, 7}, {2, 8}}));
}

// Each column between the ends takes the row where the line crosses the
// column's middle, measured from the left end: not the column's left edge,
// and not the nearest row.
TEST(LinePixels, AShallowLineTakesTheRowWhereItCrossesEachColumnsMiddle) {
  struct Case {
    PixelPosition from, to;
    int firstColumn;
    std::vector<int> rows;  // one a column, from the first column on
  };
  const Case cases[] = {
      {{2.7, 1.1}, {13.4, 6.8}, 2, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
      {{1.5, 7.9}, {11.2, 2.3}, 1, {7, 7, 6, 6, 5, 5, 4, 3, 3, 2, 2}},
      {{3.25, 9.75}, {12.75, 6.25}, 3, {9, 9, 8, 8, 8, 7, 7, 7, 6, 6}},
  };
  for (const Case& test : cases) {
    PixelSet expected;
    for (std::size_t i = 0; i < test.rows.size(); ++i) expected.insert({test.firstColumn + static_cast<int>(i), test.rows[i]});
    EXPECT_EQ(Line(test.from, test.to), expected) << test.from.x << ", " << test.from.y;
    EXPECT_EQ(Line(test.to, test.from), expected) << "drawn the other way: " << test.from.x << ", " << test.from.y;
    PixelSet steep;
    for (const auto& [x, y] : expected) steep.insert({y, x});
    EXPECT_EQ(Line({test.from.y, test.from.x}, {test.to.y, test.to.x}), steep)
        << "a steep line takes the column where it crosses each row's middle: " << test.from.x << ", " << test.from.y;
  }
}

TEST(LinePixels, ASlopedLineLightsOnePixelAStepAlongItsLongerAxis) {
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

TEST(LinePixels, APointOnTheLineLiesInALitPixel) {
  // (1000, 500) twips at 15 twips a pixel, and the point (500, 250) on it.
  EXPECT_TRUE(Line({0, 0}, {1000 / 15.0, 500 / 15.0}).count({33, 16}));
  const PixelSet steep = Line({10.2, 3.7}, {13.9, 90.1});
  EXPECT_EQ(steep.size(), 88u);
  EXPECT_TRUE(steep.count({12, 47})) << "the line crosses row 47's middle at x = 12.08";
}

TEST(LinePixels, ADiagonalOfTheClientAreaRunsCornerToCorner) {
  const PixelSet pixels = Line({0, 0}, {245, 170});
  EXPECT_TRUE(pixels.count({0, 0}));
  EXPECT_TRUE(pixels.count({244, 169}));
  EXPECT_FALSE(pixels.count({244, 0}));
}

TEST(LinePixels, AnEndFarBeyondTheClientAreaIsCutWhereTheLineLeavesIt) {
  const PixelSet down = Line({100, 100}, {1e30, 1e30}, 245, 171);
  EXPECT_TRUE(down.count({100, 100}));
  EXPECT_TRUE(down.count({171, 170})) << "leaves through the bottom edge at 45 degrees";
  EXPECT_FALSE(down.count({99, 99}));

  const PixelSet across = Line({-1e30, 10}, {1e30, 10});
  EXPECT_EQ(across.size(), 245u);
  EXPECT_EQ(Line({30, -1e30}, {30, 1e30}).size(), 170u);
}

TEST(LinePixels, ALineOutsideTheClientAreaLightsNothing) {
  const std::pair<PixelPosition, PixelPosition> misses[] = {
      {{-10, -10}, {-1, 100}}, {{246, 0}, {300, 100}}, {{0, 171}, {245, 200}}, {{-100, 50}, {50, -100}},
  };
  for (const auto& [from, to] : misses) EXPECT_TRUE(Line(from, to).empty()) << from.x << ", " << from.y;
  EXPECT_TRUE(Line({0, 0}, {10, 10}, 0, 0).empty());
}

TEST(LinePixels, AZeroLengthLineLightsItsOnePixel) {
  EXPECT_EQ(Line({5.5, 6.5}, {5.5, 6.5}), (PixelSet{{5, 6}}));
}

// The rule as first written: each crossing worked out from the first end,
// rounded down and kept between the ends' own.
std::vector<Pixel> WalkByTheRule(Pixel first, Pixel last, bool alongRows, double along, double across,
                                 double slope) {
  std::vector<Pixel> pixels{first};
  if (first == last) return pixels;
  const int low = alongRows ? std::min(first.y, last.y) : std::min(first.x, last.x);
  const int high = alongRows ? std::max(first.y, last.y) : std::max(first.x, last.x);
  const auto at = [&](int step) {
    const double crossing = across + (step + 0.5 - along) * slope;
    if (!(crossing >= low + 1.0)) return low;
    if (crossing >= high) return high;
    return static_cast<int>(crossing);
  };
  if (alongRows) {
    for (int x = first.x + 1; x < last.x; ++x) pixels.push_back({x, at(x)});
  } else {
    for (int y = first.y + 1; y < last.y; ++y) pixels.push_back({at(y), y});
  }
  pixels.push_back(last);
  return pixels;
}

std::vector<Pixel> WalkOf(const LinePixels& line) {
  std::vector<Pixel> pixels;
  line.ForEach([&](int x, int y) { pixels.push_back({x, y}); });
  return pixels;
}

// The walk steps its way along; it must light exactly the pixels of the rule
// at every slope and position, also where a crossing falls on a pixel's edge
// and where the line's numbers are not numbers at all.
TEST(LinePixels, TheWalkLightsThePixelsOfTheRuleAtEverySlopeAndPosition) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> position(0, 4000);
  std::uniform_real_distribution<double> fraction(0, 1);
  std::uniform_int_distribution<int> length(1, 600);
  std::uniform_int_distribution<int> pick(0, 7);
  const double odd[] = {0, 1, -1, 0.5, 1e-300, 3, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (int trial = 0; trial < 200000; ++trial) {
    const bool alongRows = trial % 2 == 0;
    const double along = std::floor(position(random)) + (trial % 5 == 0 ? 0.5 : fraction(random));
    const double across = std::floor(position(random)) + (trial % 7 == 0 ? 0.0 : fraction(random));
    const int steps = length(random);
    // Rises of whole pixels over whole runs put crossings on pixel edges.
    double slope = trial % 3 == 0 ? std::round((fraction(random) * 2 - 1) * steps) / steps : fraction(random) * 2 - 1;
    if (trial % 11 == 0) slope = odd[pick(random)] * (trial % 22 == 0 ? -1 : 1);
    if (trial % 13 == 0) slope *= 1 + fraction(random) * 2;
    const int start = static_cast<int>(along);
    const int from = std::max(static_cast<int>(across) + (trial % 19 == 0 ? pick(random) - 3 : 0), 0);
    // Ends a pixel or two off the line keep the crossings near them in range.
    const int off = trial % 17 == 0 ? pick(random) - 3 : 0;
    const int to = std::clamp(static_cast<int>(across + steps * (std::isfinite(slope) ? slope : 0)) + off, 0, 5000);
    const Pixel first = alongRows ? Pixel{start, from} : Pixel{from, start};
    const Pixel last = alongRows ? Pixel{start + steps, to} : Pixel{to, start + steps};
    const LinePixels line(first, last, alongRows, along, across, slope);
    ASSERT_EQ(WalkOf(line), WalkByTheRule(first, last, alongRows, along, across, slope))
        << "along " << along << ", across " << across << ", slope " << slope << ", steps " << steps
        << (alongRows ? " along a row" : " down a column");
  }
}

}  // namespace
}  // namespace corvane
