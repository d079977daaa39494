// Starts a program and reports how long it took until its first top-level
// window was mapped, and the peak resident memory it had reached by then
// plus a short settling time. Runs on the display in $DISPLAY, which must
// have no window manager (a private Xvfb), so that top-level windows are
// children of the root window.
//
//   time-to-map PROGRAM [ARGUMENT...]    prints "MILLISECONDS PEAK_KIB"
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kTimeoutMs = 20000;
constexpr int kSettleMs = 300;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The high-water mark of the resident set, from /proc.
long PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Waits for a MapNotify on the root window; false on timeout.
bool WaitForMap(Display* display, double deadline) {
  const int fd = ConnectionNumber(display);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) return true;
    }
    const int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, left);
  }
}

void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: time-to-map PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "time-to-map: cannot open the display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  if (!WaitForMap(display, start + kTimeoutMs)) {
    std::fprintf(stderr, "time-to-map: %s mapped no window\n", argv[1]);
    Stop(pid);
    return 1;
  }
  const double mapped = NowMs();
  usleep(kSettleMs * 1000);
  const long peak = PeakKib(pid);
  Stop(pid);
  std::printf("%.2f %ld\n", mapped - start, peak);
  return 0;
}
