// A window manager (openbox) on a test's display, with a settings file of its
// own so that the user's settings do not reach it, and gone with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/child_process.h"

namespace corvane::e2e {

class WindowManager {
 public:
  // Nothing when openbox is not installed.
  static std::optional<std::filesystem::path> FindOpenbox();

  // Starts the manager on the display; its settings file and its messages
  // go into `folder`. It has taken over once the display says so.
  WindowManager(const std::filesystem::path& openbox, const std::string& display,
                const std::filesystem::path& folder);

 private:
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace corvane::e2e
