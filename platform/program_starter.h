// Starting another program from a command line, without waiting for it.
#pragma once

#include <string>

namespace corvane {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // No program at the named path is "file not found"; one that cannot be
  // started is "invalid argument". No shell reads the command line.
  virtual void Start(const std::string& commandLine) = 0;
};

}  // namespace corvane
