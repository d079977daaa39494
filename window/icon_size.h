// The size at which a picture becomes the window's icon, the same for every
// window system: window systems show icons of at most 256 pixels a side, so
// a larger picture is scaled down to that, keeping its proportions, before
// the icon is made (X refuses an icon property of a huge picture outright).
#pragma once

namespace corvane {

inline constexpr int kLargestIconSide = 256;

struct IconSize {
  int width = 0;
  int height = 0;

  bool operator==(const IconSize&) const = default;
};

// The picture's own size when it fits; else its longer side becomes
// kLargestIconSide and the shorter one follows, cut to whole pixels and
// never below one.
IconSize IconSizeOf(int width, int height);

}  // namespace corvane
