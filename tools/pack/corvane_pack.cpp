// corvane-pack: makes a runnable program from a script, by appending the
// marker and the script to a copy of the runner; also checks a script for
// silent mistakes, and traces a run of it on the console.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/error.h"
#include "core/version.h"
#include "os/executable_file.h"
#include "os/file_reader.h"
#include "os/own_executable.h"
#include "os/read_whole_file.h"
#include "startup/error_report.h"
#include "startup/marker.h"
#include "startup/mod_main.h"
#include "startup/packed_files_writer.h"
#include "startup/runner_stamp.h"
#include "tools/check/checker.h"
#include "tools/pack/added_files.h"
#include "tools/pack/exit_status.h"
#include "tools/pack/options.h"
#include "tools/pack/program_listing.h"
#include "tools/pack/runner_image.h"
#include "tools/pack/standard_output.h"
#include "tools/pack/targets.h"
#include "tools/pack/web_page.h"
#include "tools/script_text/script_text.h"
#include "tools/trace/trace.h"

namespace {

using corvane::layout::FileToPack;
using corvane::pack::Complain;
using corvane::pack::Mode;
using corvane::pack::Options;
using corvane::script_text::TextError;
namespace fs = std::filesystem;
namespace pack = corvane::pack;

// The target's runner beside the packer, as in the build tree, or else
// where an installation puts it, lib/corvane/ of the packer's prefix; nothing
// when it is in neither or the packer cannot tell where it lies, and the
// reason is already told.
std::optional<fs::path> RunnerPath(const Options& options) {
  if (options.runner) return *options.runner;
  fs::path folder;
  try {
    folder = corvane::OwnExecutablePath().parent_path();
  } catch (const corvane::Error& error) {
    Complain("cannot find the packer's own folder: " + error.reason() + "; give the runner with --runner PATH");
    return std::nullopt;
  }
  const fs::path name = pack::FindTarget(options.target)->runnerFile;
  const fs::path beside = folder / name;
  const fs::path installed = folder.parent_path() / "lib" / "corvane" / name;
  std::error_code error;
  if (fs::exists(beside, error)) return beside;
  if (fs::exists(installed, error)) return installed;
  // The zip for Windows holds no Linux runner, for one: say where to give it.
  Complain("the runner is neither " + beside.string() + " nor " + installed.string() +
           "; give it with --runner PATH");
  return std::nullopt;
}

// What a pipe or a device gives until its end, as /dev/stdin or <(...) does,
// read up to one byte past the bound; nothing when it cannot be read, with
// the system's reason.
std::optional<std::string> ReadStream(const fs::path& path, std::uint64_t bound, std::string& reason) {
  errno = 0;
  std::ifstream stream(path, std::ios::binary);
  std::string bytes;
  std::string block(pack::kBlockSize, '\0');
  while (stream && bytes.size() <= bound) {
    stream.read(block.data(), static_cast<std::streamsize>(block.size()));
    bytes.append(block.data(), static_cast<std::size_t>(stream.gcount()));
  }
  if (!stream.bad() && (stream || stream.eof())) return bytes;
  reason = std::strerror(errno != 0 ? errno : EIO);
  return std::nullopt;
}

// The script's bytes, of a file, a pipe (/dev/stdin, <(...)) or a device:
// an endless one, or a file far larger than any script, is refused before
// it takes the memory. Nothing when it cannot be read; the system's reason
// is already told, as "cannot read script calc.cvn: Permission denied".
std::optional<std::string> ReadScript(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const std::string tooLong = "script " + path.string() + " holds more than " + std::string(pack::kMaxScriptText) +
                              ", the most that the packer reads; the runner runs only its first 1000 bytes";
  if (fs::is_regular_file(status) && fs::file_size(path, error) > pack::kMaxScriptBytes && !error) {
    Complain(tooLong);
    return std::nullopt;
  }
  // A missing file and a folder are read as files too, for the system's
  // own reason.
  const bool stream = fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
  std::string reason;
  try {
    if (!stream) return corvane::ReadWholeFile(path);
    if (auto bytes = ReadStream(path, pack::kMaxScriptBytes, reason)) {
      if (bytes->size() <= pack::kMaxScriptBytes) return bytes;
      Complain(tooLong);
      return std::nullopt;
    }
  } catch (const corvane::Error& failure) {
    reason = failure.reason();
  }
  Complain("cannot read script " + path.string() + ": " + reason);
  return std::nullopt;
}

// A runner, opened for reading in blocks.
struct Runner {
  std::unique_ptr<corvane::FileReader> file;
  const pack::Target* target = nullptr;  // the system that the runner is for
};

// The runner, scanned in blocks; nothing when it cannot be read or is no
// runner that a script can be appended to, and the reason is already told.
std::optional<Runner> OpenRunner(const fs::path& path) {
  Runner runner;
  try {
    runner.file = std::make_unique<corvane::FileReader>(path);
    corvane::FileReader& file = *runner.file;
    const auto stamp = pack::StampInImage(file, file.Size());
    if (!stamp) {
      Complain("runner " + path.string() + " is not a Corvane runner");
      return std::nullopt;
    }
    const std::string system = pack::SystemOfRunner(stamp, pack::ImageStart(file));
    runner.target = pack::FindTarget(system);
    if (!runner.target) {
      Complain("runner " + path.string() + " is a runner for " + system + ", which this packer makes no programs for");
      return std::nullopt;
    }
    if (corvane::layout::FindFirst(file, corvane::MarkerBytes())) {
      Complain("runner " + path.string() + " already holds a script; give the runner itself");
      return std::nullopt;
    }
  } catch (const corvane::Error& failure) {
    Complain("cannot read runner " + path.string() + ": " + failure.reason());
    return std::nullopt;
  }
  return runner;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// The packer's own files: itself, the packers beside it, and the runners
// that it takes by default, beside it and where an installation keeps them;
// none when it cannot tell where it lies.
std::vector<std::pair<fs::path, std::string_view>> OwnFiles() {
  fs::path self;
  try {
    self = corvane::OwnExecutablePath();
  } catch (const corvane::Error&) {
    return {};
  }
  const fs::path folder = self.parent_path();
  std::vector<std::pair<fs::path, std::string_view>> files{
      {self, "the packer"}, {folder / "corvane-pack", "the packer"}, {folder / "corvane-pack.exe", "the packer"}};
  for (const auto& target : pack::kTargets) {
    files.emplace_back(folder / target.runnerFile, "the runner");
    files.emplace_back(folder.parent_path() / "lib" / "corvane" / target.runnerFile, "the runner");
  }
  return files;
}

// True when the program may be written: it is neither the script, nor the
// runner, nor a file to pack, nor the packer or one of its runners, under
// any name (a link or a hard link to one is the same file); the reason is
// already told when it may not.
bool MayWrite(const fs::path& program, const Options& options, const fs::path& runner) {
  std::vector<std::pair<fs::path, std::string_view>> kept{{options.script, "the script"}, {runner, "the runner"}};
  for (const auto& added : options.added) kept.emplace_back(pack::SplitAdded(added).path, "the packed file");
  for (auto& own : OwnFiles()) kept.push_back(std::move(own));
  for (const auto& [file, what] : kept) {
    if (SameFile(program, file)) {
      Complain(program.string() + " is " + std::string(what) + " " + file.string() + "; no program was written");
      return false;
    }
  }
  return true;
}

// The script as the runner reads it; nothing when it cannot be converted.
std::optional<std::string> ConvertedScript(const Options& options, const std::string& source) {
  if (options.raw) return source;
  try {
    return corvane::script_text::ToCrLf(corvane::script_text::ToCodePage(source));
  } catch (const TextError& error) {
    std::string line = options.script + ':' + std::to_string(error.line) + ':' + std::to_string(error.column) +
                       ": error: " + error.what();
    if (error.notUtf8 && corvane::script_text::ReadsAsCodePage(source)) {
      line += "; the file reads as Latin-1 or Windows-1252 text, which the runner reads as it is: save it as "
              "UTF-8, or pack it unchanged with --raw (its lines then need CR LF line breaks)";
    }
    pack::Tell(line);
    return std::nullopt;
  }
}

// The script as the runner reads it, read and converted; nothing when that
// fails, and the reason is already told.
std::optional<std::string> Script(const Options& options) {
  const auto source = ReadScript(options.script);
  if (!source) return std::nullopt;
  return ConvertedScript(options, *source);
}

// The files that --add names; nothing when one is refused, and the reason is
// already told.
std::optional<std::vector<FileToPack>> AddedFiles(const Options& options) {
  try {
    return pack::ReadAddedFiles(options.added);
  } catch (const pack::AddRefused& refusal) {
    Complain(std::string(refusal.what()) + "; no program was written");
    return std::nullopt;
  }
}

// The script's folder as the checker's advice names it: empty when it is
// the current folder, under whatever name, and for a script from a pipe.
std::string ScriptFolder(const Options& options) {
  const fs::path folder = fs::path(options.script).parent_path();
  std::error_code error;
  if (!fs::is_regular_file(options.script, error)) return "";
  if (folder.empty() || fs::equivalent(folder, fs::current_path(error), error)) return "";
  return folder.string();
}

// The last line of a packing or a check that --strict fails, alike.
constexpr std::string_view kStrictFailed = "no program was written: --strict makes the warnings errors";

// True when the check passes: there are no warnings, or they are not errors.
bool Check(const Options& options, const std::string& script, const std::vector<FileToPack>& added) {
  std::set<std::string> names;
  for (const auto& file : added) names.insert(file.name);
  const auto warnings = corvane::check::CheckScript(script, names, ScriptFolder(options));
  for (const auto& warning : warnings) {
    pack::Tell(options.script + ':' + std::to_string(warning.line) + ':' + std::to_string(warning.column) +
               ": warning: " + warning.text);
  }
  return warnings.empty() || !options.strict;
}

// Without added files, the script follows the marker whole, as in every
// program made before files could be added. With them, the script window
// is padded or cut to its exact size, and the files follow it. The runner
// is copied a block at a time. A page's program bytes hold the runner's
// stamp in place of its image, and go into the page beside the runner,
// which is read whole for it.
void WriteProgram(const fs::path& program, const Runner& runner, const std::string& script,
                  const std::vector<FileToPack>& added) {
  corvane::FileReader& file = *runner.file;
  const bool page = runner.target->form == pack::ProgramForm::Page;
  std::string image;
  if (page) {
    image.resize(static_cast<std::size_t>(file.Size()));
    file.ReadAt(0, image);
  }
  const std::string marker = corvane::MarkerBytes();
  const std::uint64_t imageSize = page ? pack::WebRunnerStamp(image).size() : file.Size();
  std::string tail = added.empty() ? script : corvane::modMain::ScriptWindow(script);
  if (!added.empty()) tail += corvane::layout::PackedTail(imageSize + marker.size() + tail.size(), added);
  if (page) return corvane::WriteExecutableFile(program, pack::WebPage(image, pack::WebRunnerStamp(image) + marker + tail));
  corvane::WriteExecutableFile(program, [&](const corvane::WriteBytes& write) {
    pack::CopyImage(file, file.Size(), write);
    write(marker);
    write(tail);
  });
}

// True when a runner given with --runner is of the system that --target
// names; the reason is already told when it is not.
bool FitsTheTarget(const Options& options, const fs::path& runnerPath, const Runner& runner) {
  if (!options.runner || !options.targetGiven || runner.target->name == options.target) return true;
  Complain("runner " + runnerPath.string() + " is a " + std::string(runner.target->title) +
           " runner, not one for --target " + std::string(options.target) + "; no program was written");
  return false;
}

int Pack(const Options& options) {
  const auto runnerPath = RunnerPath(options);
  if (!runnerPath) return pack::kFailed;
  const auto runner = OpenRunner(*runnerPath);
  if (!runner || !FitsTheTarget(options, *runnerPath, *runner)) return pack::kFailed;
  fs::path program = options.program;
  if (!options.programGiven) program += runner->target->suffix;
  if (!MayWrite(program, options, *runnerPath)) return pack::kFailed;
  const auto script = Script(options);
  if (!script) return pack::kFailed;
  const auto added = AddedFiles(options);
  if (!added) return pack::kFailed;
  if (!Check(options, *script, *added)) {
    Complain(kStrictFailed);
    return pack::kFailed;
  }
  try {
    WriteProgram(program, *runner, *script, *added);
  } catch (const corvane::Error& failure) {
    Complain("cannot read runner " + runnerPath->string() + ": " + failure.reason() + "; no program was written");
    return pack::kFailed;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    Complain(std::string(error.what()) + "; no program was written");
    return pack::kFailed;
  }
  return pack::kDone;
}

// An error that ends the run is reported as the runner reports it.
int Trace(const Options& options) {
  const auto script = Script(options);
  if (!script) return pack::kFailed;
  const uint64_t steps = options.steps.value_or(pack::kDefaultSteps);
  try {
    // The program's own line for an error that the run goes on from.
    const auto complain = [](const std::string& line) { Complain(corvane::script_text::FromCodePage(line)); };
    const corvane::TraceEnd end = corvane::Trace(*script, std::cin, std::cout, steps, complain, pack::kMaxTraceBytes);
    if (end == corvane::TraceEnd::StepBoundReached) {
      Complain("the trace stopped after " + std::to_string(steps) + " lines (--steps N sets the bound, 0 none)");
      return pack::kStepBound;
    }
    if (end == corvane::TraceEnd::OutputBoundReached) {
      Complain("the trace stopped at " + std::string(pack::kMaxTraceText) +
               " of output, the most that it writes; the line that did not fit is left out");
      return pack::kStepBound;
    }
  } catch (const corvane::Error& error) {
    Complain(corvane::script_text::FromCodePage(corvane::modMain::RunTimeErrorLine(error)));
    return pack::kFailed;
  } catch (const corvane::AnswerDoesNotFit& error) {
    Complain(error.what());
    return pack::kAnswerDoesNotFit;
  }
  return pack::kDone;
}

int Run(const Options& options) {
  switch (options.mode) {
    case Mode::Pack: return Pack(options);
    case Mode::Check: {
      const auto script = Script(options);
      if (!script) return pack::kFailed;
      const auto added = AddedFiles(options);
      if (!added) return pack::kFailed;
      if (Check(options, *script, *added)) return pack::kDone;
      Complain(kStrictFailed);
      return pack::kFailed;
    }
    case Mode::Trace: return Trace(options);
    case Mode::List: return pack::ListProgram(options.listed, std::cout, std::cerr) ? pack::kDone : pack::kFailed;
    case Mode::Help: std::cout << pack::HelpText(); return pack::kDone;
    case Mode::Version: std::cout << "corvane-pack " << corvane::kVersion << '\n'; return pack::kDone;
  }
  return pack::kFailed;
}

int RunCommandLine(int argc, char** argv) {
  const auto options = corvane::pack::ParseCommandLine(argc, argv);
  if (!options) {
    std::cerr << "Try 'corvane-pack --help'.\n";
    return pack::kWrongCommandLine;
  }
  pack::StandardOutput output;
  std::streambuf* const previous = std::cout.rdbuf(&output);
  int status = pack::kFailed;
  try {
    status = Run(*options);
  } catch (const std::bad_alloc&) {
    // A script that keeps doubling a text in the trace, or files larger than
    // the memory: a report, as the runner gives, instead of an abort.
    std::cout.flush();
    std::cout.rdbuf(previous);
    Complain("out of memory");
    return pack::kFailed;
  }
  // A listing, a trace or a help text that did not reach its reader (a full
  // disk, a closed pipe) is no success.
  const bool flushed = static_cast<bool>(std::cout.flush());
  std::cout.rdbuf(previous);
  if (!flushed) {
    Complain("cannot write to standard output: " + std::string(std::strerror(output.failure() != 0 ? output.failure() : EIO)));
    return pack::kFailed;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
    return pack::kFailed;
  }
}
