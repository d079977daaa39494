// What a window system does for the run window, and nothing more: one
// top-level window, its drawing surface in pixels, the output box as a
// native control, the dialogs. Every rule of the window (scale, twips,
// layout, which pixels a line lights, when a part is cleared, what is
// refused) is frmRun's; a backend does what it is told, in pixels of the
// client area, and reports what its window system does.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/images.h"
#include "window/pixel_line.h"

namespace corvane {

struct DotsPerInch {
  double x = 96;
  double y = 96;
};

struct FontDescription {
  std::string name;
  float points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

// Where the window and the template box are made, in pixels.
struct WindowLayout {
  PixelRect client;       // on the screen
  PixelRect templateBox;  // in the client area
};

// What the window system does to the window, reported by the backend as it
// happens, on the one thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The client area has this size now (also when the window is first shown).
  virtual void OnResize(int width, int height) = 0;
  // The window became the program's active window.
  virtual void OnActivate() = 0;
  // The window system asks to repaint these parts of the client area.
  virtual void OnExpose(std::span<const PixelRect> parts) = 0;
  // The surface was painted onto the screen.
  virtual void OnPaint() = 0;
  // The user or the window manager asks to close the window.
  virtual void OnClose() = 0;
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // The screen's logical density, and the platform's default window font.
  virtual DotsPerInch ScreenDensity() const = 0;
  virtual FontDescription DefaultFont() const = 0;

  // Makes the window hidden, with the program's own icon, an empty surface
  // of the client area's size, and reports to `events` from then on.
  virtual void CreateWindow(const WindowLayout& layout, WindowEvents& events) = 0;
  virtual void SetTitle(const std::string& text) = 0;
  // Null: no icon of its own. A picture it cannot take is "invalid picture".
  virtual void SetWindowIcon(const PictureRef& picture) = 0;
  // At its own size at the client area's top-left corner, under the
  // drawing; null removes it. A picture it cannot take is "invalid picture".
  virtual void SetBackground(const PictureRef& picture) = 0;
  virtual void SetWindowFont(const FontDescription& font) = 0;

  // Maps the window; with `activate` also raises it and asks for the focus,
  // without waiting for the window manager.
  virtual void MapWindow(bool activate) = 0;
  virtual void UnmapWindow() = 0;
  // The height of the title bar and the borders, in pixels.
  virtual int FrameHeight() const = 0;
  virtual void ResizeClient(int width, int height) = 0;

  // The surface always has the client area's size; a new size keeps the
  // pixels inside both sizes and the new part holds nothing drawn. The
  // line's pixels lie inside the surface; the backend walks them
  // (`LinePixels::ForEach`) and sets each in the window's drawing colour.
  virtual void LightLine(const LinePixels& line) = 0;
  virtual void ClearPixels() = 0;
  virtual void ClearPixels(std::span<const PixelRect> parts) = 0;
  // What the pixel shows, 0xRRGGBB: background colour, picture, drawing.
  virtual uint32_t ShownColour(int x, int y) const = 0;

  // The output box: a hidden copy of the template box with every setting of
  // it (multi-line, wrapping, vertical scroll bar, read-only, its font).
  virtual void CreateTextBox() = 0;
  virtual void PlaceTextBox(const PixelRect& rect) = 0;
  virtual void ShowTextBox() = 0;
  // Replaces the selection, or inserts at the caret, which then stands after
  // the text. CR LF is the line break.
  virtual void InsertText(const std::string& text) = 0;
  // The longest text that the box takes in one insertion and still lets the
  // window answer within a second or so.
  virtual std::size_t LargestBoxWrite() const { return std::size_t{1} << 20; }

  // Handles what the window system has asked for (repaints, exposures, the
  // manager's ping, a close request), waiting at most `wait` for something
  // to arrive when nothing has. No user input reaches the window here, and a
  // call made while serving does nothing. False when no window system is
  // behind the backend, so that nothing ever arrives.
  virtual bool ServeEvents(std::chrono::milliseconds wait) = 0;
  // Ends the program at once with the status; the boxes that are open go
  // with it, and nothing more of the script runs.
  virtual void EndProgram(int status) = 0;
};

enum class MessageBoxIcon { None, Stop, Question, Exclamation, Information };

// A message box as the style word asks for it, with nothing that could make
// it unsafe or unanswerable (system modality, a help button, another desktop).
struct MessageBoxDescription {
  std::vector<MessageBoxButton> buttons;  // left to right
  MessageBoxIcon icon = MessageBoxIcon::None;
  MessageBoxButton defaultButton = MessageBoxButton::Ok;
  // What Escape and the close button of the box's frame give. None: the box
  // takes no Escape, and its frame offers no close and ignores one that
  // arrives anyway.
  std::optional<MessageBoxButton> escapeButton = MessageBoxButton::Ok;

  bool operator==(const MessageBoxDescription&) const = default;
};

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  // Modal; gives back the button pressed or Escape's answer, and nothing
  // when the box was closed through its frame (its close button, or the
  // window manager's close).
  virtual std::optional<MessageBoxButton> ShowMessageBox(const std::string& text, const std::string& title,
                                                         const MessageBoxDescription& box) = 0;
  // Modal, with OK and Cancel; the edited text on OK, the empty text on Cancel.
  virtual std::string ShowInputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultAnswer) = 0;
};

}  // namespace corvane
