// The run window without a display, telling what it does: each operation
// goes to a frmRun over the headless backend first, so that it refuses what
// the runner refuses, and is then told, one line an operation. The trace
// prints the lines; the tests' stand-in for the window records them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/run_window.h"
#include "window/frm_run.h"
#include "window/headless_backend.h"

namespace corvane {

class LoggedRunWindow : public RunWindow {
 public:
  // How the lines show what the script gave: a text (a caption, a font name,
  // what is written to the box), a picture and a number.
  struct Style {
    std::function<std::string(const std::string&)> text;
    std::function<std::string(const PictureRef&)> picture;
    std::function<std::string(float)> number;
  };
  // seen: whether the user could see what the line tells; the flag caption
  // and reading a colour change nothing on the screen.
  using Sink = std::function<void(const std::string& line, bool seen)>;

  LoggedRunWindow(Sink sink, Style style) : sink_(std::move(sink)), style_(std::move(style)) {}

  // The window behind the lines; a test may make its output box beforehand.
  frmRun& model() { return model_; }

  void SetCaption(const std::string& text) override;
  void SetIcon(const PictureRef& picture) override;
  void SetBackgroundPicture(const PictureRef& picture) override;
  void SetCurrentX(float x) override;
  void SetCurrentY(float y) override;
  void SetScaleLeft(float left) override;
  void SetScaleTop(float top) override;
  void SetScaleWidth(float width) override;
  void SetScaleHeight(float height) override;
  void Show() override;
  void Hide() override;
  void SetVisible(bool visible) override;
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void DrawPoint(float x, float y) override;
  uint32_t ColourAt(float x, float y) override;
  void ClearDrawing() override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(float points) override;
  void SetFontBold(bool on) override;
  void SetFontItalic(bool on) override;
  void SetFontUnderline(bool on) override;
  void SetFontStrikethrough(bool on) override;
  void CreateOutputBox() override;
  void SetOutputBoxLeft(float left) override;
  void SetOutputBoxTop(float top) override;
  void ShowOutputBox() override;
  void WriteToOutputBox(const std::string& text) override;
  void SetFlagCaption(const std::string& caption) override;
  void BetweenLines() override { model_.BetweenLines(); }

 private:
  void Seen(const std::string& line) { sink_(line, true); }
  std::string Number(float value) const { return style_.number(value); }
  std::string Numbers(std::initializer_list<float> values) const;

  Sink sink_;
  Style style_;
  HeadlessBackend backend_;
  frmRun model_{backend_};
};

}  // namespace corvane
