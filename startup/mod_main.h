// Start-up: the script appended to the program's own file, found and run,
// with the files packed after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"
#include "platform/platform.h"
#include "startup/error_report.h"
#include "startup/packed_files.h"
#include "startup/program_layout.h"

namespace corvane::modMain {

// The script window: its size and its cut, for the trace and the checker.
using layout::kScriptWindow;
using layout::ScriptWindow;

// What start-up takes from a program file.
struct EmbeddedProgram {
  // The script window after the first marker; nothing without a marker.
  std::optional<std::string> script;
  // The files packed after the script window.
  layout::PackedFiles packed;
  // Where the marker begins: the runner's image ends there.
  std::uint64_t markerStart = 0;
};

// Reads the file in blocks up to the first marker, then the script window
// and the footer at the file's end; nothing else.
EmbeddedProgram ReadEmbeddedProgram(ByteReader& file);

// Reads the running executable, and runs the script appended to it (the
// empty script when there is none) on one engine object, with the packed
// files before the file system for pictures and icons. Expression errors
// and damaged packed files are reported as they happen; errors that end
// the run are not caught here.
void RunEmbeddedScript(Platform& platform, const ErrorReport& report);

// RunEmbeddedScript, with what ends the run early reported: a run-time
// error, an own file that cannot be read, the memory used up, and any
// other failure that a window system lets escape. The exit status then;
// nothing when the script ran to its end.
std::optional<int> RunProgram(Platform& platform, const ErrorReport& report);

}  // namespace corvane::modMain
