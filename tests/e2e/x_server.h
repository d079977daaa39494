// A private Xvfb for one test: it picks a free display number itself, so
// tests can run side by side, and goes away with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/child_process.h"

namespace corvane::e2e {

class XServer {
 public:
  // Nothing when Xvfb is not installed.
  static std::optional<std::filesystem::path> FindXvfb();

  // Starts the server and waits until it has chosen its display; throws when
  // it cannot. Its messages go to `logFile`.
  XServer(const std::filesystem::path& xvfb, const std::filesystem::path& logFile);

  // The value for DISPLAY, such as ":3".
  const std::string& Display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
};

}  // namespace corvane::e2e
