// The systems that the packer makes programs for, one row each: what
// --target names, which runner is copied, how a runner of that system is
// told from the others, and how the program is named and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "startup/runner_stamp.h"

namespace corvane::pack {

// How the program is written: as an executable file, or as a file that
// carries the program inside it and is opened rather than run (a page).
enum class ProgramForm { Executable, Page };

struct Target {
  // The name that --target takes, the one that a runner's stamp names, and
  // the one that --list shows.
  std::string_view name;
  // The system as a message names it.
  std::string_view title;
  // The runner's file name, beside the packer or in lib/corvane/.
  std::string_view runnerFile;
  // For runners made before the stamp named their system: whether the
  // image is this system's; nullptr where every runner names its system.
  bool (*isOldRunner)(std::string_view image);
  // Added to the script's name without ".cvn" when no -o is given.
  std::string_view suffix;
  ProgramForm form;
};

// Windows programs begin with the two letters of their DOS header; the
// first Linux and Windows runners were told apart by them.
inline bool StartsAsWindowsProgram(std::string_view image) { return image.starts_with("MZ"); }
inline bool StartsAsOtherProgram(std::string_view image) { return !image.starts_with("MZ"); }

inline constexpr Target kTargets[] = {
    {"linux", "Linux", "corvane", StartsAsOtherProgram, "", ProgramForm::Executable},
    {"windows", "Windows", "corvane.exe", StartsAsWindowsProgram, ".exe", ProgramForm::Executable},
    {"web", "web", "corvane-web.js", nullptr, ".html", ProgramForm::Page},
};

#ifdef _WIN32
inline constexpr std::string_view kOwnSystem = "windows";
#else
inline constexpr std::string_view kOwnSystem = "linux";
#endif

// The row that the name names; nullptr for none.
const Target* FindTarget(std::string_view name);

// The row of the system that the packer runs on.
const Target& OwnTarget();

// The names of all rows, for a message: "linux and windows".
std::string TargetNames();

// The system that a runner's image is for: the one that its stamp names,
// or for an image stamped before stamps named it (or not stamped at all)
// the first row whose old rule takes its first bytes.
std::string SystemOfRunner(const std::optional<RunnerStamp>& stamp, std::string_view imageStart);

}  // namespace corvane::pack
