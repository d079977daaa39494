#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cctype>
#include <stdexcept>
#include <thread>

namespace corvane::e2e {
namespace {

// A window can vanish between the moment it is listed and the moment it is
// asked about; that is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

int LowestBit(unsigned long mask) {
  int bit = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++bit;
  }
  return bit;
}

std::string Joined(const std::vector<std::string>& titles) {
  std::string text;
  for (const auto& title : titles) text += (text.empty() ? "\"" : ", \"") + title + "\"";
  return text.empty() ? "none" : text;
}

}  // namespace

int Screenshot::Brightness(int x, int y) const {
  const uint32_t pixel = At(x, y);
  return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
}

XClient::XClient(const std::string& display) {
  XSetErrorHandler(IgnoreXErrors);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while ((display_ = XOpenDisplay(display.c_str())) == nullptr) {
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error("cannot open display " + display);
    Pause();
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest extension");
  }
}

XClient::~XClient() { XCloseDisplay(display_); }

std::vector<WindowId> XClient::ShownWindows() {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<WindowId> shown;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return shown;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
      shown.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return shown;
}

std::vector<std::pair<int, int>> XClient::IconSizes(WindowId window) {
  const Atom netIcon = XInternAtom(display_, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::pair<int, int>> sizes;
  if (XGetWindowProperty(display_, window, netIcon, 0, 1 << 24, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success || data == nullptr) {
    return sizes;
  }
  // Xlib hands 32-bit items over as longs: width, height, then the pixels.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long i = 0; format == 32 && i + 1 < count; i += 2 + items[i] * items[i + 1]) {
    sizes.emplace_back(static_cast<int>(items[i]), static_cast<int>(items[i + 1]));
  }
  XFree(data);
  return sizes;
}

std::string XClient::Title(WindowId window) {
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display_, window, netName, 0, 1 << 20, False, utf8, &type, &format, &count, &after,
                         &data) == Success && data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<char*>(data), count);
  } else {
    XTextProperty name;
    if (XGetWMName(display_, window, &name) && name.value != nullptr) {
      title.assign(reinterpret_cast<char*>(name.value), name.nitems);
      XFree(name.value);
    }
  }
  if (data != nullptr) XFree(data);
  return title;
}

std::vector<std::string> XClient::ShownTitles() {
  std::vector<std::string> titles;
  for (WindowId window : ShownWindows()) titles.push_back(Title(window));
  return titles;
}

WindowId XClient::WaitForWindow(const std::string& title) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    for (WindowId window : ShownWindows()) {
      if (Title(window) == title) return window;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("no window titled \"" + title + "\" is shown; shown: " + Joined(ShownTitles()));
    }
    Pause();
  }
}

bool XClient::WaitUntilGone(WindowId window) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause();
  }
}

Screenshot XClient::Capture(WindowId window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) throw std::runtime_error("the window is gone");
  XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
  Screenshot shot{attributes.width, attributes.height, {}};
  const int red = LowestBit(image->red_mask), green = LowestBit(image->green_mask),
            blue = LowestBit(image->blue_mask);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.pixels.push_back(static_cast<uint32_t>((((pixel & image->red_mask) >> red) & 0xff) << 16 |
                                                  (((pixel & image->green_mask) >> green) & 0xff) << 8 |
                                                  (((pixel & image->blue_mask) >> blue) & 0xff)));
    }
  }
  XDestroyImage(image);
  return shot;
}

Screenshot XClient::CaptureWhen(WindowId window, const std::function<bool(const Screenshot&)>& shows) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    Screenshot shot = Capture(window);
    if (shows(shot) || std::chrono::steady_clock::now() >= deadline) return shot;
    Pause();
  }
}

void XClient::Focus(WindowId window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XClient::Press(unsigned long keysym, bool withShift, bool withControl) {
  const KeyCode key = XKeysymToKeycode(display_, keysym);
  if (key == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym));
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
  if (withShift) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  if (withControl) XTestFakeKeyEvent(display_, control, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (withControl) XTestFakeKeyEvent(display_, control, False, CurrentTime);
  if (withShift) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  XSync(display_, False);
}

void XClient::PressKeys(WindowId window, const std::vector<std::string>& keys) {
  Focus(window);
  for (std::string key : keys) {
    bool withShift = false, withControl = false;
    for (;;) {
      if (key.starts_with("ctrl+")) {
        withControl = true;
        key.erase(0, 5);
      } else if (key.starts_with("shift+")) {
        withShift = true;
        key.erase(0, 6);
      } else {
        break;
      }
    }
    const KeySym keysym = XStringToKeysym(key.c_str());
    if (keysym == NoSymbol) throw std::runtime_error("no key named " + key);
    Press(keysym, withShift, withControl);
  }
}

void XClient::Type(WindowId window, const std::string& text) {
  Focus(window);
  for (const char c : text) {
    const auto letter = static_cast<unsigned char>(c);
    const std::string name = c == ' ' ? "space" : std::string(1, static_cast<char>(std::tolower(letter)));
    const KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol) throw std::runtime_error(std::string("cannot type ") + c);
    Press(keysym, std::isupper(letter) != 0, false);
  }
}

void XClient::RequestClose(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

}  // namespace corvane::e2e
