// The names of the DLLs that a Windows program imports, read from its PE
// file's import directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::testing {

// Throws std::runtime_error when the file is no 64-bit PE program.
std::vector<std::string> ImportedDlls(const std::filesystem::path& program);

}  // namespace corvane::testing
