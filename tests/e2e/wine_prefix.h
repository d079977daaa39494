// A Wine prefix of one test's own: a clone of the prefix booted once for the
// whole test run (scripts/wine-prefix.sh), with a wineserver of its own that
// ends with the object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::e2e {

class WinePrefix {
 public:
  // Clones the prefix that `pointerFile` names into `folder`. Under a window
  // manager Wine's windows are managed by it; without one they take the
  // focus themselves, as the booted prefix says.
  WinePrefix(const std::filesystem::path& pointerFile, const std::filesystem::path& folder, bool managed);
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // What a program run in the prefix needs beside DISPLAY ("NAME=value").
  std::vector<std::string> Environment() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace corvane::e2e
