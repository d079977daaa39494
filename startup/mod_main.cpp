#include "startup/mod_main.h"

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "os/linux/own_executable.h"
#include "startup/marker.h"

namespace corvane::modMain {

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
