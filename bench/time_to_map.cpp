// Starts a program and reports how long it took until its first top-level
// window was mapped (or, with --until-title, until that window's title
// became TEXT), and the peak resident memory it had reached by then plus a
// short settling time. Runs on the display in $DISPLAY, which must have no
// window manager (a private Xvfb), so that top-level windows are children of
// the root window. With --warm-up the program is stopped as soon as it is
// there, without the settling time, and the peak is not read (printed as 0):
// a run that only brings the program's files into the caches.
//
//   time-to-map [--warm-up] [--until-title TEXT] PROGRAM [ARGUMENT...]
//                                          prints "MILLISECONDS PEAK_KIB"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "x11_watch.h"

namespace {

constexpr int kTimeoutMs = 60000;
constexpr int kSettleMs = 300;
constexpr int kDestroyWaitMs = 2000;

// The high-water mark of the resident set, from /proc.
long PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  bool warmUp = false;
  if (argc > 1 && std::strcmp(argv[1], "--warm-up") == 0) {
    warmUp = true;
    ++argv;
    --argc;
  }
  const char* title = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--until-title") == 0) {
    title = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: time-to-map [--warm-up] [--until-title TEXT] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = bench::OpenDisplay("time-to-map");
  if (!display) return 2;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = bench::NowMs();
  const pid_t pid = bench::Start(argv + 1);
  Window window = 0;
  if (!bench::WaitFor(display, start + kTimeoutMs, [&](const XEvent& event) {
        if (event.type != MapNotify) return false;
        window = event.xmap.window;
        return true;
      })) {
    std::fprintf(stderr, "time-to-map: %s mapped no window\n", argv[1]);
    bench::Stop(pid);
    return 1;
  }
  if (title) {
    XSelectInput(display, window, PropertyChangeMask);
    XSync(display, False);
    if (!bench::WaitForTitle(display, window, title, start + kTimeoutMs)) {
      std::fprintf(stderr, "time-to-map: %s gave its window no title \"%s\"\n", argv[1], title);
      bench::Stop(pid);
      return 1;
    }
  }
  const double reached = bench::NowMs();
  if (!warmUp) usleep(kSettleMs * 1000);
  const long peak = warmUp ? 0 : PeakKib(pid);
  bench::StopAndWaitForDestroy(display, pid, window, bench::NowMs() + kDestroyWaitMs);
  std::printf("%.2f %ld\n", reached - start, peak);
  return 0;
}
