#include "startup/runner_stamp.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

// Kept as 16-bit text, as the marker is, so that no program that scans for
// stamps holds one itself and passes for a runner. Read as volatile so that
// the optimiser cannot fold it back into 8-bit bytes.
const volatile char16_t kStampStart[] = u"CORVANE-RUNNER ";

constexpr std::size_t kLongestVersion = 32;

std::string StampStart() {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < std::size(kStampStart); ++i) bytes.push_back(static_cast<char>(kStampStart[i]));
  return bytes;
}

bool IsVersionCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
         c == '+' || c == '~';
}

}  // namespace

std::optional<std::string> RunnerVersion(std::string_view image) {
  const std::string start = StampStart();
  for (std::size_t at = image.find(start); at != std::string_view::npos; at = image.find(start, at + 1)) {
    const std::string_view rest = image.substr(at + start.size(), kLongestVersion + 1);
    const std::size_t end = rest.find('\0');
    if (end == 0 || end == std::string_view::npos) continue;
    const std::string_view version = rest.substr(0, end);
    if (std::all_of(version.begin(), version.end(), IsVersionCharacter)) return std::string(version);
  }
  return std::nullopt;
}

}  // namespace corvane
