// A backend with no window system behind it, for running scripts without a
// display (the trace, the tests' stand-in, the fuzzers): the rules of the
// window still hold, and nothing is shown.
#pragma once

#include "window/window_backend.h"

namespace corvane {

class HeadlessBackend : public WindowBackend {
 public:
  static constexpr uint32_t kBackground = 0xFFFFFF;  // nothing drawn shows white

  DotsPerInch ScreenDensity() const override { return {}; }
  FontDescription DefaultFont() const override { return {}; }
  void CreateWindow(const WindowLayout&, WindowEvents&) override {}
  void SetTitle(const std::string&) override {}
  void SetWindowIcon(const PictureRef&) override {}
  void SetBackground(const PictureRef&) override {}
  void SetWindowFont(const FontDescription&) override {}
  void MapWindow(bool) override {}
  void UnmapWindow() override {}
  int FrameHeight() const override { return 0; }
  void ResizeClient(int, int) override {}
  void LightLine(const LinePixels&) override {}
  void ClearPixels() override {}
  void ClearPixels(std::span<const PixelRect>) override {}
  uint32_t ShownColour(int, int) const override { return kBackground; }
  void CreateTextBox() override {}
  void PlaceTextBox(const PixelRect&) override {}
  void ShowTextBox() override {}
  void InsertText(const std::string&) override {}
  bool ServeEvents(std::chrono::milliseconds) override { return false; }
  void EndProgram(int) override {}
};

}  // namespace corvane
