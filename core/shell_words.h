// How "shell" reads its command line, on every system alike: blanks
// separate words; double quotes group, so that a word may hold blanks and
// "" is an empty word; inside quotes a doubled quote stands for one; no
// other character quotes, and no shell reads the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The words of the command line, the program's first. A NUL character is
// "invalid argument": no system passes one on.
std::vector<std::string> SplitShellWords(std::string_view commandLine);

}  // namespace corvane
