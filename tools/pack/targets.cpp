/*
 * Finds rows of kTargets by name and settles which system a runner's image is for, from its stamp
 * if that names one and otherwise from its first bytes.
 */
#include "tools/pack/targets.h"

namespace corvane::pack {

const Target* FindTarget(std::string_view name) {
  for (const auto& target : kTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

const Target& OwnTarget() { return *FindTarget(kOwnSystem); }

std::string TargetNames() {
  std::string names;
  const std::size_t count = std::size(kTargets);
  for (std::size_t i = 0; i < count; ++i) {
    // The three rows give "linux, windows and web".
    if (i > 0) names += i + 1 == count ? " and " : ", ";
    names += kTargets[i].name;
  }
  return names;
}

std::string SystemOfRunner(const std::optional<RunnerStamp>& stamp, std::string_view imageStart) {
  if (stamp && stamp->system) return *stamp->system;
  for (const auto& target : kTargets) {
    // The web row has no such rule; its null pointer must not be called.
    if (target.isOldRunner && target.isOldRunner(imageStart)) return std::string(target.name);
  }
  return "unknown";
}

}  // namespace corvane::pack
