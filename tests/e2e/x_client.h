// What a user does with the windows on a display, done from outside the
// program: find a window by its title, look at its pixels, type into it and
// close it as a window manager would.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace corvane::e2e {

using WindowId = unsigned long;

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
  // The sizes (width, height) of the images of the window's icon, as the
  // window offers them to window managers (_NET_WM_ICON).
  std::vector<std::pair<int, int>> IconSizes(WindowId window);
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

 private:
  std::vector<WindowId> ShownWindows();
  void Focus(WindowId window);
  void Press(unsigned long keysym, bool withShift, bool withControl);

  _XDisplay* display_ = nullptr;
};

// How long the harness waits for a window or a program before it gives up.
inline constexpr std::chrono::seconds kPatience{20};

}  // namespace corvane::e2e
