// The runner's stamp: a runner's image holds the bytes "CORVANE-RUNNER ",
// the system it runs on, a blank and its version, ended by a NUL, once.
// Runners made before the stamp named their system hold "CORVANE-RUNNER "
// and the version alone. This is how the packer tells a runner from other
// files, and one system's runner from another's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct RunnerStamp {
  // "linux", "windows", "web"; nothing in a runner stamped before the stamp
  // named its system.
  std::optional<std::string> system;
  std::string version;
};

// The first whole stamp in the bytes; nothing when they hold none.
std::optional<RunnerStamp> FindRunnerStamp(std::string_view image);

}  // namespace corvane
