// "shell" in a page: a browser starts no program, so every program that a
// command line names is one that is not there.
#pragma once

#include "platform/program_starter.h"

namespace corvane::web {

class WebProgramStarter : public ProgramStarter {
 public:
  // "File not found" for every command line that names a program, as for a
  // program that does not exist; a line that names none is refused first.
  void Start(const std::string& commandLine) override;
};

}  // namespace corvane::web
