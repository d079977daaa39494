/*
 * Works out a picture's icon size in whole-number arithmetic.
 */
#include "window/icon_size.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

IconSize IconSizeOf(int width, int height) {
  if (width <= kLargestIconSide && height <= kLargestIconSide) return {width, height};
  const auto shorter = [](int side, int longer) {
    // In 64 bits the product cannot overflow; 1000 by 2 gives 2 * 256 / 1000 = 0, raised to 1.
    return static_cast<int>(std::max<std::int64_t>(1, std::int64_t{side} * kLargestIconSide / longer));
  };
  if (width >= height) return {kLargestIconSide, shorter(height, width)};
  return {shorter(width, height), kLargestIconSide};
}

}  // namespace corvane
