// The run window: the program's only window, with the template text box
// txtBox(0), the output box txtBox(1) that a script creates, and the hidden
// flag label TxT. Coordinates of the run-window operations are in the
// window's scale; the window's own position and height are in twips.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/run_window.h"
#include "qt/drawing_surface.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_images.h"
#include "qt/qt_program_starter.h"
#include "qt/scale.h"

class frmRun : public QWidget, public corvane::RunWindow {
 public:
  // Created hidden, at its design position and size.
  frmRun();

  // The load step: runs the script appended to the program's own file on
  // this window and the Qt dialogs, images and program start. Errors that
  // leave the script are not caught here.
  void Load();

  void SetCaption(const std::string& text) override;
  void SetIcon(const corvane::PictureRef& picture) override;
  void SetBackgroundPicture(const corvane::PictureRef& picture) override;

  void SetCurrentX(float x) override { currentX_ = x; }
  void SetCurrentY(float y) override { currentY_ = y; }
  void SetScaleLeft(float left) override { scale_.SetLeft(left); }
  void SetScaleTop(float top) override { scale_.SetTop(top); }
  void SetScaleWidth(float width) override { scale_.SetWidth(width); }
  void SetScaleHeight(float height) override { scale_.SetHeight(height); }

  void Show() override;
  void Hide() override { hide(); }
  void SetVisible(bool visible) override { setVisible(visible); }

  // Drawing reaches the screen only while the window is visible.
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

  void SetFlagCaption(const std::string& caption) override;

  // What the window's own handlers use.
  std::string FlagCaption() const;
  float ScaleWidth() const { return scale_.width(); }
  float ScaleHeight() const { return scale_.height(); }
  void SetOutputBoxWidth(float width);
  void SetOutputBoxHeight(float height);
  float OuterHeight() const;
  void SetOuterHeight(float twips);

  // The controls: element 1 of txtBox is null until the output box exists.
  QPlainTextEdit* txtBox(int index) const;
  QLabel* TxT() const { return TxT_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit& TemplateBox() const;
  QPlainTextEdit& OutputBox() const;
  int TwipsToPixelsX(double twips) const;
  int TwipsToPixelsY(double twips) const;
  void Activate();
  void StretchOutputBox();
  void ClearExposed(const QRegion& region);
  // The window's own font; the output box keeps the font it was made with.
  void ChangeFont(const std::function<void(QFont&)>& change);

  corvane::QtDialogs dialogs_;
  corvane::QtImages images_;
  corvane::QtProgramStarter programs_;

  corvane::TwipsPerPixel twips_;
  corvane::Scale scale_;
  corvane::DrawingSurface surface_;
  float currentX_ = 0;
  float currentY_ = 0;

  mutable std::array<QPlainTextEdit*, 2> txtBoxElements_{};
  QFont templateFont_;
  QLabel* TxT_ = nullptr;

  // The activate handler runs once for each time the window is shown.
  bool activatePending_ = false;
  // The window system's first exposures after a show belong to the show.
  bool paintedSinceShow_ = false;
  bool watchingExposures_ = false;
};
