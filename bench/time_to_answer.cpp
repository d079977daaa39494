// Starts a program whose window takes the title "Writing" before a long
// write and "Written" after it, and reports how long the write took and how
// long the window then took to answer the window manager's liveness ping
// (_NET_WM_PING), once at its size and once (twice over) after a change of
// its size.
// Runs on the display in $DISPLAY, which must have no window manager.
//
//   time-to-answer PROGRAM [ARGUMENT...]
//       prints "WRITE_MS ANSWER_MS ANSWER_AFTER_RESIZE_MS"
#include <cstdio>

#include "x11_watch.h"

namespace {

constexpr int kTimeoutMs = 120000;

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
  const double sent = bench::NowMs();
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  const bool answered = bench::WaitFor(display, deadline, [&](const XEvent& reply) {
    return reply.type == ClientMessage && reply.xclient.window == root &&
           reply.xclient.data.l[0] == static_cast<long>(ping) && reply.xclient.data.l[1] == stamp;
  });
  return answered ? bench::NowMs() - sent : -1;
}

int Fail(pid_t pid, const char* what) {
  std::fprintf(stderr, "time-to-answer: %s\n", what);
  bench::Stop(pid);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: time-to-answer PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = bench::OpenDisplay("time-to-answer");
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  // Maps are seen through the root's substructure; Qt sends its answer to a
  // ping to the root for the root's structure.
  XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
  XSync(display, False);

  const double deadline = bench::NowMs() + kTimeoutMs;
  const pid_t pid = bench::Start(argv + 1);
  Window window = 0;
  if (!bench::WaitFor(display, deadline, [&](const XEvent& event) {
        if (event.type != MapNotify) return false;
        window = event.xmap.window;
        return true;
      })) {
    return Fail(pid, "no window was mapped");
  }
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  if (!bench::WaitForTitle(display, window, "Writing", deadline)) return Fail(pid, "no title \"Writing\"");
  const double writing = bench::NowMs();
  if (!bench::WaitForTitle(display, window, "Written", deadline)) return Fail(pid, "no title \"Written\"");
  const double written = bench::NowMs();
  const double answer = PingMs(display, window, 1, deadline);
  if (answer < 0) return Fail(pid, "no answer to the ping");
  // The second ping is answered after the repaint at the new size.
  const double resized = bench::NowMs();
  XResizeWindow(display, window, 400, 300);
  if (PingMs(display, window, 2, deadline) < 0 || PingMs(display, window, 3, deadline) < 0) {
    return Fail(pid, "no answer to the ping after the resize");
  }
  const double afterResize = bench::NowMs() - resized;
  bench::Stop(pid);
  std::printf("%.1f %.1f %.1f\n", written - writing, answer, afterResize);
  return 0;
}
