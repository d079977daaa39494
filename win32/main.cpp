// The Windows runner: opens the run window, runs the script appended to the
// program's own file in it, and waits until the window is closed.
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "startup/error_report.h"
#include "startup/mod_main.h"
#include "startup/program_name.h"
#include "win32/win32_images.h"
#include "win32/win32_program_starter.h"
#include "win32/wide_text.h"
#include "win32/win32_window.h"
#include "win32/windows_api.h"
#include "window/frm_run.h"
#include "window/served_images.h"
#include "window/window_dialogs.h"

namespace {

// The base name of the program as it was started.
std::string OwnName() {
  return corvane::ProgramName(__wargv && __argc > 0 ? corvane::win32::Narrow(__wargv[0]).c_str() : nullptr);
}

int Run(HINSTANCE instance, const corvane::modMain::ErrorReport& report) {
  corvane::win32::Win32Window backend(instance);
  frmRun window(backend);
  corvane::WindowDialogs dialogs(backend, window);
  corvane::win32::Win32Images pictures;
  corvane::ServedImages images(pictures, window);
  corvane::win32::Win32ProgramStarter programs;
  corvane::Platform platform{window, dialogs, images, programs};
  if (const auto status = corvane::modMain::RunProgram(platform, report)) return *status;
  // Shown and active whatever visibility the script left behind.
  window.Show();
  return backend.RunMessageLoop();
}

}  // namespace

// The runner takes no command line.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const corvane::modMain::ErrorReport report(OwnName());
  try {
    return Run(instance, report);
  } catch (const std::bad_alloc&) {
    // Making the window can use up the memory too; the program ends with a
    // report instead of an abort.
    report.Line("out of memory");
    return corvane::modMain::kRunTimeErrorStatus;
  } catch (const std::runtime_error& error) {
    report.Line(error.what());
    return corvane::modMain::kNoDisplayStatus;
  } catch (const std::exception& error) {
    // Nothing ends the program by terminate: whatever is left is a failure.
    return report.Failure(error.what());
  } catch (...) {
    return report.Failure("unknown failure");
  }
}
