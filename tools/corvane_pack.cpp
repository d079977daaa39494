// corvane-pack: makes a runnable program from a script, by appending the
// marker and the script to a copy of the runner.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/error.h"
#include "host/mod_main.h"
#include "platform/own_executable.h"
#include "tools/executable_file.h"
#include "tools/script_text.h"

namespace {

using corvane::script_text::TextError;
namespace fs = std::filesystem;

using corvane::modMain::kScriptWindow;

// The text is seven bytes, and a string_view leaves out the closing null, so the script's first
// byte follows the last bar directly.
constexpr std::string_view kMarker = "|*CVR*|";

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The marker, the limit of 1000 bytes and the exit statuses stand here as plain text, so a change
// to kMarker, kScriptWindow, kFailed or kUsage has to be repeated by hand.
constexpr std::string_view kHelp = R"(Usage: corvane-pack SCRIPT -o PROGRAM [--runner PATH] [--raw]

Makes a runnable Corvane program: a copy of the runner with the marker
"|*CVR*|" and the script appended to it. The program is made executable
(mode 0755); an existing file at PROGRAM is replaced.

The script is read as UTF-8 text with LF line breaks and turned into the text
the runner reads: every LF becomes CR LF (an existing CR LF stays as it is, and
so does a lone CR), and every character becomes its byte in the Windows-1252
code page. A character that code page cannot hold, or bytes that are not
UTF-8, stop the packer with an error naming SCRIPT:LINE:COLUMN (the column
counts characters), and no program is written.

The runner runs only the first 1000 bytes after the marker. A longer script is
packed whole, with a warning.

Options:
  -o PROGRAM     the program to write
  --runner PATH  the runner to copy (default: the corvane beside corvane-pack)
  --raw          append the script's bytes as they are, with no conversion
  --help         show this text and do nothing else

Exit status: 0 when the program was written, 1 when it was not, 2 for a wrong
command line.
)";

struct Options {
  // Empty stands for "not given" here and in program, so an empty argument counts as a missing
  // one.
  std::string script;
  std::string program;
  // Unset picks the corvane beside the packer; an empty value still counts as given and is looked
  // up as it is.
  std::optional<std::string> runner;
  bool raw = false;
  bool help = false;
};

// Warnings pass through here too, so a call does not by itself mean that packing failed.
void Complain(const std::string& message) { std::cerr << "corvane-pack: " << message << '\n'; }

// Nothing when the command line is wrong; the reason is already told.
std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--raw") {
      options.raw = true;
    } else if (argument == "-o" || argument == "--runner") {
      // The next argument is taken as the value whatever it looks like: "-o --raw" names a program
      // "--raw". When an option is repeated, the last value wins.
      if (i + 1 == argc) {
        Complain(argument + " needs a value");
        return std::nullopt;
      }
      const std::string value = argv[++i];
      if (argument == "-o") {
        options.program = value;
      } else {
        options.runner = value;
      }
    } else if (argument.starts_with("-")) {
      // A script whose name starts with "-" lands here as well; it can be given as "./-name".
      Complain("unknown option " + argument);
      return std::nullopt;
    } else if (options.script.empty()) {
      options.script = argument;
    } else {
      Complain("more than one script: " + argument);
      return std::nullopt;
    }
  }
  // Help needs no script or program, so it returns before that check, but a wrong argument
  // anywhere on the line has already ended the parse.
  if (options.help) return options;
  if (options.script.empty() || options.program.empty()) {
    Complain("a script and -o PROGRAM are needed");
    return std::nullopt;
  }
  return options;
}

// Nothing when the packer cannot tell where it lies; the reason is already told.
std::optional<fs::path> RunnerPath(const Options& options) {
  // A given runner skips the search for the packer's own folder, so it works even where that
  // search fails.
  if (options.runner) return *options.runner;
  try {
    return corvane::OwnExecutablePath().parent_path() / "corvane";
  } catch (const corvane::Error&) {
    Complain("cannot find the packer's own folder; give the runner with --runner PATH");
    return std::nullopt;
  }
}

// Nothing when the file cannot be read; the reason is already told.
std::optional<std::string> Read(const fs::path& path, std::string_view what) {
  std::error_code error;
  // The error_code form reports a failed lookup as false instead of throwing past the handler
  // below.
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
    // The code page step comes first, on the source as the user has it, so the line and column of
    // its error count in that file.
    return corvane::script_text::ToCrLf(corvane::script_text::ToCodePage(source));
  } catch (const TextError& error) {
    std::cerr << options.script << ':' << error.line << ':' << error.column << ": error: " << error.what() << '\n';
    return std::nullopt;
  }
}

// Each step that fails has told its reason, so only the status is returned. Writing comes last: a
// missing runner or a script that cannot be converted leaves an existing program untouched.
int Pack(const Options& options) {
  const auto runnerPath = RunnerPath(options);
  if (!runnerPath) return kFailed;
  const auto runner = Read(*runnerPath, "runner");
  if (!runner) return kFailed;
  const auto source = Read(options.script, "script");
  if (!source) return kFailed;
  const auto script = ConvertedScript(options, *source);
  if (!script) return kFailed;
  // The size is taken after conversion, as that is what the runner reads: 980 bytes of plain ASCII
  // with 30 bare LFs become 1010 and bring the warning, while exactly kScriptWindow bytes do not.
  if (script->size() > kScriptWindow) {
    Complain("warning: " + options.script + " is " + std::to_string(script->size()) +
             " bytes as packed; the program runs only the first " + std::to_string(kScriptWindow));
  }
  try {
    corvane::WriteExecutableFile(options.program, *runner + std::string(kMarker) + *script);
  } catch (const std::system_error& error) {
    Complain(error.what());
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseCommandLine(argc, argv);
  if (!options) {
    // The parser has already told what is wrong; this only adds where to look.
    std::cerr << "Try 'corvane-pack --help'.\n";
    return kUsage;
  }
  if (options->help) {
    std::cout << kHelp;
    return 0;
  }
  return Pack(*options);
}
