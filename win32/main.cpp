// The Windows runner: opens the run window, runs the script appended to the
// program's own file in it, and waits until the window is closed.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "core/error.h"
#include "startup/mod_main.h"
#include "win32/win32_images.h"
#include "win32/win32_program_starter.h"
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
  }
  // Shown and active whatever visibility the script left behind.
  window.Show();
  return backend.RunMessageLoop();
}

}  // namespace

// The runner takes no command line.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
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
