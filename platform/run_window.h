// What the window layer offers to the window commands. Coordinates and sizes
// are in the window's scale units; no window system's type appears here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/images.h"

namespace corvane {

class RunWindow {
 public:
  virtual ~RunWindow() = default;

  virtual void SetCaption(const std::string& text) = 0;
  // A null picture removes the icon or the background picture.
  virtual void SetIcon(const PictureRef& picture) = 0;
  virtual void SetBackgroundPicture(const PictureRef& picture) = 0;

  virtual void SetCurrentX(float x) = 0;
  virtual void SetCurrentY(float y) = 0;
  virtual void SetScaleLeft(float left) = 0;
  virtual void SetScaleTop(float top) = 0;
  virtual void SetScaleWidth(float width) = 0;
  virtual void SetScaleHeight(float height) = 0;

  virtual void Show() = 0;  // visible and the program's active window
  virtual void Hide() = 0;
  virtual void SetVisible(bool visible) = 0;

  virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
  virtual void DrawPoint(float x, float y) = 0;
  // The colour the window shows at (x, y), as 0xRRGGBB.
  virtual uint32_t ColourAt(float x, float y) = 0;
  virtual void ClearDrawing() = 0;

  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontSize(float points) = 0;
  virtual void SetFontBold(bool on) = 0;
  virtual void SetFontItalic(bool on) = 0;
  virtual void SetFontUnderline(bool on) = 0;
  virtual void SetFontStrikethrough(bool on) = 0;

  // Already loaded when the output box exists; every other output box
  // operation is "element does not exist" until it does.
  virtual void CreateOutputBox() = 0;
  virtual void SetOutputBoxLeft(float left) = 0;
  virtual void SetOutputBoxTop(float top) = 0;
  virtual void ShowOutputBox() = 0;
  virtual void WriteToOutputBox(const std::string& text) = 0;

  virtual void SetFlagCaption(const std::string& caption) = 0;  // the label TxT

  // Called between the lines of a running script, every few hundred lines,
  // so that a window system can be served while the script runs.
  virtual void BetweenLines() {}
};

}  // namespace corvane
