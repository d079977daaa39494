// The packer's command line: its modes and options, and the text of --help.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/targets.h"

namespace corvane::pack {

enum class Mode { Pack, Check, Trace, List, Help, Version };

struct Options {
  Mode mode = Mode::Pack;
  std::string script;
  // -o, or else the script's name without ".cvn", in the current folder.
  std::string program;
  bool programGiven = false;
  // A row of kTargets: whose runner is copied when --runner is not given.
  std::string_view target = kOwnSystem;
  bool targetGiven = false;    // --target, which a runner given with --runner must fit
  std::optional<std::string> runner;
  bool raw = false;
  bool strict = false;
  std::optional<uint64_t> steps;  // --steps: the trace's bound of lines
  std::vector<std::string> added;  // --add, in the order given
  std::string listed;              // --list: the program to look into
};

// A script that loops for ever gives a short trace instead of filling the disk.
inline constexpr uint64_t kDefaultSteps = 100'000;

// The most of a script that the packer reads: far more than the 1000 bytes
// that run, so that no script written by hand meets it, and little enough
// memory that an endless stream (/dev/zero) given as the script is refused.
inline constexpr uint64_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr std::string_view kMaxScriptText = "16 MiB";

// The most that a trace writes, however long the texts that a script makes.
inline constexpr uint64_t kMaxTraceBytes = 64 * 1024 * 1024;
inline constexpr std::string_view kMaxTraceText = "64 MiB";

// How much of a stream one read takes.
inline constexpr std::size_t kBlockSize = 64 * 1024;

// One line on standard error, with its control characters shown escaped,
// as every line that the packer writes there: file names and scripts may
// hold any.
void Tell(std::string_view line);

// Tell, starting with the packer's name.
void Complain(std::string_view message);

// Nothing when the command line is wrong; the reason is already told.
std::optional<Options> ParseCommandLine(int argc, char** argv);

std::string HelpText();

}  // namespace corvane::pack
