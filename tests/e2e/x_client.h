// What a user does with the windows on a display, done from outside the
// program: find a window by its title, look at its pixels, type into it and
// close it as a window manager would. Under a window manager, the user also
// minimises, restores, moves and switches windows through the manager.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

namespace corvane::e2e {

using WindowId = unsigned long;

// A part of the screen, or a window's client area on it, in pixels.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One image of a window's icon as the window gives it to the manager.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // 0 (black) to 255 (white), the mean of the three channels.
  int Brightness(int x, int y) const;
};

class XClient {
 public:
  // Connects to the display, waiting for a server that is still starting.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The top-level window with this title that is shown on the screen; throws,
  // naming the titles that are shown, when none appears in time.
  WindowId WaitForWindow(const std::string& title);
  // Whether the window is no longer shown (or gone) within the time.
  bool WaitUntilGone(WindowId window);

  std::string Title(WindowId window);
  std::vector<std::string> ShownTitles();

  // The window's content as it is on the screen now.
  Screenshot Capture(WindowId window);
  // The window's content once `shows` holds for it; as it last was when the
  // program does not get there in time.
  Screenshot CaptureWhen(WindowId window, const std::function<bool(const Screenshot&)>& shows);

  // Gives the window the keyboard focus, then presses each key: a key name
  // such as "Return" or "Escape", optionally after "ctrl+" or "shift+".
  void PressKeys(WindowId window, const std::vector<std::string>& keys);
  // Types letters, digits and blanks into the window.
  void Type(WindowId window, const std::string& text);

  // Asks the window to close, the way a window manager's close button does.
  void RequestClose(WindowId window);
  // Pings the window as a window manager does to see that its program still
  // answers (_NET_WM_PING); throws when no answer comes in time.
  void Ping(WindowId window);

  // Where the window's client area is on the screen.
  Area Placement(WindowId window);
  // That part of the screen as it is now, whichever windows show there.
  Screenshot CaptureScreen(const Area& area);
  std::vector<IconImage> Icons(WindowId window);
  // Without a window manager: gives the window's client area a new size, as
  // a manager does when the user drags the window's edge.
  void Resize(WindowId window, int width, int height);

  // Under a window manager.
  // Whether a window manager has taken over the display, and answers
  // questions, within the time.
  bool WaitForManager();
  // The title the manager shows in the window's frame.
  std::string FrameTitle(WindowId window);
  // The size of the frame at the left, right, top and bottom, as the manager
  // tells it; nothing before the manager has framed the window.
  std::vector<long> FrameExtents(WindowId window);
  void Minimise(WindowId window);
  // As a task bar does: restores the window if it was minimised, raises it
  // and gives it the focus.
  void SwitchTo(WindowId window);
  // Whether the window is shown and has the focus within the time.
  bool WaitUntilActive(WindowId window);
  // Asks the manager to move and size the window's client area.
  void Place(WindowId window, const Area& area);
  // The manager's close: the manager asks the window to close.
  void CloseThroughManager(WindowId window);
  // The functions of its frame that the window asks the manager for
  // (_MOTIF_WM_HINTS); nothing when it leaves them all to the manager.
  std::optional<long> MotifFunctions(WindowId window);
  // Returns once the program of the window and the manager have handled
  // everything sent to them before: the manager's ping, answered by the
  // program, then a question to the manager.
  void Settle(WindowId window);

 private:
  std::vector<WindowId> ShownWindows();
  std::vector<WindowId> TopLevelWindows();
  unsigned long AtomNamed(const char* name);
  std::vector<long> LongProperty(WindowId window, const char* name);
  std::optional<std::string> Utf8Property(WindowId window, const char* name);
  void SendToManager(WindowId window, const char* message, const std::vector<long>& data);
  bool ManagerAnswers();
  bool WaitForEvent(const std::function<bool(const _XEvent&)>& wanted, std::chrono::milliseconds patience);
  void Focus(WindowId window);
  void Press(unsigned long keysym, bool withShift, bool withControl);

  _XDisplay* display_ = nullptr;
  long pings_ = 0;
};

// How long the harness waits for a window or a program before it gives up.
inline constexpr std::chrono::seconds kPatience{20};

// Whether the condition comes to hold within that time; it is asked again
// every few milliseconds.
bool WaitUntil(const std::function<bool()>& holds);

}  // namespace corvane::e2e
