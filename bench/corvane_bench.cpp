// Runs one script file on the engine with a silent platform and exits: the
// headless half of the comparison with other interpreters. The whole file is
// the script, so loops can be as long as a measurement needs.
#include <cstdio>
#include <string>

#include "commands/command_table.h"
#include "core/error.h"
#include "engine/cvns.h"
#include "os/read_whole_file.h"
#include "startup/error_report.h"
#include "tests/support/silent_platform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane-bench SCRIPT\n");
    return 2;
  }
  std::string script;
  try {
    script = corvane::ReadWholeFile(argv[1]);
  } catch (const corvane::Error&) {
    std::fprintf(stderr, "corvane-bench: cannot read %s\n", argv[1]);
    return 2;
  }
  corvane::testing::SilentPlatform silent;
  corvane::Platform platform = silent.platform();
  corvane::CVNS engine(platform, corvane::commands::Table());
  engine.SetScript(std::move(script));
  try {
    engine.Execute();
  } catch (const corvane::Error& error) {
    std::fprintf(stderr, "corvane-bench: %s\n", corvane::modMain::RunTimeErrorLine(error).c_str());
    return 1;
  }
  return 0;
}
