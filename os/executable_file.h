// Writing a program file in one step: either the whole file appears under
// its name, executable, or nothing does.
#pragma once

#include <filesystem>
#include <string_view>

namespace corvane {

// Writes the bytes to a temporary file beside the target, makes it
// executable (0755) and renames it to the target, replacing what was there.
// Raises std::system_error and leaves no file behind when a step fails.
void WriteExecutableFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace corvane
