// A platform that shows nothing and starts nothing, for running arbitrary
// scripts in the fuzzers and the benchmarks: every dialog is answered with
// OK or its default answer, no file is ever found and no program ever runs.
#pragma once

#include "core/error.h"
#include "platform/platform.h"

namespace corvane::testing {

class SilentPlatform : public RunWindow, public Dialogs, public Images, public ProgramStarter {
 public:
  Platform platform() { return Platform{*this, *this, *this, *this}; }

  void SetCaption(const std::string&) override {}
  void SetIcon(const PictureRef&) override {}
  void SetBackgroundPicture(const PictureRef&) override {}
  void SetCurrentX(float) override {}
  void SetCurrentY(float) override {}
  void SetScaleLeft(float) override {}
  void SetScaleTop(float) override {}
  void SetScaleWidth(float) override {}
  void SetScaleHeight(float) override {}
  void Show() override {}
  void Hide() override {}
  void SetVisible(bool) override {}
  void DrawLine(float, float, float, float) override {}
  void DrawPoint(float, float) override {}
  uint32_t ColourAt(float, float) override { return 0; }
  void ClearDrawing() override {}
  void SetFontName(const std::string&) override {}
  void SetFontSize(float) override {}
  void SetFontBold(bool) override {}
  void SetFontItalic(bool) override {}
  void SetFontUnderline(bool) override {}
  void SetFontStrikethrough(bool) override {}
  // The output box keeps the window's rules: one creation, nothing before it.
  void CreateOutputBox() override {
    if (outputBoxExists_) throw Error(ErrorKind::AlreadyLoaded);
    outputBoxExists_ = true;
  }
  void SetOutputBoxLeft(float) override { RequireOutputBox(); }
  void SetOutputBoxTop(float) override { RequireOutputBox(); }
  void ShowOutputBox() override { RequireOutputBox(); }
  void WriteToOutputBox(const std::string&) override { RequireOutputBox(); }
  void SetFlagCaption(const std::string&) override {}

  MessageBoxButton MessageBox(const std::string&, int32_t, const std::string&) override {
    return MessageBoxButton::Ok;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string& defaultAnswer) override {
    return defaultAnswer;
  }

  PictureRef LoadPicture(const std::string& path) override {
    if (path.empty()) return nullptr;
    throw Error(ErrorKind::FileNotFound);
  }

  void Start(const std::string&) override {}

 private:
  void RequireOutputBox() const {
    if (!outputBoxExists_) throw Error(ErrorKind::ElementDoesNotExist);
  }
  bool outputBoxExists_ = false;
};

}  // namespace corvane::testing
