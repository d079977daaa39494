// The web runner: opens the run window in the page, runs the script that
// the page holds in it, and leaves the page waiting for the close button.
#include <emscripten.h>

#include <new>
#include <string>

#include "startup/error_report.h"
#include "startup/mod_main.h"
#include "web/web_images.h"
#include "web/web_program_starter.h"
#include "web/web_window.h"
#include "window/frm_run.h"
#include "window/window_dialogs.h"

namespace {

// The page's file name without ".html", as web/page.js found it.
EM_JS(char*, PageName, (), {
  const size = lengthBytesUTF8(Page.name) + 1;
  const copy = _malloc(size);
  stringToUTF8(Page.name, copy, size);
  return copy;
});

std::string OwnName() {
  char* name = PageName();
  std::string copy(name);
  free(name);
  return copy;
}

int Run(const corvane::modMain::ErrorReport& report) {
  // The window lives on after main has returned, until the page is closed.
  static corvane::web::WebWindow backend;
  static frmRun window(backend);
  static corvane::WindowDialogs dialogs(backend, window);
  static corvane::web::WebImages images;
  static corvane::web::WebProgramStarter programs;
  corvane::Platform platform{window, dialogs, images, programs};
  if (const auto status = corvane::modMain::RunProgram(platform, report)) return *status;
  // Shown and active whatever visibility the script left behind.
  window.Show();
  backend.WaitForClose();
  return 0;
}

}  // namespace

int main() {
  const corvane::modMain::ErrorReport report(OwnName());
  try {
    if (const int status = Run(report)) corvane::web::WebWindow::End(status);
  } catch (const std::bad_alloc&) {
    report.Line("out of memory");
    corvane::web::WebWindow::End(corvane::modMain::kRunTimeErrorStatus);
  }
  return 0;
}
