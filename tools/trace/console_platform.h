// A platform for running scripts without a display: it prints what the
// window, the dialogs and the program start would do, one line each, and
// reads the dialogs' answers from a stream.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "window/frm_run.h"
#include "window/headless_backend.h"

namespace corvane {

class ConsolePlatform : public RunWindow, public Dialogs, public Images, public ProgramStarter {
 public:
  // A message box reads a line with a button's number or name; an input box
  // reads a line of text. At the end of the answers, OK and the default
  // answer are given.
  ConsolePlatform(std::ostream& out, std::istream& answers) : out_(out), answers_(answers) {}

  Platform platform() { return Platform{*this, *this, *this, *this}; }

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
  void BetweenLines() override { window_.BetweenLines(); }

  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultAnswer) override;

  PictureRef LoadPicture(const std::string& path) override;
  PictureRef LoadPictureData(std::string_view bytes) override;

  void Start(const std::string& commandLine) override;

 private:
  void Window(const std::string& what);
  // What, a blank and the text as a literal.
  void WindowText(std::string_view what, std::string_view text);

  std::ostream& out_;
  std::istream& answers_;
  // The run window without a display: it refuses what the runner refuses.
  HeadlessBackend backend_;
  frmRun window_{backend_};
};

}  // namespace corvane
