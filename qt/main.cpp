// The runner: opens the run window, runs the script appended to the
// program's own file in it, and waits until the window is closed.
#include <QApplication>
#include <cstdlib>
#include <exception>
#include <new>

#include "qt/qt_images.h"
#include "qt/qt_program_starter.h"
#include "qt/qt_window.h"
#include "startup/error_report.h"
#include "startup/mod_main.h"
#include "startup/program_name.h"
#include "window/frm_run.h"
#include "window/served_images.h"
#include "window/window_dialogs.h"

namespace {

// The name on the runner's lines on standard error, for the handler below.
const corvane::modMain::ErrorReport* gReport = nullptr;
// Qt's own handler, which prints what Qt says.
QtMessageHandler gQtHandler = nullptr;
// Set when the user asks Qt to tell how it looks for its plug-ins.
bool gPluginDiagnostics = false;

// Where no display can be opened, Qt's platform plugin ends with a fatal
// message and an abort. The runner says so in one line instead and ends
// without a core dump; the plugin's other messages on the way are dropped,
// unless QT_DEBUG_PLUGINS asks for Qt's diagnostics.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (gPluginDiagnostics && gQtHandler) gQtHandler(type, context, message);
    return;
  }
  gReport->Line("cannot open a display");
  std::_Exit(corvane::modMain::kNoDisplayStatus);
}

int Run(char** argv, const corvane::modMain::ErrorReport& report) {
  // The runner takes no command line: Qt is given the program's name alone.
  int qtArgumentCount = 1;
  gPluginDiagnostics = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
  gQtHandler = qInstallMessageHandler(NoDisplayHandler);
  QApplication application(qtArgumentCount, argv);
  qInstallMessageHandler(gQtHandler);

  corvane::QtWindow backend;
  frmRun window(backend);
  corvane::WindowDialogs dialogs(backend, window);
  corvane::QtImages pictures;
  corvane::ServedImages images(pictures, window);
  corvane::QtProgramStarter programs;
  corvane::Platform platform{window, dialogs, images, programs};
  if (const auto status = corvane::modMain::RunProgram(platform, report)) return *status;
  // Shown and active whatever visibility the script left behind.
  window.Show();
  return backend.RunEventLoop();
}

}  // namespace

int main(int, char** argv) {
  const corvane::modMain::ErrorReport report(corvane::ProgramName(argv[0]));
  gReport = &report;
  try {
    return Run(argv, report);
  } catch (const std::bad_alloc&) {
    report.Line("out of memory");
    return corvane::modMain::kRunTimeErrorStatus;
  } catch (const std::exception& error) {
    // Nothing ends the program by terminate: whatever is left is a failure.
    return report.Failure(error.what());
  } catch (...) {
    return report.Failure("unknown failure");
  }
}
