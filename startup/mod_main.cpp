#include "startup/mod_main.h"

#include <exception>
#include <new>

#include "commands/command_table.h"
#include "engine/cvns.h"
#include "os/own_executable.h"
#include "startup/marker.h"
#include "startup/packed_images.h"

namespace corvane::modMain {

EmbeddedProgram ReadEmbeddedProgram(ByteReader& file) {
  const std::string marker = MarkerBytes();
  const auto at = layout::FindFirst(file, marker);
  if (!at) return {};
  const std::uint64_t scriptStart = *at + marker.size();
  return {layout::ReadScriptWindow(file, scriptStart), layout::ReadPackedFiles(file, scriptStart + kScriptWindow),
          *at};
}

void RunEmbeddedScript(Platform& platform, const ErrorReport& report) {
  auto ownFile = OpenOwnExecutable();
  EmbeddedProgram program = ReadEmbeddedProgram(*ownFile);
  if (program.packed.state == layout::PackedState::Damaged) {
    report.Line("the files packed into this program are damaged or cut short; it runs without them");
  }
  // The own file stays open only for the packed files that the script may
  // ask for: read by name again, it could be another file by then.
  if (program.packed.files.empty()) ownFile.reset();
  PackedImages images(platform.images, std::move(program.packed), std::move(ownFile));
  Platform withPackedFiles{platform.window, platform.dialogs, images, platform.programs};
  CVNS engine(withPackedFiles, commands::Table());
  if (program.script) engine.SetScript(std::move(*program.script));
  engine.ExpressionError = [&report](const Error& error, int line) { report.ExpressionError(error, line); };
  engine.Execute();
}

std::optional<int> RunProgram(Platform& platform, const ErrorReport& report) {
  try {
    RunEmbeddedScript(platform, report);
  } catch (const Error& error) {
    return report.RunTimeError(error, platform.dialogs);
  } catch (const OwnFileUnreadable& error) {
    return report.UnreadableOwnFile(error, platform.dialogs);
  } catch (const std::bad_alloc&) {
    // A script that keeps copying long texts can use up the memory; the
    // program ends with a report instead of an abort.
    report.Line("out of memory");
    return kRunTimeErrorStatus;
  } catch (const std::exception& error) {
    // Whatever a window system lets escape still ends the run as a failure.
    return report.Failure(error.what(), platform.dialogs);
  } catch (...) {
    return report.Failure("unknown failure", platform.dialogs);
  }
  return std::nullopt;
}

}  // namespace corvane::modMain
