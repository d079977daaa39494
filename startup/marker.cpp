#include "startup/marker.h"

#include <iterator>

namespace corvane {
namespace {

// Read as volatile so that the optimiser cannot fold the copy back into an
// 8-bit constant.
const volatile char16_t kMarker[] = u"|*CVR*|";

}  // namespace

std::string MarkerBytes() {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < std::size(kMarker); ++i) bytes.push_back(static_cast<char>(kMarker[i]));
  return bytes;
}

}  // namespace corvane
