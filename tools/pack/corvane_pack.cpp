// corvane-pack: makes a runnable program from a script, by appending the
// marker and the script to a copy of the runner; also checks a script for
// silent mistakes, and traces a run of it on the console.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/error.h"
#include "core/version.h"
#include "os/executable_file.h"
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

// What a pipe or a device gives until its end, as /dev/stdin or <(...) does;
// nothing when it cannot be read, with the system's reason.
std::optional<std::string> ReadStream(const fs::path& path, std::string& reason) {
  errno = 0;
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  if (stream) bytes << stream.rdbuf();
  if (stream && !stream.bad()) return std::move(bytes).str();
  reason = std::strerror(errno != 0 ? errno : EIO);
  return std::nullopt;
}

// Nothing when the file cannot be read; the system's reason is already told,
// as "cannot read script calc.cvn: Permission denied".
std::optional<std::string> Read(const fs::path& path, std::string_view what) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing file and a folder are read as files too, for the system's
  // own reason.
  const bool stream = fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
  std::string reason;
  try {
    if (!stream) return corvane::ReadWholeFile(path);
    if (auto bytes = ReadStream(path, reason)) return bytes;
  } catch (const corvane::Error& failure) {
    reason = failure.reason();
  }
  Complain("cannot read " + std::string(what) + " " + path.string() + ": " + reason);
  return std::nullopt;
}

struct Runner {
  std::string image;
  const pack::Target* target;  // the system that the runner is for
};

// The runner's image; nothing when it cannot be read or is no runner that
// a script can be appended to, and the reason is already told.
std::optional<Runner> ReadRunner(const fs::path& path) {
  auto image = Read(path, "runner");
  if (!image) return std::nullopt;
  const auto stamp = corvane::FindRunnerStamp(*image);
  if (!stamp) {
    Complain("runner " + path.string() + " is not a Corvane runner");
    return std::nullopt;
  }
  const std::string system = pack::SystemOfRunner(stamp, *image);
  const pack::Target* target = pack::FindTarget(system);
  if (!target) {
    Complain("runner " + path.string() + " is a runner for " + system + ", which this packer makes no programs for");
    return std::nullopt;
  }
  if (image->find(corvane::MarkerBytes()) != std::string::npos) {
    Complain("runner " + path.string() + " already holds a script; give the runner itself");
    return std::nullopt;
  }
  return Runner{std::move(*image), target};
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// True when the program may be written: it is neither the script, nor the
// runner, nor a file to pack, under any name; the reason is already told
// when it may not.
bool MayWrite(const fs::path& program, const Options& options, const fs::path& runner) {
  std::vector<std::pair<fs::path, std::string_view>> kept{{options.script, "the script"}, {runner, "the runner"}};
  for (const auto& added : options.added) kept.emplace_back(pack::SplitAdded(added).path, "the packed file");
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
    std::cerr << options.script << ':' << error.line << ':' << error.column << ": error: " << error.what();
    if (error.notUtf8 && corvane::script_text::ReadsAsCodePage(source)) {
      std::cerr << "; the file reads as Latin-1 or Windows-1252 text, which the runner reads as it is: save it as "
                   "UTF-8, or pack it unchanged with --raw (its lines then need CR LF line breaks)";
    }
    std::cerr << '\n';
    return std::nullopt;
  }
}

// The script as the runner reads it, read and converted; nothing when that
// fails, and the reason is already told.
std::optional<std::string> Script(const Options& options) {
  const auto source = Read(options.script, "script");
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
    std::cerr << options.script << ':' << warning.line << ':' << warning.column << ": warning: " << warning.text
              << '\n';
  }
  return warnings.empty() || !options.strict;
}

// Without added files, the script follows the marker whole, as in every
// program made before files could be added. With them, the script window
// is padded or cut to its exact size, and the files follow it. A page's
// program bytes hold the runner's stamp in place of its image, and go into
// the page beside the runner.
std::string Program(const Runner& runner, const std::string& script, const std::vector<FileToPack>& added) {
  const bool page = runner.target->form == pack::ProgramForm::Page;
  std::string program = (page ? pack::WebRunnerStamp(runner.image) : runner.image) + corvane::MarkerBytes();
  if (added.empty()) {
    program += script;
  } else {
    program += corvane::modMain::ScriptWindow(script);
    program += corvane::layout::PackedTail(program.size(), added);
  }
  return page ? pack::WebPage(runner.image, program) : program;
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
  const auto runner = ReadRunner(*runnerPath);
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
    corvane::WriteExecutableFile(program, Program(*runner, *script, *added));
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
    if (corvane::Trace(*script, std::cin, std::cout, steps, complain) == corvane::TraceEnd::StepBoundReached) {
      Complain("the trace stopped after " + std::to_string(steps) + " lines (--steps N sets the bound, 0 none)");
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

}  // namespace

int main(int argc, char** argv) {
  const auto options = corvane::pack::ParseCommandLine(argc, argv);
  if (!options) {
    std::cerr << "Try 'corvane-pack --help'.\n";
    return pack::kWrongCommandLine;
  }
  pack::StandardOutput output;
  std::streambuf* const previous = std::cout.rdbuf(&output);
  const int status = Run(*options);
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
