// The runner's version stamp: a runner's image holds the bytes
// "CORVANE-RUNNER " and its version, ended by a NUL, once. This is how the
// packer tells a runner from other files, in Linux and Windows runners alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The version that the first stamp in the bytes names; nothing when they
// hold no stamp.
std::optional<std::string> RunnerVersion(std::string_view image);

}  // namespace corvane
