// Start-up: the script appended to the program's own file, found and run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace corvane::modMain {

// How many characters after the marker make up the script.
inline constexpr std::size_t kScriptWindow = 1000;

// The first kScriptWindow characters of the text, NUL-padded where it ends
// sooner: the script as the runner runs it.
std::string ScriptWindow(std::string_view script);

// The script window after the first marker in the file: exactly
// kScriptWindow characters, NUL-padded where the file ends sooner. Nothing
// when the file holds no marker.
std::optional<std::string> ScriptAfterMarker(std::string_view fileBytes);

// Reads the running executable, and runs the script appended to it (the
// empty script when there is none) on one engine object. Errors are not
// caught here.
void RunEmbeddedScript(Platform& platform);

}  // namespace corvane::modMain
