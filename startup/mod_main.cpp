#include "startup/mod_main.h"

#include <iterator>

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "os/linux/own_executable.h"

namespace corvane::modMain {
namespace {

// The runner's copy of the marker is 16-bit text, so that its image never
// holds the 7 marker bytes: such a copy would be found before the appended
// marker. It is read as volatile so that the optimiser cannot fold the
// comparison back into an 8-bit constant.
const volatile char16_t kMarker[] = u"|*CVR*|";

std::string MarkerBytes() {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < std::size(kMarker); ++i) bytes.push_back(static_cast<char>(kMarker[i]));
  return bytes;
}

}  // namespace

std::string ScriptWindow(std::string_view script) {
  std::string window(script.substr(0, kScriptWindow));
  window.resize(kScriptWindow, '\0');
  return window;
}

std::optional<std::string> ScriptAfterMarker(std::string_view fileBytes) {
  const std::string marker = MarkerBytes();
  const std::size_t at = fileBytes.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return ScriptWindow(fileBytes.substr(at + marker.size()));
}

void RunEmbeddedScript(Platform& platform) {
  CVNS engine(platform, commands::Table());
  {
    // The file's bytes are let go before the script runs.
    const std::string ownFile = ReadOwnExecutable();
    if (auto script = ScriptAfterMarker(ownFile)) engine.SetScript(std::move(*script));
  }
  engine.Execute();
}

}  // namespace corvane::modMain
