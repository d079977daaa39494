// Writing a program file in one step: either the whole file appears under
// its name, executable, or nothing changes.
#pragma once

#include <filesystem>
#include <string_view>

namespace corvane {

// Writes the bytes to a temporary file beside the target and renames it to
// the target, replacing a regular file that stands there. On Linux the mode
// is 0777 less the umask, as a linker gives its output. Raises std::runtime_error
// when something other than a regular file stands at the target (nothing is
// written then), and std::system_error when a step fails; the temporary file
// is gone either way.
void WriteExecutableFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace corvane
