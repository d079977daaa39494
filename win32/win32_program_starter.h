// Starting another program with CreateProcessW, shown minimised with the
// focus. No command interpreter reads the command line, except for a batch
// file, which only one can run: then every argument is quoted for it, and
// one that it would read as more than text is refused.
#pragma once

#include "platform/program_starter.h"

namespace corvane::win32 {

class Win32ProgramStarter : public ProgramStarter {
 public:
  // The first word names the program: a path exactly as it stands, a bare
  // name looked up on PATH (".exe" added where it has no extension). No program
  // there is "file not found"; one that cannot be started, or a batch file
  // given an argument that it cannot take as text, "invalid argument", and
  // nothing is started.
  void Start(const std::string& commandLine) override;
};

}  // namespace corvane::win32
