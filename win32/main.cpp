// The Windows runner: opens the run window, runs the script appended to the
// program's own file in it, and waits until the window is closed.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "core/error.h"
#include "core/own_file_error.h"
#include "startup/mod_main.h"
#include "startup/program_name.h"
#include "win32/win32_images.h"
#include "win32/win32_program_starter.h"
#include "win32/wide_text.h"
#include "win32/win32_window.h"
#include "win32/windows_api.h"
#include "window/frm_run.h"
#include "window/window_dialogs.h"

namespace {

constexpr int kRunTimeErrorStatus = 1;
constexpr int kNoDisplayStatus = 2;
constexpr int32_t kCriticalStyle = 16;  // the stop icon and OK

int ReportRunTimeError(corvane::Dialogs& dialogs, const corvane::Error& error) {
  const std::string number = std::to_string(error.number());
  std::fprintf(stderr, "corvane: run-time error %s: %s\n", number.c_str(), error.what());
  dialogs.MessageBox("Run-time error " + number + ": " + error.what(), kCriticalStyle, "Run-time error");
  return kRunTimeErrorStatus;
}

// The program has no script to run; it says so, in a box as well, since a
// program started from a desktop has no console.
int ReportUnreadableOwnFile(const std::string& name, const corvane::OwnFileUnreadable& error,
                            corvane::Dialogs& dialogs) {
  std::fprintf(stderr, "%s: cannot read the program's own file: %s\n", name.c_str(), error.what());
  dialogs.MessageBox(std::string("Cannot read the program's own file: ") + error.what(), kCriticalStyle, name);
  return kRunTimeErrorStatus;
}

// The base name of the program as it was started.
std::string OwnName() {
  return corvane::ProgramName(__wargv && __argc > 0 ? corvane::win32::Narrow(__wargv[0]).c_str() : nullptr);
}

int Run(HINSTANCE instance) {
  corvane::win32::Win32Window backend(instance);
  corvane::WindowDialogs dialogs(backend);
  corvane::win32::Win32Images images;
  corvane::win32::Win32ProgramStarter programs;
  frmRun window(backend);
  corvane::Platform platform{window, dialogs, images, programs};
  try {
    corvane::modMain::RunEmbeddedScript(platform);
  } catch (const corvane::Error& error) {
    return ReportRunTimeError(dialogs, error);
  } catch (const corvane::OwnFileUnreadable& error) {
    return ReportUnreadableOwnFile(OwnName(), error, dialogs);
  }
  // Shown and active whatever visibility the script left behind.
  window.Show();
  return backend.RunMessageLoop();
}

}  // namespace

// The runner takes no command line.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    return Run(instance);
  } catch (const std::bad_alloc&) {
    // A script that keeps copying long texts can use up the memory; the
    // program ends with a report instead of an abort.
    std::fputs("corvane: out of memory\n", stderr);
    return kRunTimeErrorStatus;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "corvane: %s\n", error.what());
    return kNoDisplayStatus;
  }
}
