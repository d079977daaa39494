// The Win32 window system of the run window: one top-level window whose
// client area shows the surface, a read-only multi-line edit control as the
// output box, and the native dialogs owned by the window. It carries out
// what frmRun decides and holds no rule of the window itself.
#pragma once

#include "win32/windows_api.h"

#include <optional>

#include "win32/handles.h"
#include "win32/surface.h"
#include "window/output_box_lines.h"
#include "window/window_backend.h"

namespace corvane::win32 {

class Win32Window final : public WindowBackend, public DialogBackend {
 public:
  explicit Win32Window(HINSTANCE instance);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  DotsPerInch ScreenDensity() const override;
  FontDescription DefaultFont() const override;

  // Raises std::runtime_error when no window can be made (no display).
  void CreateWindow(const WindowLayout& layout, WindowEvents& events) override;
  void SetTitle(const std::string& text) override;
  void SetWindowIcon(const PictureRef& picture) override;
  void SetBackground(const PictureRef& picture) override;
  void SetWindowFont(const FontDescription& font) override;

  void MapWindow(bool activate) override;
  void UnmapWindow() override;
  int FrameHeight() const override;
  void ResizeClient(int width, int height) override;

  void LightLine(const LinePixels& line) override;
  void ClearPixels() override;
  void ClearPixels(std::span<const PixelRect> parts) override;
  uint32_t ShownColour(int x, int y) const override { return surface_.ColourAt(x, y); }

  void CreateTextBox() override;
  void PlaceTextBox(const PixelRect& rect) override;
  void ShowTextBox() override;
  void InsertText(const std::string& text) override;
  // Under Wine the edit control takes some 10 ms a KiB.
  std::size_t LargestBoxWrite() const override { return 16 << 10; }

  bool ServeEvents(std::chrono::milliseconds wait) override;
  void EndProgram(int status) override;

  // While a box is open the window stays enabled, so that a close request
  // still reaches it, and takes no click but one on its close button.
  std::optional<MessageBoxButton> ShowMessageBox(const std::string& text, const std::string& title,
                                                 const MessageBoxDescription& box) override;
  std::string ShowInputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultAnswer) override;

  // The message loop once the script has ended; gives the exit status.
  int RunMessageLoop();

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnSize(UINT state, int width, int height);
  void OnPaint();
  void OnActivate(UINT state);
  void OnClose();
  void OnEnable(bool enabled);
  LRESULT OnMouseActivate(UINT hitTest);
  HBRUSH OnControlColour(HDC dc, HWND control);

  // Copies what changed on the surface onto the shown window.
  void FlushDrawing();
  bool DispatchWaiting();
  void ReplaceIcons(OwnedIcon icon);

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND textBox_ = nullptr;
  // The edit control lays a line out again for each line it wraps into:
  // one of 1,024 characters takes it some 20 ms, one of 16,384 seconds.
  OutputBoxLines boxLines_{{1024, 256}, "\r\n"};
  WindowEvents* events_ = nullptr;
  PixelRect templateBox_;
  Surface surface_;
  GdiObject<HFONT> templateFont_;
  GdiObject<HFONT> windowFont_;
  OwnedIcon icon_;  // one that a script set; the program's own is shared
  bool inMessageLoop_ = false;
  bool serving_ = false;
  bool boxOpen_ = false;
};

}  // namespace corvane::win32
