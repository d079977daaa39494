// The client area's pixels as the window shows them: the background
// colour, the background picture over it, and what is drawn over both, in a
// device-independent bitmap that is copied onto the window.
#pragma once

#include "win32/windows_api.h"

#include <cstdint>
#include <vector>

#include "win32/handles.h"
#include "window/drawn_mask.h"
#include "window/window_backend.h"

namespace corvane::win32 {

class Win32Picture;

class Surface {
 public:
  Surface(uint32_t background, uint32_t drawing) : background_(background), drawing_(drawing) {}

  // A new size keeps what is drawn inside both sizes.
  void Resize(int width, int height);
  // Null removes the picture; what is drawn stays over it.
  void SetPicture(const Win32Picture* picture);

  void Light(const LinePixels& line);
  void Clear();
  void Clear(const PixelRect& part);
  // 0xRRGGBB.
  uint32_t ColourAt(int x, int y) const { return pixels_[Index(x, y)] & 0xFFFFFF; }

  // The part changed since the last copy onto the window, and the copy.
  bool HasChanges() const { return changed_.right > changed_.left && changed_.bottom > changed_.top; }
  void CopyChanges(HDC window);
  void Copy(HDC window, const RECT& part) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // The background colour and the picture, without what is drawn.
  uint32_t Underneath(int x, int y) const;
  void Recompose(const PixelRect& part);
  void MarkChanged(int left, int top, int right, int bottom);

  uint32_t background_;
  uint32_t drawing_;
  int width_ = 0;
  int height_ = 0;
  GdiObject<HBITMAP> bitmap_;
  uint32_t* pixels_ = nullptr;  // inside bitmap_, row by row from the top
  DrawnMask drawn_;
  // The picture, already blended over the background colour.
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::vector<uint32_t> picture_;
  RECT changed_{};
};

}  // namespace corvane::win32
