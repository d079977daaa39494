// What a program holds, as --list prints it: the runner's version, the
// script and the packed files.
#pragma once

#include <filesystem>
#include <ostream>

namespace corvane::pack {

// Prints "runner VERSION", the script (UTF-8 with LF, without the NUL
// padding) and one line "SIZE NAME" for each packed file. False, with the
// reason on err, when the program cannot be read, holds no script or has
// damaged packed files.
bool ListProgram(const std::filesystem::path& program, std::ostream& out, std::ostream& err);

}  // namespace corvane::pack
