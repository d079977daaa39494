// corvane-pack: makes a runnable program from a script, by appending the
// marker and the script to a copy of the runner; also checks a script for
// silent mistakes, and traces a run of it on the console.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/error.h"
#include "os/executable_file.h"
#include "os/own_executable.h"
#include "tools/check/checker.h"
#include "tools/script_text/script_text.h"
#include "tools/trace/trace.h"

namespace {

using corvane::script_text::TextError;
namespace fs = std::filesystem;

constexpr std::string_view kMarker = "|*CVR*|";

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kStepBound = 3;

// A script that loops for ever gives a short trace instead of filling the disk.
constexpr uint64_t kDefaultSteps = 100'000;

constexpr std::string_view kHelp = R"(Usage: corvane-pack SCRIPT -o PROGRAM [--target windows|linux] [--runner PATH] [--raw] [--strict]
       corvane-pack --check SCRIPT [--raw] [--strict]
       corvane-pack --trace SCRIPT [--raw] [--steps N]

Makes a runnable Corvane program: a copy of the runner with the marker
"|*CVR*|" and the script appended to it. The program is made executable
(mode 0755); an existing file at PROGRAM is replaced.

The script is read as UTF-8 text with LF line breaks and turned into the text
the runner reads: a leading byte order mark is dropped, every LF becomes CR LF
(an existing CR LF stays as it is, and so does a lone CR), and every character
becomes its byte in the Windows-1252 code page. A character that code page
cannot hold, or bytes that are not UTF-8, stop the packer with an error naming
SCRIPT:LINE:COLUMN (the column counts characters), and no program is written.

Every packing also checks the script, as --check does, and reports what it
finds as warnings. The runner runs only the first 1000 bytes after the
marker; a longer script is packed whole, with a warning.

Modes and options:
  -o PROGRAM     the program to write
  --check        check the script and write no program: one line on standard
                 error for each place where the script silently does something
                 else than it seems to, SCRIPT:LINE:COLUMN: warning: TEXT
  --trace        run the script on the console, with no display: each line as
                 the engine reaches it ("[INDEX] TEXT", the index counting from
                 0), what the window, the dialogs and "shell" would do, and the
                 variables left at the end. A message box reads a button's
                 number or name from a line of standard input, an input box a
                 line of text; at the end of the input, OK and the default
                 answer are given. Pictures are checked to exist, not decoded;
                 "shell" starts nothing. Control characters are shown as \t,
                 \r, \n, \0 or \xNN, and a run of N NUL characters as \0{N}.
  --steps N      with --trace: stop the run after N lines, with one line on
                 standard error saying so and the variables as they stand
                 (default 100000; 0 for no bound)
  --target SYSTEM  the system the program runs on: linux (the default on
                 Linux) or windows (the default on Windows)
  --runner PATH  the runner to copy (default: the target's runner, corvane or
                 corvane.exe, beside corvane-pack, else in ../lib/corvane/)
  --raw          use the script's bytes as they are, with no conversion
  --strict       make warnings errors: status 1, and no program is written
  --help         show this text and do nothing else

Exit status: 0 when the program was written, the check passed or the run
ended; 1 when no program was written, --strict found warnings, or the run
ended in a run-time error (reported as the runner reports it); 2 for a wrong
command line; 3 when the trace stopped at its bound of --steps lines.
)";

enum class Mode { Pack, Check, Trace };
enum class Target { Linux, Windows };

#ifdef _WIN32
constexpr Target kOwnSystem = Target::Windows;
#else
constexpr Target kOwnSystem = Target::Linux;
#endif

struct Options {
  Mode mode = Mode::Pack;
  Target target = kOwnSystem;
  std::string script;
  std::string program;
  std::optional<std::string> runner;
  bool raw = false;
  bool strict = false;
  bool help = false;
  std::optional<uint64_t> steps;
};

void Complain(const std::string& message) { std::cerr << "corvane-pack: " << message << '\n'; }

// A whole number of lines, written in decimal digits alone.
std::optional<uint64_t> StepCount(const std::string& text) {
  uint64_t steps = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, steps);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return steps;
}

// Nothing when the command line is wrong; the reason is already told.
std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  int modes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--raw") {
      options.raw = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument == "--check" || argument == "--trace") {
      options.mode = argument == "--check" ? Mode::Check : Mode::Trace;
      ++modes;
    } else if (argument == "-o" || argument == "--runner" || argument == "--steps" || argument == "--target") {
      if (i + 1 == argc) {
        Complain(argument + " needs a value");
        return std::nullopt;
      }
      const std::string value = argv[++i];
      if (argument == "-o") {
        options.program = value;
      } else if (argument == "--runner") {
        options.runner = value;
      } else if (argument == "--target") {
        if (value != "linux" && value != "windows") {
          Complain("unknown target " + value + "; the targets are linux and windows");
          return std::nullopt;
        }
        options.target = value == "linux" ? Target::Linux : Target::Windows;
      } else if (!(options.steps = StepCount(value))) {
        Complain("--steps takes a number of lines, 0 for no bound: " + value);
        return std::nullopt;
      }
    } else if (argument.starts_with("-")) {
      Complain("unknown option " + argument);
      return std::nullopt;
    } else if (options.script.empty()) {
      options.script = argument;
    } else {
      Complain("more than one script: " + argument);
      return std::nullopt;
    }
  }
  if (options.help) return options;
  if (modes > 1 || (options.mode != Mode::Pack && (!options.program.empty() || options.runner))) {
    Complain("--check and --trace write no program and take no other mode");
    return std::nullopt;
  }
  if (options.mode == Mode::Trace && options.strict) {
    Complain("--strict is for packing and --check");
    return std::nullopt;
  }
  if (options.mode != Mode::Trace && options.steps) {
    Complain("--steps is for --trace");
    return std::nullopt;
  }
  if (options.script.empty() || (options.mode == Mode::Pack && options.program.empty())) {
    Complain(options.mode == Mode::Pack ? "a script and -o PROGRAM are needed" : "a script is needed");
    return std::nullopt;
  }
  return options;
}

// The target's runner beside the packer, else where an installation keeps it
// (bin/corvane-pack and lib/corvane/); nothing when the packer cannot tell
// where it lies, and the reason is already told.
std::optional<fs::path> RunnerPath(const Options& options) {
  if (options.runner) return *options.runner;
  const fs::path name = options.target == Target::Windows ? "corvane.exe" : "corvane";
  try {
    const fs::path folder = corvane::OwnExecutablePath().parent_path();
    std::error_code error;
    if (fs::exists(folder / name, error)) return folder / name;
    const fs::path installed = folder.parent_path() / "lib" / "corvane" / name;
    if (fs::exists(installed, error)) return installed;
    return folder / name;
  } catch (const corvane::Error&) {
    Complain("cannot find the packer's own folder; give the runner with --runner PATH");
    return std::nullopt;
  }
}

// Nothing when the file cannot be read; the reason is already told.
std::optional<std::string> Read(const fs::path& path, std::string_view what) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    Complain(std::string(what) + " " + path.string() + " does not exist");
    return std::nullopt;
  }
  try {
    return corvane::ReadWholeFile(path);
  } catch (const corvane::Error&) {
    Complain("cannot read " + std::string(what) + " " + path.string());
    return std::nullopt;
  }
}

// The script as the runner reads it; nothing when it cannot be converted.
std::optional<std::string> ConvertedScript(const Options& options, const std::string& source) {
  if (options.raw) return source;
  try {
    return corvane::script_text::ToCrLf(corvane::script_text::ToCodePage(source));
  } catch (const TextError& error) {
    std::cerr << options.script << ':' << error.line << ':' << error.column << ": error: " << error.what() << '\n';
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

// True when the check passes: there are no warnings, or they are not errors.
bool Check(const Options& options, const std::string& script) {
  const auto warnings = corvane::check::CheckScript(script);
  for (const auto& warning : warnings) {
    std::cerr << options.script << ':' << warning.line << ':' << warning.column << ": warning: " << warning.text
              << '\n';
  }
  return warnings.empty() || !options.strict;
}

int Pack(const Options& options) {
  const auto runnerPath = RunnerPath(options);
  if (!runnerPath) return kFailed;
  const auto runner = Read(*runnerPath, "runner");
  if (!runner) return kFailed;
  const auto script = Script(options);
  if (!script) return kFailed;
  if (!Check(options, *script)) return kFailed;
  try {
    corvane::WriteExecutableFile(options.program, *runner + std::string(kMarker) + *script);
  } catch (const std::system_error& error) {
    Complain(error.what());
    return kFailed;
  }
  return 0;
}

// An error that ends the run is reported as the runner reports it.
int Trace(const Options& options) {
  const auto script = Script(options);
  if (!script) return kFailed;
  const uint64_t steps = options.steps.value_or(kDefaultSteps);
  try {
    if (corvane::Trace(*script, std::cin, std::cout, steps) == corvane::TraceEnd::StepBoundReached) {
      Complain("the trace stopped after " + std::to_string(steps) + " lines (--steps N sets the bound, 0 none)");
      return kStepBound;
    }
  } catch (const corvane::Error& error) {
    std::cerr << "corvane: run-time error " << error.number() << ": " << error.what() << '\n';
    return kFailed;
  }
  return 0;
}

int Run(const Options& options) {
  switch (options.mode) {
    case Mode::Pack: return Pack(options);
    case Mode::Check: {
      const auto script = Script(options);
      return script && Check(options, *script) ? 0 : kFailed;
    }
    case Mode::Trace: return Trace(options);
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseCommandLine(argc, argv);
  if (!options) {
    std::cerr << "Try 'corvane-pack --help'.\n";
    return kUsage;
  }
  if (options->help) {
    std::cout << kHelp;
    return 0;
  }
  return Run(*options);
}
