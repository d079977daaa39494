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

// The ends' pixels, ordered along the longer axis from the left (or upper)
// end, which every pixel between them is measured from: so a line lights the
// same pixels whichever way round it is drawn, and every point on it lies in
// a lit pixel or next to one.
LinePixels WalkOf(PixelPosition a, PixelPosition b, int width, int height) {
  Pixel from = PixelOf(a, width, height);
  Pixel to = PixelOf(b, width, height);
  if (from == to) return LinePixels(from);
  const bool alongRows = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
  if (alongRows ? to.x < from.x : to.y < from.y) {
    std::swap(a, b);
    std::swap(from, to);
  }
  if (alongRows) return LinePixels(from, to, true, a.x, a.y, (b.y - a.y) / (b.x - a.x));
  return LinePixels(from, to, false, a.y, a.x, (b.x - a.x) / (b.y - a.y));
}

}  // namespace

std::optional<Pixel> PixelAt(PixelPosition position, int width, int height) {
  const bool inside = position.x >= 0 && position.x <= width && position.y >= 0 && position.y <= height;
  if (width <= 0 || height <= 0 || !inside) return std::nullopt;
  return PixelOf(position, width, height);
}

std::optional<LinePixels> LinePixelsOf(PixelPosition from, PixelPosition to, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const auto clipped = ClipLine(from, to, width, height);
  if (!clipped) return std::nullopt;
  return WalkOf(clipped->first, clipped->second, width, height);
}

}  // namespace corvane
