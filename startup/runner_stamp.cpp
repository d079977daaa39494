#include "startup/runner_stamp.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

// Kept as 16-bit text, as the marker is, so that no program that scans for
// stamps holds one itself and passes for a runner. Read as volatile so that
// the optimiser cannot fold it back into 8-bit bytes.
const volatile char16_t kStampStart[] = u"CORVANE-RUNNER ";

constexpr std::size_t kLongestSystem = 16;
constexpr std::size_t kLongestVersion = 32;

std::string StampStart() {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < std::size(kStampStart); ++i) bytes.push_back(static_cast<char>(kStampStart[i]));
  return bytes;
}

bool IsSystemCharacter(char c) { return c >= 'a' && c <= 'z'; }

bool IsVersionCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
         c == '+' || c == '~';
}

bool AllOf(std::string_view text, bool (*rule)(char), std::size_t longest) {
  return !text.empty() && text.size() <= longest && std::all_of(text.begin(), text.end(), rule);
}

// What follows "CORVANE-RUNNER " up to the NUL: "SYSTEM VERSION", or the
// version alone in runners stamped before the stamp named the system.
std::optional<RunnerStamp> ParseStamp(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    if (!AllOf(text, IsVersionCharacter, kLongestVersion)) return std::nullopt;
    return RunnerStamp{std::nullopt, std::string(text)};
  }
  const std::string_view system = text.substr(0, blank);
  const std::string_view version = text.substr(blank + 1);
  if (!AllOf(system, IsSystemCharacter, kLongestSystem) || !AllOf(version, IsVersionCharacter, kLongestVersion)) {
    return std::nullopt;
  }
  return RunnerStamp{std::string(system), std::string(version)};
}

}  // namespace

std::optional<RunnerStamp> FindRunnerStamp(std::string_view image) {
  const std::string start = StampStart();
  for (std::size_t at = image.find(start); at != std::string_view::npos; at = image.find(start, at + 1)) {
    const std::string_view rest = image.substr(at + start.size(), kLongestSystem + 1 + kLongestVersion + 1);
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos) continue;
    if (auto stamp = ParseStamp(rest.substr(0, end))) return stamp;
  }
  return std::nullopt;
}

}  // namespace corvane
