// The runner: opens the run window, runs the script appended to the
// program's own file in it, and waits until the window is closed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/error.h"
#include "core/own_file_error.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_images.h"
#include "qt/qt_program_starter.h"
#include "qt/qt_run_window.h"
#include "startup/mod_main.h"
#include "startup/program_name.h"
#include "window/window_dialogs.h"

namespace {

constexpr int kRunTimeErrorStatus = 1;
constexpr int kNoDisplayStatus = 2;
constexpr int32_t kCriticalStyle = 16;  // the stop icon and OK

// Where no display can be opened, Qt's platform plugin ends with a fatal
// message and an abort. The runner says so in one line instead and ends
// without a core dump; the plugin's other messages on the way are dropped.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fputs("corvane: cannot open a display\n", stderr);
  std::_Exit(kNoDisplayStatus);
}

int ReportRunTimeError(const corvane::Error& error, corvane::Dialogs& dialogs) {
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

}  // namespace

int main(int, char** argv) {
  const std::string name = corvane::ProgramName(argv[0]);
  // The runner takes no command line: Qt is given the program's name alone.
  int qtArgumentCount = 1;
  const QtMessageHandler defaultHandler = qInstallMessageHandler(NoDisplayHandler);
  QApplication application(qtArgumentCount, argv);
  qInstallMessageHandler(defaultHandler);

  QtRunWindow window;
  corvane::QtDialogs dialogWindows;
  corvane::WindowDialogs dialogs(dialogWindows);
  corvane::QtImages images;
  corvane::QtProgramStarter programs;
  corvane::Platform platform{window, dialogs, images, programs};
  try {
    corvane::modMain::RunEmbeddedScript(platform);
  } catch (const corvane::Error& error) {
    return ReportRunTimeError(error, dialogs);
  } catch (const corvane::OwnFileUnreadable& error) {
    return ReportUnreadableOwnFile(name, error, dialogs);
  } catch (const std::bad_alloc&) {
    // A script that keeps copying long texts can use up the memory; the
    // program ends with a report instead of an abort.
    std::fputs("corvane: out of memory\n", stderr);
    return kRunTimeErrorStatus;
  }
  // Shown and active whatever visibility the script left behind.
  window.Show();
  return application.exec();
}
