#include "startup/mod_main.h"

#include <cstdio>
#include <iterator>

#include "engine/cvns.h"
#include "os/own_executable.h"
#include "startup/packed_images.h"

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

EmbeddedProgram ReadEmbeddedProgram(ByteReader& file) {
  const std::string marker = MarkerBytes();
  const auto at = layout::FindFirst(file, marker);
  if (!at) return {};
  const std::uint64_t scriptStart = *at + marker.size();
  return {layout::ReadScriptWindow(file, scriptStart), layout::ReadPackedFiles(file, scriptStart + kScriptWindow),
          *at};
}

void RunEmbeddedScript(Platform& platform) {
  EmbeddedProgram program;
  {
    // The own file is closed before the script runs; a packed file that the
    // script asks for is read through a new look at it.
    const auto ownFile = OpenOwnExecutable();
    program = ReadEmbeddedProgram(*ownFile);
  }
  if (program.packed.state == layout::PackedState::Damaged) {
    std::fputs("corvane: the files packed into this program are damaged; it runs without them\n", stderr);
  }
  PackedImages images(platform.images, std::move(program.packed), OpenOwnExecutable);
  Platform withPackedFiles{platform.window, platform.dialogs, images, platform.programs};
  CVNS engine(withPackedFiles);
  if (program.script) engine.SetScript(std::move(*program.script));
  engine.Execute();
}

}  // namespace corvane::modMain
