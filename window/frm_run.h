// The run window frmRun, free of any toolkit: every rule of the window
// lives here, and a window system's backend only carries it out in pixels.
// The template box txtBox(0) and the output box txtBox(1) are native
// controls of the backend; the hidden label TxT is only a flag, kept here.
// Coordinates of the run-window operations are in the window's scale; the
// window's own position and height are in twips.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/run_window.h"
#include "window/scale.h"
#include "window/window_backend.h"

class frmRun : public corvane::RunWindow, public corvane::WindowEvents {
 public:
  // A label that is never shown: its caption and where it would be.
  struct Label {
    std::string caption;
    corvane::PixelRect geometry;
  };

  // Creates the window hidden, at its design position and size.
  explicit frmRun(corvane::WindowBackend& backend);

  void SetCaption(const std::string& text) override;
  void SetIcon(const corvane::PictureRef& picture) override;
  void SetBackgroundPicture(const corvane::PictureRef& picture) override;

  void SetCurrentX(float x) override { currentX_ = x; }
  void SetCurrentY(float y) override { currentY_ = y; }
  void SetScaleLeft(float left) override { scale_.SetLeft(left); }
  void SetScaleTop(float top) override { scale_.SetTop(top); }
  void SetScaleWidth(float width) override { scale_.SetWidth(width); }
  void SetScaleHeight(float height) override { scale_.SetHeight(height); }

  // Shows and activates the window and waits until it is painted (at most
  // 2 s); activation is asked for, never waited for.
  void Show() override;
  void Hide() override;
  void SetVisible(bool visible) override;

  // Drawing reaches the surface only while the window is visible.
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void DrawPoint(float x, float y) override;
  // 0xFFFFFFFF for a point outside the client area.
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

  void SetFlagCaption(const std::string& caption) override { TxT_.caption = caption; }

  // While a script runs: a shown window's window system is served every
  // 15 ms, so that what is drawn reaches the screen and the window answers.
  void BetweenLines() override;
  // Runs the work where the window is still served: a shown window's on a
  // worker thread, while this one serves the window at the same cadence, so
  // that a slow picture neither freezes the window nor holds up a close.
  void WhileServed(const std::function<void()>& work);

  // What the window's own handlers use.
  const std::string& FlagCaption() const { return TxT_.caption; }
  float ScaleWidth() const { return scale_.width(); }
  float ScaleHeight() const { return scale_.height(); }
  void SetOutputBoxWidth(float width);
  void SetOutputBoxHeight(float height);
  float OuterHeight() const;
  void SetOuterHeight(float twips);

  // The run has failed: a close request from now on ends the program with
  // the failure status, as the end of the run would.
  void RunFailed();
  // Ends the program at once, whatever box is open.
  void EndProgram(int status) { backend_.EndProgram(status); }

  const Label& TxT() const { return TxT_; }
  bool HasOutputBox() const { return outputBox_.has_value(); }
  bool Visible() const { return visible_; }

  // The handlers of what the window system does.
  void OnResize(int width, int height) override;
  void OnActivate() override;
  void OnExpose(std::span<const corvane::PixelRect> parts) override;
  void OnPaint() override { paintedSinceShow_ = true; }
  void OnClose() override;

 private:
  int TwipsToPixelsX(double twips) const;
  int TwipsToPixelsY(double twips) const;
  corvane::PixelRect TwipsToPixels(int left, int top, int width, int height) const;
  corvane::PixelRect& OutputBox();
  void Appear(bool activate);
  void WaitUntilPainted();
  void StretchOutputBox();
  corvane::FontDescription& WindowFont() const;
  void ApplyFont();

  corvane::WindowBackend& backend_;
  corvane::TwipsPerPixel twips_;
  corvane::Scale scale_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  float currentX_ = 0;
  float currentY_ = 0;

  // The window system's default until a script changes it; asked for when
  // first needed.
  mutable std::optional<corvane::FontDescription> font_;
  std::optional<corvane::PixelRect> outputBox_;
  corvane::PixelRect templateBox_;
  Label TxT_;

  bool visible_ = false;
  // What a close request ends the program with.
  int closeStatus_ = 0;
  // The activate handler runs once for each time the window is shown.
  bool activatePending_ = false;
  // Exposures before the first paint since a show belong to the show, which
  // has already cleared the surface.
  bool paintedSinceShow_ = false;
  std::chrono::steady_clock::time_point nextServe_;
};
