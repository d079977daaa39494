// The name that every line the runner writes on standard error starts with,
// so that the user of a packed program reads the program's own name there.
#pragma once

#include <string>

namespace corvane {

// The base name of the program's path as it was started (argv[0]), after
// its last "/" or "\", without a trailing ".exe" in any letter case;
// "corvane" when the system gave no name.
std::string ProgramName(const char* argv0);

}  // namespace corvane
