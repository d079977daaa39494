// Starts a program whose window takes the title "Writing" before a long
// write and "Written" after it, and reports how long the write took and how
// long the window then took to answer the window manager's liveness ping
// (_NET_WM_PING), once at its size and once (twice over) after a change of
// its size.
// Runs on the display in $DISPLAY, which must have no window manager.
//
//   time-to-answer PROGRAM [ARGUMENT...]
//       prints "WRITE_MS ANSWER_MS ANSWER_AFTER_RESIZE_MS"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int kTimeoutMs = 120000;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits for an event that is wanted; false on timeout.
bool WaitFor(Display* display, double deadline, const std::function<bool(const XEvent&)>& wanted) {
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

bool HasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

// The title is read once after the watch starts, as it may have been set before.
bool WaitForTitle(Display* display, Window window, const char* title, double deadline) {
  while (!HasTitle(display, window, title)) {
    if (!WaitFor(display, deadline, [](const XEvent& event) { return event.type == PropertyNotify; })) return false;
  }
  return true;
}

// Milliseconds until the window answers the ping; negative on timeout.
double PingMs(Display* display, Window window, long stamp, double deadline) {
  const Window root = DefaultRootWindow(display);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = stamp;
  event.xclient.data.l[2] = static_cast<long>(window);
  const double sent = NowMs();
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  const bool answered = WaitFor(display, deadline, [&](const XEvent& reply) {
    return reply.type == ClientMessage && reply.xclient.window == root &&
           reply.xclient.data.l[0] == static_cast<long>(ping) && reply.xclient.data.l[1] == stamp;
  });
  return answered ? NowMs() - sent : -1;
}

void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int Fail(pid_t pid, const char* what) {
  std::fprintf(stderr, "time-to-answer: %s\n", what);
  Stop(pid);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: time-to-answer PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  for (int tries = 0; !display && tries < 50; ++tries) {
    usleep(100 * 1000);
    display = XOpenDisplay(nullptr);
  }
  if (!display) {
    std::fprintf(stderr, "time-to-answer: cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  // Maps are seen through the root's substructure; Qt sends its answer to a
  // ping to the root for the root's structure.
  XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
  XSync(display, False);

  const double deadline = NowMs() + kTimeoutMs;
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  Window window = 0;
  if (!WaitFor(display, deadline, [&](const XEvent& event) {
        if (event.type != MapNotify) return false;
        window = event.xmap.window;
        return true;
      })) {
    return Fail(pid, "no window was mapped");
  }
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  if (!WaitForTitle(display, window, "Writing", deadline)) return Fail(pid, "no title \"Writing\"");
  const double writing = NowMs();
  if (!WaitForTitle(display, window, "Written", deadline)) return Fail(pid, "no title \"Written\"");
  const double written = NowMs();
  const double answer = PingMs(display, window, 1, deadline);
  if (answer < 0) return Fail(pid, "no answer to the ping");
  // The second ping is answered after the repaint at the new size.
  const double resized = NowMs();
  XResizeWindow(display, window, 400, 300);
  if (PingMs(display, window, 2, deadline) < 0 || PingMs(display, window, 3, deadline) < 0) {
    return Fail(pid, "no answer to the ping after the resize");
  }
  const double afterResize = NowMs() - resized;
  Stop(pid);
  std::printf("%.1f %.1f %.1f\n", written - writing, answer, afterResize);
  return 0;
}
