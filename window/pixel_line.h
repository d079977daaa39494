// A line's pixels as a backend writes them: the pixels of its two ends, and
// between them one pixel a column (a row, for a line steeper than 45
// degrees) where the line crosses that column's middle. frmRun works the
// line out (window/line_pixels); each backend walks it straight into its
// own surface, so the rule is written once and nothing is built in between.
#pragma once

#include <algorithm>

namespace corvane {

struct Pixel {
  int x = 0;
  int y = 0;

  bool operator==(const Pixel&) const = default;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

class LinePixels {
 public:
  // One pixel alone.
  explicit LinePixels(Pixel only) : first_(only), last_(only) {}

  // The line from `first` to `last`, ordered along its longer axis (left to
  // right, or top to bottom when `alongRows` is false). A pixel between them
  // crosses at `across + (middle - along) * slope`, measured from the first
  // end's position (along, across), and is kept between the ends' own.
  LinePixels(Pixel first, Pixel last, bool alongRows, double along, double across, double slope)
      : first_(first),
        last_(last),
        alongRows_(alongRows),
        along_(along),
        across_(across),
        slope_(slope),
        low_(alongRows ? std::min(first.y, last.y) : std::min(first.x, last.x)),
        high_(alongRows ? std::max(first.y, last.y) : std::max(first.x, last.x)) {}

  // The smallest rectangle that holds every pixel of the line.
  PixelRect Bounds() const {
    const int left = std::min(first_.x, last_.x);
    const int top = std::min(first_.y, last_.y);
    return {left, top, std::max(first_.x, last_.x) - left + 1, std::max(first_.y, last_.y) - top + 1};
  }

  // Calls light(x, y) once for each pixel, from the first end to the last.
  // The line is read into locals first, so that what `light` writes cannot
  // make the walk read it again.
  template <class Light>
  void ForEach(Light&& light) const {
    const Pixel first = first_;
    const Pixel last = last_;
    light(first.x, first.y);
    if (first == last) return;
    const Crossing crossing{along_, across_, slope_, static_cast<double>(low_), static_cast<double>(high_)};
    // The middle of each column (or row) is stepped along: an integer and a
    // half is exact in a double, so it is the same number as (step + 0.5).
    if (alongRows_) {
      double middle = first.x + 1.5;
      for (int x = first.x + 1; x < last.x; ++x, middle += 1) light(x, crossing.At(middle));
    } else {
      double middle = first.y + 1.5;
      for (int y = first.y + 1; y < last.y; ++y, middle += 1) light(crossing.At(middle), y);
    }
    light(last.x, last.y);
  }

 private:
  struct Crossing {
    double along;
    double across;
    double slope;
    double low;
    double high;

    // The pixel index of the crossing at `middle`, rounded down and kept
    // between low and high (low when it is not a number). Kept in range
    // before the conversion, so that no position gives an int out of range;
    // both are at least 0, so the conversion rounds down.
    int At(double middle) const {
      const double crossing = across + (middle - along) * slope;
      return static_cast<int>(std::min(crossing > low ? crossing : low, high));
    }
  };

  Pixel first_;
  Pixel last_;
  bool alongRows_ = true;
  double along_ = 0;
  double across_ = 0;
  double slope_ = 0;
  int low_ = 0;
  int high_ = 0;
};

}  // namespace corvane
