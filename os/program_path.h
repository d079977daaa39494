// Where "shell" finds the program that a command line names, as this
// system's runner starts it; the trace finds it the same way and starts
// nothing.
#pragma once

#include <filesystem>
#include <string>

namespace corvane {

// word: the program's name as the command line gives it, in the runner's
// text. Raises FileNotFound where no program is, and InvalidArgument for a
// folder or a file that cannot be run.
std::filesystem::path ProgramPath(const std::string& word);

}  // namespace corvane
