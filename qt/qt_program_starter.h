// Starting another program detached: no shell, no waiting.
//
// The started program's window cannot be asked to open minimised: under X11
// the window manager and the program itself decide how its window first
// appears, and no portable request reaches another process's window.
#pragma once

#include "platform/program_starter.h"

namespace corvane {

class QtProgramStarter : public ProgramStarter {
 public:
  void Start(const std::string& commandLine) override;
};

}  // namespace corvane
