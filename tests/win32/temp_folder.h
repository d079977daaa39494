// A private folder for one test, removed with everything in it.
#pragma once

#include "win32/windows_api.h"

#include <filesystem>
#include <string>

namespace corvane::test {

// Makes a new folder under the system's temporary directory and removes it when the object goes,
// with the process id in its name so that test programs running side by side do not share one.
class TempFolder {
 public:
  TempFolder() {
    const auto base = std::filesystem::temp_directory_path();
    for (unsigned attempt = 0;; ++attempt) {
      path_ = base / ("corvane-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
      // False means that the folder exists already, perhaps left by an earlier process with the
      // same id, so the next number is tried.
      if (std::filesystem::create_directory(path_)) return;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace corvane::test
