// The platform services that the engine and the commands reach.
#pragma once

#include "platform/dialogs.h"
#include "platform/images.h"
#include "platform/program_starter.h"
#include "platform/run_window.h"

namespace corvane {

struct Platform {
  RunWindow& window;
  Dialogs& dialogs;
  Images& images;
  ProgramStarter& programs;
};

}  // namespace corvane
