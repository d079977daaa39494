// Starts a program and reports how long it took until its first top-level
// window was mapped (or, with --until-title, until that window's title
// became TEXT), and the peak resident memory it had reached by then plus a
// short settling time. Runs on the display in $DISPLAY, which must have no
// window manager (a private Xvfb), so that top-level windows are children of
// the root window.
//
//   time-to-map [--until-title TEXT] PROGRAM [ARGUMENT...]
//                                          prints "MILLISECONDS PEAK_KIB"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

constexpr int kTimeoutMs = 60000;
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

// Waits for an event of the type; false on timeout.
bool WaitForEvent(Display* display, int type, double deadline, XEvent& event) {
  const int fd = ConnectionNumber(display);
  for (;;) {
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      if (event.type == type) return true;
    }
    const int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, left);
  }
}

bool HasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

// Waits until the window's title is the text; false on timeout. The title
// is read once after the watch starts, as it may have been set before.
bool WaitForTitle(Display* display, Window window, const char* title, double deadline) {
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  XEvent event;
  while (!HasTitle(display, window, title)) {
    if (!WaitForEvent(display, PropertyNotify, deadline, event)) return false;
  }
  return true;
}

void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* title = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--until-title") == 0) {
    title = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: time-to-map [--until-title TEXT] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  // A server that has just started may not take connections yet.
  Display* display = XOpenDisplay(nullptr);
  for (int tries = 0; !display && tries < 50; ++tries) {
    usleep(100 * 1000);
    display = XOpenDisplay(nullptr);
  }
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
  XEvent mapped;
  if (!WaitForEvent(display, MapNotify, start + kTimeoutMs, mapped)) {
    std::fprintf(stderr, "time-to-map: %s mapped no window\n", argv[1]);
    Stop(pid);
    return 1;
  }
  if (title && !WaitForTitle(display, mapped.xmap.window, title, start + kTimeoutMs)) {
    std::fprintf(stderr, "time-to-map: %s gave its window no title \"%s\"\n", argv[1], title);
    Stop(pid);
    return 1;
  }
  const double reached = NowMs();
  usleep(kSettleMs * 1000);
  const long peak = PeakKib(pid);
  Stop(pid);
  std::printf("%.2f %ld\n", reached - start, peak);
  return 0;
}
