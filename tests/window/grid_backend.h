// A backend that keeps the client area as a grid of pixels, lit or not, and
// what it was told to do with its window and its text box, so that the
// window's rules can be seen without a window system.
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/window_backend.h"

namespace corvane::testing {

class GridBackend : public WindowBackend {
 public:
  static constexpr uint32_t kInk = 0x000000;
  static constexpr uint32_t kBackground = 0xF0F0F0;

  DotsPerInch density{96, 96};
  int frameHeight = 20;
  WindowEvents* events = nullptr;
  WindowLayout layout;
  int width = 0;
  int height = 0;
  std::vector<bool> lit;
  std::string title;
  FontDescription font{"Sans", 9};
  bool mapped = false;
  int activations = 0;  // maps that asked for the focus
  bool boxCreated = false;
  bool boxShown = false;
  PixelRect box;
  std::string boxText;
  int lineWrites = 0;

  DotsPerInch ScreenDensity() const override { return density; }
  mutable int defaultFontAsks = 0;
  FontDescription DefaultFont() const override {
    ++defaultFontAsks;
    return {"Sans", 9};
  }
  void CreateWindow(const WindowLayout& made, WindowEvents& reportTo) override {
    layout = made;
    events = &reportTo;
    Resize(made.client.width, made.client.height);
  }
  void SetTitle(const std::string& text) override { title = text; }
  void SetWindowIcon(const PictureRef&) override {}
  void SetBackground(const PictureRef&) override {}
  void SetWindowFont(const FontDescription& changed) override { font = changed; }
  void MapWindow(bool activate) override {
    mapped = true;
    if (activate) ++activations;
  }
  void UnmapWindow() override { mapped = false; }
  int FrameHeight() const override { return frameHeight; }
  // As a window system does: the new size is reported back.
  void ResizeClient(int newWidth, int newHeight) override {
    Resize(newWidth, newHeight);
    events->OnResize(newWidth, newHeight);
  }
  void LightLine(const LinePixels& line) override {
    ++lineWrites;
    line.ForEach([this](int x, int y) { lit.at(Index(x, y)) = true; });
  }
  void ClearPixels() override { lit.assign(lit.size(), false); }
  void ClearPixels(std::span<const PixelRect> parts) override {
    for (const PixelRect& part : parts) {
      for (int y = part.top; y < part.top + part.height; ++y) {
        for (int x = part.left; x < part.left + part.width; ++x) lit.at(Index(x, y)) = false;
      }
    }
  }
  uint32_t ShownColour(int x, int y) const override { return lit.at(Index(x, y)) ? kInk : kBackground; }
  void CreateTextBox() override { boxCreated = true; }
  void PlaceTextBox(const PixelRect& rect) override { box = rect; }
  void ShowTextBox() override { boxShown = true; }
  void InsertText(const std::string& text) override {
    boxText += text;
    insertions.push_back(text.size());
  }
  std::vector<std::size_t> insertions;  // the length of each text inserted
  // The window system paints a window that was shown, unless it is slow.
  bool ServeEvents(std::chrono::milliseconds) override {
    ++serves;
    if (!paints) return false;
    if (mapped) events->OnPaint();
    return true;
  }
  int serves = 0;
  bool paints = true;
  void EndProgram(int status) override { endStatus = status; }

  std::optional<int> endStatus;  // once the program was ended

  bool Lit(int x, int y) const { return lit.at(Index(x, y)); }
  int LitCount() const {
    int count = 0;
    for (bool pixel : lit) count += pixel;
    return count;
  }

  // The window system resizes the window, as a user does.
  void UserResize(int newWidth, int newHeight) {
    Resize(newWidth, newHeight);
    events->OnResize(newWidth, newHeight);
  }

 private:
  std::size_t Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the surface");
    return static_cast<std::size_t>(y) * width + x;
  }
  // Keeps what lies inside both sizes.
  void Resize(int newWidth, int newHeight) {
    std::vector<bool> resized(static_cast<std::size_t>(newWidth) * newHeight, false);
    for (int y = 0; y < std::min(height, newHeight); ++y) {
      for (int x = 0; x < std::min(width, newWidth); ++x) resized[static_cast<std::size_t>(y) * newWidth + x] = Lit(x, y);
    }
    lit = std::move(resized);
    width = newWidth;
    height = newHeight;
  }
};

}  // namespace corvane::testing
