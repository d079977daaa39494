#include "tests/e2e/window_manager.h"

#include <fstream>

namespace corvane::e2e {
namespace {

// What the tests rely on: a new window gets the focus, and the focus does not
// follow the mouse pointer. Everything else is the manager's default.
const char* const kSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus>
    <focusNew>yes</focusNew>
    <followMouse>no</followMouse>
  </focus>
  <desktops>
    <number>1</number>
  </desktops>
</openbox_config>
)";

}  // namespace

std::optional<std::filesystem::path> WindowManager::FindOpenbox() { return FindOnPath("openbox"); }

WindowManager::WindowManager(const std::filesystem::path& openbox, const std::string& display,
                             const std::filesystem::path& folder) {
  const auto settings = folder / "openbox.xml";
  std::ofstream(settings) << kSettings;
  const std::string home = folder.string();
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{openbox.string(), "--sm-disable", "--config-file", settings.string()},
      CleanEnvironment({"DISPLAY=" + display, "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                        "XDG_CACHE_HOME=" + home, "XDG_DATA_HOME=" + home}),
      folder / "openbox.log");
}

}  // namespace corvane::e2e
