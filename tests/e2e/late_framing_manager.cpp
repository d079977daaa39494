/*
 * Answers the X server's map and size requests for new windows on a thread of its own. The
 * constructor asks for those requests before it starts the thread; from then until the destructor
 * has joined it, only the thread uses the connection and the table of frames. Each framed window
 * is noted in that table, where a later size request finds the frame to resize with it.
 */
#include "tests/e2e/late_framing_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <stdexcept>

namespace corvane::e2e {

LateFramingManager::LateFramingManager(const std::string& display, std::chrono::milliseconds lateBy)
    : lateBy_(lateBy) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("the manager cannot open display " + display);
  // From here on every map and every change of size of a new window comes
  // to the manager as a request.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask);
  // Waits until the server has taken the selection, so a window mapped once the constructor
  // returns is already redirected.
  XSync(display_, False);
  thread_ = std::thread([this] { Manage(); });
}

LateFramingManager::~LateFramingManager() {
  stopping_ = true;
  thread_.join();
  XCloseDisplay(display_);
}

void LateFramingManager::Manage() {
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  while (!stopping_) {
    // Xlib may hold events that it has already read and poll cannot see, so its queue is emptied
    // before each wait.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapRequest) Frame(event.xmaprequest.window);
      if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        Configure(request.window, request.value_mask, request.width, request.height);
      }
    }
    poll(&connection, 1, 20);
  }
}

// The window inside its frame first, the frame on the screen later.
void LateFramingManager::Frame(unsigned long window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return;
  const Window root = DefaultRootWindow(display_);
  const Window frame = XCreateSimpleWindow(display_, root, attributes.x, attributes.y,
                                           static_cast<unsigned>(attributes.width),
                                           static_cast<unsigned>(attributes.height), 0, 0, 0);
  frames_[window] = frame;
  XReparentWindow(display_, window, frame, 0, 0);
  XMapWindow(display_, window);
  XChangeProperty(display_, root, XInternAtom(display_, "_NET_CLIENT_LIST", False), XA_WINDOW, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&window), 1);
  // Sends the requests before the sleep; left in Xlib's buffer, they could reach the server
  // together with the frame's map, with no delay between them.
  XSync(display_, False);
  std::this_thread::sleep_for(lateBy_);
  XMapWindow(display_, frame);
  XSync(display_, False);
}

// A new size is granted, for the window and its frame; a new place is not.
void LateFramingManager::Configure(unsigned long window, unsigned long changes, int width, int height) {
  XWindowChanges granted{};
  granted.width = width;
  granted.height = height;
  // Asked for x and width, 1 | 4, this keeps 4.
  const unsigned int mask = static_cast<unsigned int>(changes & (CWWidth | CWHeight));
  XConfigureWindow(display_, window, mask, &granted);
  if (const auto frame = frames_.find(window); frame != frames_.end()) {
    XConfigureWindow(display_, frame->second, mask, &granted);
  }
  XSync(display_, False);
}

}  // namespace corvane::e2e
