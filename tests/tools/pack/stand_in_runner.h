// What the packer's tests pack with instead of a real runner: any bytes with
// the runner's version stamp among them, so that no display is needed; and
// the marker that the packer puts between the runner and the script.
#pragma once

#include <string>

namespace corvane::testing {

inline constexpr char kRunnerBytes[] = "FAKE RUNNER\0\x7f" "ELF\xff" "CORVANE-RUNNER " CORVANE_VERSION "\0 and more";
inline const std::string kRunner(kRunnerBytes, sizeof kRunnerBytes - 1);
inline const std::string kMarker = "|*CVR*|";

}  // namespace corvane::testing
