// One finding of the checker: where it stands in the script file and what
// it says.
#pragma once

#include <string>

namespace corvane::check {

struct Warning {
  int line = 0;    // one-based, as an editor counts the file's lines
  int column = 0;  // one-based, in characters
  std::string text;
};

}  // namespace corvane::check
