#include "window/line_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace corvane {
namespace {

// Which sides of the rectangle [0, width] x [0, height] a point lies beyond.
enum Beyond { kInside = 0, kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int BeyondOf(PixelPosition point, double width, double height) {
  int beyond = kInside;
  if (point.x < 0) beyond |= kLeft;
  if (point.x > width) beyond |= kRight;
  if (point.y < 0) beyond |= kAbove;
  if (point.y > height) beyond |= kBelow;
  return beyond;
}

// The point where the line from `from` to p crosses the edge that p lies
// beyond. It is measured from `from`, which lies on the inner side of that
// edge: so the line is not parallel to the edge, and an end far beyond the
// client area costs no precision.
PixelPosition OntoEdge(PixelPosition p, PixelPosition from, int beyond, double width, double height) {
  const double dx = p.x - from.x;
  const double dy = p.y - from.y;
  if (beyond & kLeft) return {0, from.y + dy * (0 - from.x) / dx};
  if (beyond & kRight) return {width, from.y + dy * (width - from.x) / dx};
  if (beyond & kAbove) return {from.x + dx * (0 - from.y) / dy, 0};
  return {from.x + dx * (height - from.y) / dy, height};
}

// Cuts the line from a to b down to the part inside the rectangle
// [0, width] x [0, height] (Cohen and Sutherland). Nothing when no part is
// inside. Each end crosses at most two edges; what rounding leaves beyond an
// edge after that is taken as on it.
std::optional<std::pair<PixelPosition, PixelPosition>> ClipLine(PixelPosition a, PixelPosition b, double width,
                                                                double height) {
  int beyondA = BeyondOf(a, width, height);
  int beyondB = BeyondOf(b, width, height);
  for (int moves = 0; (beyondA | beyondB) && moves < 4; ++moves) {
    if (beyondA & beyondB) return std::nullopt;
    if (beyondA) {
      a = OntoEdge(a, b, beyondA, width, height);
      beyondA = BeyondOf(a, width, height);
    } else {
      b = OntoEdge(b, a, beyondB, width, height);
      beyondB = BeyondOf(b, width, height);
    }
  }
  if (beyondA & beyondB) return std::nullopt;
  return std::pair{a, b};
}

// Compared before the conversion, so that no position gives an int out of range.
int PixelIndex(double position, int extent) {
  const double index = std::floor(position);
  if (!(index > 0)) return 0;
  if (index >= extent - 1) return extent - 1;
  return static_cast<int>(index);
}

// The pixel of a position in the client area or on its edge.
Pixel PixelOf(PixelPosition position, int width, int height) {
  return {PixelIndex(position.x, width), PixelIndex(position.y, height)};
}

// Adds the pixel to the last span when it continues that span's row.
void Light(std::vector<PixelSpan>& spans, int x, int y) {
  if (!spans.empty()) {
    PixelSpan& last = spans.back();
    if (last.y == y && x == last.x + last.length) {
      ++last.length;
      return;
    }
    if (last.y == y && x == last.x - 1) {
      --last.x;
      ++last.length;
      return;
    }
  }
  spans.push_back({x, y, 1});
}

// Where the line from a to b crosses the middle of a column (or row), as a
// pixel index, kept between the ends' own.
int CrossingAt(double middle, double aAlong, double aAcross, double slope, int low, int high) {
  return std::clamp(PixelIndex(aAcross + (middle - aAlong) * slope, high + 1), low, high);
}

// One pixel for each column from one end's pixel to the other's, in the row
// where the line crosses the column's middle; the ends' columns take the
// ends' own pixels. A line steeper than 45 degrees takes one pixel a row in
// the same way. The line is measured from its left (or upper) end, so that
// it lights the same pixels whichever way round it is drawn, and every
// point on it lies in a lit pixel or next to one.
void LightLine(PixelPosition a, PixelPosition b, int width, int height, std::vector<PixelSpan>& spans) {
  Pixel from = PixelOf(a, width, height);
  Pixel to = PixelOf(b, width, height);
  const bool alongRows = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
  if (alongRows ? to.x < from.x : to.y < from.y) {
    std::swap(a, b);
    std::swap(from, to);
  }
  if (from == to) return Light(spans, from.x, from.y);
  if (alongRows) {
    const double slope = (b.y - a.y) / (b.x - a.x);
    const auto [low, high] = std::minmax(from.y, to.y);
    Light(spans, from.x, from.y);
    for (int x = from.x + 1; x < to.x; ++x) Light(spans, x, CrossingAt(x + 0.5, a.x, a.y, slope, low, high));
    Light(spans, to.x, to.y);
    return;
  }
  const double slope = (b.x - a.x) / (b.y - a.y);
  const auto [low, high] = std::minmax(from.x, to.x);
  Light(spans, from.x, from.y);
  for (int y = from.y + 1; y < to.y; ++y) Light(spans, CrossingAt(y + 0.5, a.y, a.x, slope, low, high), y);
  Light(spans, to.x, to.y);
}

}  // namespace

std::optional<Pixel> PixelAt(PixelPosition position, int width, int height) {
  const bool inside = position.x >= 0 && position.x <= width && position.y >= 0 && position.y <= height;
  if (width <= 0 || height <= 0 || !inside) return std::nullopt;
  return PixelOf(position, width, height);
}

void LineSpans(PixelPosition from, PixelPosition to, int width, int height, std::vector<PixelSpan>& spans) {
  spans.clear();
  if (width <= 0 || height <= 0) return;
  const auto clipped = ClipLine(from, to, width, height);
  if (!clipped) return;
  LightLine(clipped->first, clipped->second, width, height, spans);
}

}  // namespace corvane
