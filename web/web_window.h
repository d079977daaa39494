// The page's window system of the run window: a framed window drawn in the
// page, its client area a canvas fed from the surface, a read-only text area
// as the output box, and the modal boxes of the page. It carries out what
// frmRun decides and holds no rule of the window itself.
#pragma once

#include <optional>

#include "web/surface.h"
#include "window/window_backend.h"

namespace corvane::web {

class WebWindow final : public WindowBackend, public DialogBackend {
 public:
  WebWindow();

  DotsPerInch ScreenDensity() const override { return {96, 96}; }
  FontDescription DefaultFont() const override;

  void CreateWindow(const WindowLayout& layout, WindowEvents& events) override;
  void SetTitle(const std::string& text) override;
  void SetWindowIcon(const PictureRef& picture) override;
  void SetBackground(const PictureRef& picture) override;
  void SetWindowFont(const FontDescription& font) override { font_ = font; }

  void MapWindow(bool activate) override;
  void UnmapWindow() override;
  int FrameHeight() const override;
  void ResizeClient(int width, int height) override;

  void LightLine(const LinePixels& line) override { surface_.Light(line); }
  void ClearPixels() override { surface_.Clear(); }
  void ClearPixels(std::span<const PixelRect> parts) override;
  uint32_t ShownColour(int x, int y) const override { return surface_.ColourAt(x, y); }

  void CreateTextBox() override;
  void PlaceTextBox(const PixelRect& rect) override;
  void ShowTextBox() override;
  void InsertText(const std::string& text) override;

  // Gives the browser a turn: what is drawn reaches the canvas, the page
  // paints and answers, and a press of the close button is handled.
  bool ServeEvents(std::chrono::milliseconds wait) override;
  // Ends the program at once: the page says so, its boxes go, and a script
  // still running never runs on.
  void EndProgram(int status) override;

  std::optional<MessageBoxButton> ShowMessageBox(const std::string& text, const std::string& title,
                                  const MessageBoxDescription& box) override;
  std::string ShowInputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultAnswer) override;

  // Once the script has ended: what is drawn reaches the canvas, and the
  // close button is answered from the page from now on.
  void WaitForClose();
  // The program ended with this status.
  static void End(int status);
  // The close button was pressed after the script ended.
  void CloseAsked();

 private:
  void CopyChanges();
  void EndIfCloseAsked();

  WindowEvents* events_ = nullptr;
  Surface surface_;
  FontDescription font_;
  std::optional<PixelRect> textBox_;
  bool mapped_ = false;
  bool painted_ = false;
  bool serving_ = false;
  bool scriptEnded_ = false;
};

}  // namespace corvane::web
