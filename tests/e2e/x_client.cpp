/*
 * Drives and watches other programs' windows over one Xlib connection: it reads properties and
 * pixels, fakes keys through XTest and sends the client messages that managers and task bars send.
 * XSync only brings a request to the server, so what a program or manager makes of it is found by
 * polling every 20 ms until kPatience runs out. X errors are ignored, and a vanished window shows
 * as a failed call or an empty property. Ping and ManagerAnswers select their events first, then
 * send, then read the queue through WaitForEvent.
 */
#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <thread>

namespace corvane::e2e {
namespace {

// A window can vanish between the moment it is listed and the moment it is
// asked about; that is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Gives the shift that brings a colour channel down to bit 0: the mask 0xFF0000 gives 16. The test
// for zero keeps an empty mask from looping for ever.
int LowestBit(unsigned long mask) {
  int bit = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++bit;
  }
  return bit;
}

// The pixels of an image read from the server, as 0xRRGGBB.
Screenshot ToScreenshot(XImage& image) {
  Screenshot shot{image.width, image.height, {}};
  const int red = LowestBit(image.red_mask), green = LowestBit(image.green_mask), blue = LowestBit(image.blue_mask);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(&image, x, y);
      // Going by the image's own masks makes the result independent of the server's channel order:
      // with a red mask of 0xFF, the pixel 0x0000C0 becomes 0xC00000. A channel narrower than 8
      // bits is not stretched to the full range.
      shot.pixels.push_back(static_cast<uint32_t>((((pixel & image.red_mask) >> red) & 0xff) << 16 |
                                                  (((pixel & image.green_mask) >> green) & 0xff) << 8 |
                                                  (((pixel & image.blue_mask) >> blue) & 0xff)));
    }
  }
  return shot;
}

// Quotes each title, so that a window with an empty title reads as "" and is told apart from no
// window at all, which reads as none.
std::string Joined(const std::vector<std::string>& titles) {
  std::string text;
  for (const auto& title : titles) text += (text.empty() ? "\"" : ", \"") + title + "\"";
  return text.empty() ? "none" : text;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    // Asked before the clock is read, so the condition is tried at least once, and once more after
    // the last pause.
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause();
  }
}

int Screenshot::Brightness(int x, int y) const {
  const uint32_t pixel = At(x, y);
  // The channels weigh the same: 0xC00000 gives 192 / 3 = 64.
  return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
}

XClient::XClient(const std::string& display) {
  // Xlib's own handler ends the process on an error such as BadWindow. The handler holds for the
  // whole process, not just for this connection.
  XSetErrorHandler(IgnoreXErrors);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while ((display_ = XOpenDisplay(display.c_str())) == nullptr) {
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error("cannot open display " + display);
    Pause();
  }
  int event = 0, error = 0, major = 0, minor = 0;
  // Press depends on XTest for its keys, so a server without it is refused here and not in the
  // middle of a test.
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest extension");
  }
}

XClient::~XClient() { XCloseDisplay(display_); }

// A window manager puts each program's window into a frame of its own and
// lists the programs' windows on the root window.
std::vector<WindowId> XClient::TopLevelWindows() {
  std::vector<WindowId> windows;
  for (const long client : LongProperty(DefaultRootWindow(display_), "_NET_CLIENT_LIST")) {
    windows.push_back(static_cast<WindowId>(client));
  }
  // The list is empty when no manager keeps one; then the programs' windows are the root's own
  // children, which are read below.
  if (!windows.empty()) return windows;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return windows;
  // Copied before XFree, as the array belongs to Xlib. With no children the pointer stays null,
  // the count is 0 and the result is empty.
  windows.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return windows;
}

std::vector<WindowId> XClient::ShownWindows() {
  std::vector<WindowId> shown;
  for (const WindowId window : TopLevelWindows()) {
    XWindowAttributes attributes;
    // The call gives 0 for a window that is gone by now. IsViewable also asks that every ancestor
    // is mapped, so a window inside an unmapped frame does not count as shown.
    if (XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable) {
      shown.push_back(window);
    }
  }
  return shown;
}

// False creates an atom that nobody has used yet, so that a property not set so far can be asked
// for like any other.
unsigned long XClient::AtomNamed(const char* name) { return XInternAtom(display_, name, False); }

std::vector<long> XClient::LongProperty(WindowId window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // Takes any type, since the callers read numbers, atoms and window ids alike. The length counts
  // 32-bit units, so at most 1048576 items come back and the rest is cut off. A missing property,
  // a vanished window and a format other than 32 all give an empty vector.
  if (XGetWindowProperty(display_, window, AtomNamed(name), 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success && data != nullptr && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  // Stands outside the check above because Xlib can hand over memory also for a property of
  // another format or of no length.
  if (data != nullptr) XFree(data);
  return values;
}

std::optional<std::string> XClient::Utf8Property(WindowId window, const char* name) {
  const Atom utf8 = AtomNamed("UTF8_STRING");
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  // For a property of another type Xlib succeeds but gives no items, so the type is compared too.
  // That keeps nothing (no such text) apart from an empty string (the text is set and empty), a
  // difference on which Title relies.
  if (XGetWindowProperty(display_, window, AtomNamed(name), 0, 1 << 20, False, utf8, &type, &format, &count, &after,
                         &data) == Success && data != nullptr && type == utf8) {
    text.emplace(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

std::string XClient::Title(WindowId window) {
  // Falls back to the older WM_NAME only when this property is absent; an empty one is taken as
  // the title. The bytes of WM_NAME are returned as they are, without conversion from their
  // encoding.
  if (const auto title = Utf8Property(window, "_NET_WM_NAME")) return *title;
  std::string title;
  XTextProperty name;
  if (XGetWMName(display_, window, &name) && name.value != nullptr) {
    title.assign(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
  }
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
    // Listed anew in each round, as a window may be mapped or get its title late. A script that
    // sets its caption after its work thus makes this wait cover the work too. With equal titles
    // the first one listed wins.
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
  return WaitUntil([&] {
    XWindowAttributes attributes;
    // A destroyed window fails the query and one that is merely unmapped is not viewable; both
    // count as gone.
    return !XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable;
  });
}

Screenshot XClient::Capture(WindowId window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) throw std::runtime_error("the window is gone");
  // The server refuses the read for a window that is not viewable or reaches beyond the screen. As
  // the error is ignored, that shows only as a null image.
  XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
  Screenshot shot = ToScreenshot(*image);
  XDestroyImage(image);
  return shot;
}

Screenshot XClient::CaptureScreen(const Area& area) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height,
                            AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen's pixels");
  Screenshot shot = ToScreenshot(*image);
  XDestroyImage(image);
  return shot;
}

Screenshot XClient::CaptureWhen(WindowId window, const std::function<bool(const Screenshot&)>& shows) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    Screenshot shot = Capture(window);
    // At the deadline the last picture is returned and nothing is thrown, so the caller has to
    // check the picture itself.
    if (shows(shot) || std::chrono::steady_clock::now() >= deadline) return shot;
    Pause();
  }
}

void XClient::Focus(WindowId window) {
  // Fake keys go to whichever window has the focus, so PressKeys and Type call this before their
  // first key. The server refuses the focus for a window that is not viewable, and that error is
  // ignored.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XClient::Press(unsigned long keysym, bool withShift, bool withControl) {
  const KeyCode key = XKeysymToKeycode(display_, keysym);
  if (key == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym));
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
  // The modifiers go down before the key and come up after it in the reverse order. The key is
  // thus seen with them, and none stays down for the next call.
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
    // Takes the prefixes off in any order and number: "ctrl+shift+Home" sets both flags and leaves
    // "Home". The loop variable is a copy, so the caller's list stays whole.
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
    // Letters and digits are their own keysym names, the blank is not. Other signs have names such
    // as "comma", so they find no keysym here and throw. "A" becomes the key "a" pressed with
    // shift.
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
  // With an empty event mask the server sends the event to the client that created the window. It
  // is a request only: the program decides whether it closes.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

Area XClient::Placement(WindowId window) {
  XWindowAttributes attributes;
  Window child = 0;
  Area area;
  if (!XGetWindowAttributes(display_, window, &attributes) ||
      !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &area.x, &area.y, &child)) {
    throw std::runtime_error("the window is gone");
  }
  area.width = attributes.width;
  area.height = attributes.height;
  return area;
}

// The property holds, one after the other, each image's width and height and
// then its pixels.
std::vector<IconImage> XClient::Icons(WindowId window) {
  const std::vector<long> items = LongProperty(window, "_NET_WM_ICON");
  std::vector<IconImage> icons;
  std::size_t at = 0;
  // An image of 2 x 1 pixels takes four items, 2, 1 and two pixels, so the next one starts at
  // index 4. Fewer than two items left end the loop.
  while (at + 2 <= items.size()) {
    IconImage icon{static_cast<int>(items[at]), static_cast<int>(items[at + 1]), {}};
    const std::size_t count = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    at += 2;
    // A size that is not positive, or pixels that run past the end, stop the reading; the images
    // before it are kept. The sign is tested first, as a negative size makes the count
    // meaningless.
    if (icon.width <= 0 || icon.height <= 0 || at + count > items.size()) break;
    // The cast keeps the low 32 bits, since an opaque pixel such as 0xFFC00000 can arrive as a
    // negative long.
    for (std::size_t i = 0; i < count; ++i) icon.pixels.push_back(static_cast<uint32_t>(items[at + i]));
    at += count;
    icons.push_back(std::move(icon));
  }
  return icons;
}

// A manager names its check window on the root window and on the window itself.
// It has taken over once it answers: before, it may still be setting up.
bool XClient::WaitForManager() {
  const Window root = DefaultRootWindow(display_);
  return WaitUntil([&] {
    const std::vector<long> check = LongProperty(root, "_NET_SUPPORTING_WM_CHECK");
    if (check.empty()) return false;
    // The root's property can outlast the manager that set it. A window that is gone gives an
    // empty property here, and then the wait goes on.
    const std::vector<long> itself = LongProperty(static_cast<WindowId>(check[0]), "_NET_SUPPORTING_WM_CHECK");
    return !itself.empty() && itself[0] == check[0];
  }) && ManagerAnswers();
}

std::string XClient::FrameTitle(WindowId window) {
  return Utf8Property(window, "_NET_WM_VISIBLE_NAME").value_or("");
}

std::vector<long> XClient::FrameExtents(WindowId window) { return LongProperty(window, "_NET_FRAME_EXTENTS"); }

void XClient::Minimise(WindowId window) {
  // Sends the manager a request; the window may still be shown when this returns.
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

// Source 2 says that the user asked for it, through a task bar or a pager.
void XClient::SwitchTo(WindowId window) { SendToManager(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0}); }

bool XClient::WaitUntilActive(WindowId window) {
  const Window root = DefaultRootWindow(display_);
  return WaitUntil([&] {
    const std::vector<long> active = LongProperty(root, "_NET_ACTIVE_WINDOW");
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    XWindowAttributes attributes;
    // The manager's property, the server's focus and the mapping can change at different moments,
    // so all three must hold in the same round.
    return !active.empty() && static_cast<WindowId>(active[0]) == window && focus == window &&
           XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
  });
}

// The manager takes the position asked for as that of its frame.
void XClient::Place(WindowId window, const Area& area) {
  const std::vector<long> frame = FrameExtents(window);
  // The frame's left and top are taken off so that the client area lands where asked: with extents
  // 4, 4, 20, 4, an area at (100, 100) asks for (96, 80). Without known extents the position goes
  // out unchanged.
  const int left = frame.size() == 4 ? static_cast<int>(frame[0]) : 0;
  const int top = frame.size() == 4 ? static_cast<int>(frame[2]) : 0;
  XMoveResizeWindow(display_, window, area.x - left, area.y - top, static_cast<unsigned>(area.width),
                    static_cast<unsigned>(area.height));
  XSync(display_, False);
}

// Source 2 again: the user pressed the frame's close button.
void XClient::CloseThroughManager(WindowId window) { SendToManager(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2}); }

std::optional<long> XClient::MotifFunctions(WindowId window) {
  constexpr long kFunctionsCount = 1;
  const std::vector<long> hints = LongProperty(window, "_MOTIF_WM_HINTS");
  // The first item holds flags that say which of the others count. Without the bit for the
  // functions the second item means nothing, so it is not returned.
  if (hints.size() < 2 || !(hints[0] & kFunctionsCount)) return std::nullopt;
  return hints[1];
}

void XClient::Settle(WindowId window) {
  Ping(window);
  // The program may act on what it was sent only after it has answered.
  Ping(window);
  // The manager is asked last, because what the program did before its second answer may have
  // given the manager work of its own.
  if (!ManagerAnswers()) throw std::runtime_error("the window manager does not answer");
}

void XClient::SendToManager(WindowId window, const char* message, const std::vector<long>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(message);
  event.xclient.format = 32;
  // The event has room for five longs; those not given stay zero from the initialisation above.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  // Sent to the root with these masks, the event reaches the manager, which selects redirection
  // there, though the window field names the window that is meant.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(display_, False);
}

// The program answers a ping by sending it back to the root window, where a
// client that watches the root's children sees it too.
void XClient::Ping(WindowId window) {
  const Window root = DefaultRootWindow(display_);
  // A new number for each ping keeps a late answer to an earlier one from being taken for this
  // one's.
  const long stamp = ++pings_;
  // Selected before the ping goes out, or a quick answer would be lost.
  XSelectInput(display_, root, StructureNotifyMask | SubstructureNotifyMask);
  XEvent ping{};
  ping.xclient.type = ClientMessage;
  ping.xclient.window = window;
  ping.xclient.message_type = AtomNamed("WM_PROTOCOLS");
  ping.xclient.format = 32;
  ping.xclient.data.l[0] = static_cast<long>(AtomNamed("_NET_WM_PING"));
  ping.xclient.data.l[1] = stamp;
  ping.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display_, window, False, NoEventMask, &ping);
  const bool answered = WaitForEvent(
      [&](const XEvent& event) {
        // The answer is the same message with its window changed to the root, while the target
        // stays in the third item.
        return event.type == ClientMessage && event.xclient.window == root &&
               event.xclient.data.l[0] == ping.xclient.data.l[0] && event.xclient.data.l[1] == stamp;
      },
      kPatience);
  // Without this, events about the root's children would pile up in the queue between waits.
  XSelectInput(display_, root, NoEventMask);
  if (!answered) throw std::runtime_error("the program does not answer the ping");
}

void XClient::Resize(WindowId window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Waits for the server alone; the program lays out and repaints later, so a caller that needs
  // that must ping or wait.
  XSync(display_, False);
}

// A manager answers the request for a frame's size by setting it on the
// window, even on one that it does not manage. One that is still starting
// drops the question, so it is asked again.
bool XClient::ManagerAnswers() {
  const Window root = DefaultRootWindow(display_);
  // A window of its own, never mapped, does the asking, so that the property set in answer does
  // not touch a tested window.
  const Window asking = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, asking, PropertyChangeMask);
  const unsigned long extents = AtomNamed("_NET_FRAME_EXTENTS");
  const auto answer = [&](const XEvent& event) {
    return event.type == PropertyNotify && event.xproperty.window == asking && event.xproperty.atom == extents;
  };
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    SendToManager(asking, "_NET_REQUEST_FRAME_EXTENTS", {});
    // A short wait for each question leaves room for about 100 of them within the 20 seconds.
    answered = WaitForEvent(answer, std::chrono::milliseconds(200));
  }
  XDestroyWindow(display_, asking);
  XSync(display_, False);
  return answered;
}

// Events that the test does not wait for are dropped.
bool XClient::WaitForEvent(const std::function<bool(const XEvent&)>& wanted, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // XPending does not block, whereas XNextEvent on an empty queue would wait past the deadline.
    // The queue is emptied before the clock is read, so an answer already there still counts.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (wanted(event)) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause();
  }
}

}  // namespace corvane::e2e
