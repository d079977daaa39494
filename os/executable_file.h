// Writing a program file in one step: either the whole file appears under
// its name, executable, or nothing changes.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace corvane {

// Hands the file's bytes over in order, in pieces of any size.
using WriteBytes = std::function<void(std::string_view)>;

// Writes the bytes that produce hands to its argument to a temporary file
// beside the target and renames it to the target, replacing a regular file
// that stands there; so a large file is written without being held whole.
// On Linux the temporary file can be read and written by its owner alone
// until it is complete, and the target then gets the mode 0777 less the
// umask, as a linker gives its output; a signal that ends the program while
// it is written removes it. Raises std::runtime_error when something other
// than a regular file stands at the target (nothing is written then), and
// std::system_error when a step fails; what produce raises leaves as it
// is. The temporary file is gone either way.
void WriteExecutableFile(const std::filesystem::path& target, const std::function<void(const WriteBytes&)>& produce);

// The same for bytes held whole.
void WriteExecutableFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace corvane
