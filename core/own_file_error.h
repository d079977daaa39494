// The program cannot read its own file, as when its user may run it but not
// read it (mode 0711): there is no script to run. This is no error of a
// script, so it is none of the numbered kinds, and it is reported apart.
#pragma once

#include <stdexcept>

namespace corvane {

// what(): the system's reason, such as "Permission denied".
class OwnFileUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace corvane
