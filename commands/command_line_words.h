// How "shell" reads its command line, the same for every window system: the
// program's name and its arguments, as words. No shell ever sees the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::commands {

// The words of a command line, the program's name first. Spaces and tabs
// separate words. A double quote starts or ends a quoted part, in which
// spaces and tabs belong to the word and two double quotes in a row stand
// for one; so `""` is an empty word. Nothing else quotes: backslashes and
// apostrophes are ordinary characters. A quoted part left open runs to the
// end of the line.
// A NUL character anywhere, a line without words and an empty program name
// raise InvalidArgument: no program can be started from them.
std::vector<std::string> CommandLineWords(std::string_view commandLine);

}  // namespace corvane::commands
