// A headless program that starts up like the runner: it runs the script
// appended to its own file on the recording stand-in, then prints what the
// script asked of the platform, one line each, and the error that ended it.
#include <iostream>

#include "core/error.h"
#include "startup/mod_main.h"
#include "tests/support/recording_platform.h"

int main() {
  corvane::testing::RecordingPlatform recording;
  auto platform = recording.platform();
  int status = 0;
  try {
    corvane::modMain::RunEmbeddedScript(platform);
  } catch (const corvane::Error& error) {
    recording.log.push_back("error " + std::to_string(error.number()));
    status = 1;
  }
  for (const auto& line : recording.log) std::cout << line << '\n';
  return status;
}
