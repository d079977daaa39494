// Starting another program with CreateProcessW: no command interpreter reads
// the command line, and the program is shown minimised with the focus.
#pragma once

#include "platform/program_starter.h"

namespace corvane::win32 {

class Win32ProgramStarter : public ProgramStarter {
 public:
  // The first word names the program: a path exactly as it stands, a bare
  // name looked up on PATH (".exe" added where it has no extension). No program
  // there is "file not found"; one that cannot be started "invalid argument".
  void Start(const std::string& commandLine) override;
};

}  // namespace corvane::win32
