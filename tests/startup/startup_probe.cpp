// A headless program that starts up like the runner: it runs the script
// appended to its own file on the recording stand-in, with the runner's
// reports on standard error, then prints what the script asked of the
// platform, one line each, the report's box among them.
#include <iostream>

#include "startup/mod_main.h"
#include "startup/program_name.h"
#include "tests/support/recording_platform.h"

int main(int, char** argv) {
  corvane::testing::RecordingPlatform recording;
  recording.foreignFailures = {"foreign.png"};
  auto platform = recording.platform();
  const corvane::modMain::ErrorReport report(corvane::ProgramName(argv[0]));
  const int status = corvane::modMain::RunProgram(platform, report).value_or(0);
  for (const auto& line : recording.log) std::cout << line << '\n';
  return status;
}
