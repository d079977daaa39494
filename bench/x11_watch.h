// What time-to-map and time-to-answer share: a monotonic clock, the display,
// the program started under watch, and waiting for its window's events and
// title. The display must have no window manager (a private Xvfb), so that
// top-level windows are children of the root window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace bench {

inline double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The display in $DISPLAY; a server that has just started may not take
// connections yet, so this tries for five seconds. Null, said, on failure.
inline Display* OpenDisplay(const char* tool) {
  Display* display = XOpenDisplay(nullptr);
  for (int tries = 0; !display && tries < 50; ++tries) {
    usleep(100 * 1000);
    display = XOpenDisplay(nullptr);
  }
  if (!display) std::fprintf(stderr, "%s: cannot open the display\n", tool);
  return display;
}

// Starts PROGRAM [ARGUMENT...] from the argument vector.
inline pid_t Start(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  return pid;
}

inline void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Takes events until one is wanted; false on timeout.
template <typename Wanted>
bool WaitFor(Display* display, double deadline, Wanted wanted) {
  const int fd = ConnectionNumber(display);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (wanted(event)) return true;
    }
    const int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, left);
  }
}

// Stops the program and waits until the server has destroyed its window, so
// that the server's clean-up after it does not fall into the next program's
// start. Needs the root window's substructure notifications.
inline void StopAndWaitForDestroy(Display* display, pid_t pid, Window window, double deadline) {
  Stop(pid);
  WaitFor(display, deadline,
          [window](const XEvent& event) { return event.type == DestroyNotify && event.xdestroywindow.window == window; });
}

inline bool HasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

// Waits until the window's title is the text; false on timeout. The window's
// property changes must be selected already. The title is read once before
// any event, as it may have been set before the watch started.
inline bool WaitForTitle(Display* display, Window window, const char* title, double deadline) {
  while (!HasTitle(display, window, title)) {
    if (!WaitFor(display, deadline, [](const XEvent& event) { return event.type == PropertyNotify; })) return false;
  }
  return true;
}

}  // namespace bench
