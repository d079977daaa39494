// A platform that shows nothing and answers every dialog with OK, so that
// benchmarks time the engine alone.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace corvane::bench {

// Adds nothing to Picture; it exists so that LoadPicture has a concrete object to hand out.
class SilentPicture : public Picture {};

class SilentPlatform : public RunWindow, public Dialogs, public Images, public ProgramStarter {
 public:
  // Passes this one object for all four parts, so window, dialog, picture and program calls made
  // through the Platform all end in the overrides below.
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
  // Drawing keeps no pixels, so a script that reads back a point it has just drawn still gets 0.
  uint32_t ColourAt(float, float) override { return 0; }
  void ClearDrawing() override {}
  void SetFontName(const std::string&) override {}
  void SetFontSize(float) override {}
  void SetFontBold(bool) override {}
  void SetFontItalic(bool) override {}
  void SetFontUnderline(bool) override {}
  void SetFontStrikethrough(bool) override {}
  void CreateOutputBox() override {}
  void SetOutputBoxLeft(float) override {}
  void SetOutputBoxTop(float) override {}
  void ShowOutputBox() override {}
  void WriteToOutputBox(const std::string&) override {}
  void SetFlagCaption(const std::string&) override {}

  // Returns at once whatever the integer argument is, so no script waits for a user.
  MessageBoxButton MessageBox(const std::string&, int32_t, const std::string&) override {
    return MessageBoxButton::Ok;
  }
  // Acts like a user who accepts the proposed text unchanged; an empty default gives an empty
  // answer.
  std::string InputBox(const std::string&, const std::string&, const std::string& defaultAnswer) override {
    return defaultAnswer;
  }

  // The path is only tested for being empty and no file is opened, so a missing file still yields
  // a picture.
  PictureRef LoadPicture(const std::string& path) override {
    if (path.empty()) return nullptr;
    return std::make_shared<SilentPicture>();
  }

  void Start(const std::string&) override {}
};

}  // namespace corvane::bench
