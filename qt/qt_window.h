// The Qt backend of the run window: one QWidget that owns the drawing
// surface and the two text boxes, does in pixels what frmRun tells it, and
// reports what the window system does. It holds no rule of the window.
#pragma once

#include <QFont>
#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "qt/drawing_strips.h"
#include "qt/qt_dialogs.h"
#include "qt/x11/blocked_close.h"
#include "qt/x11/server_exposures.h"
#include "window/output_box_lines.h"
#include "window/window_backend.h"

namespace corvane {

// While the script runs, no click or key reaches anything.
class InputBlocker : public QObject {
 public:
  bool blocking = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return blocking && event->isInputEvent(); }
};

// The run window's backend and its boxes' (which qt/qt_dialogs shows), as
// every window system's one backend object is.
class QtWindow : public QWidget, public WindowBackend, public DialogBackend {
 public:
  DotsPerInch ScreenDensity() const override;
  FontDescription DefaultFont() const override;
  void CreateWindow(const WindowLayout& layout, WindowEvents& events) override;
  void SetTitle(const std::string& text) override;
  void SetWindowIcon(const PictureRef& picture) override;
  void SetBackground(const PictureRef& picture) override;
  void SetWindowFont(const FontDescription& font) override;
  void MapWindow(bool activate) override;
  void UnmapWindow() override { hide(); }
  int FrameHeight() const override { return frameGeometry().height() - height(); }
  void ResizeClient(int width, int height) override { resize(width, height); }

  void LightLine(const LinePixels& line) override;
  void ClearPixels() override;
  void ClearPixels(std::span<const PixelRect> parts) override;
  uint32_t ShownColour(int x, int y) const override;

  void CreateTextBox() override;
  void PlaceTextBox(const PixelRect& rect) override;
  void ShowTextBox() override { OutputBox().show(); }
  void InsertText(const std::string& text) override;

  bool ServeEvents(std::chrono::milliseconds wait) override;
  void EndProgram(int status) override;

  std::optional<MessageBoxButton> ShowMessageBox(const std::string& text, const std::string& title,
                                                 const MessageBoxDescription& box) override {
    return boxes_.ShowMessageBox(text, title, box);
  }
  std::string ShowInputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultAnswer) override {
    return boxes_.ShowInputBox(prompt, title, defaultAnswer);
  }

  // The event loop once the script has ended; gives the exit status.
  int RunEventLoop();

  // The controls: element 1 of txtBox is null until the output box exists.
  QPlainTextEdit* txtBox(int index) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtDialogs boxes_;
  QPlainTextEdit& TemplateBox() const;
  QPlainTextEdit& OutputBox() const;
  void PaintSurface(QPainter& painter, const QRect& area) const;
  void OnServerExposure(std::span<const QRect> parts);

  WindowEvents* events_ = nullptr;
  DrawingStrips drawing_;
  // What has been drawn since the last paint, asked to be repainted.
  QRect awaitingPaint_;
  // The drawing colour, premultiplied; asked of the palette again after a
  // change of it.
  std::optional<QRgb> ink_;
  QImage picture_;
  // The font as the model last set it; the default until the first change.
  std::optional<FontDescription> applied_;
  QRect templateGeometry_;
  QFont templateFont_;
  mutable std::array<QPlainTextEdit*, 2> txtBoxElements_{};
  // Qt lays out a line of 4,096 characters without a blank, or of 65,536
  // with blanks, in a few milliseconds; a block ends at a lone LF.
  OutputBoxLines boxLines_{{65536, 4096}, "\n"};
  bool watchingExposures_ = false;
  // Under X: the exposures that the server sent, in place of Qt's.
  std::unique_ptr<ServerExposures> serverExposures_;
  // Under X: the close requests that a modal box would keep from the window.
  std::unique_ptr<BlockedClose> blockedClose_;
  bool inEventLoop_ = false;
  bool paintUnseen_ = false;
  // The whole window after a resize on the offscreen platform.
  QRect geometryExposure_;
  bool serving_ = false;
  bool filteringInput_ = false;
  InputBlocker inputBlocker_;
};

}  // namespace corvane
