// A stand-in for the window system that records what the engine and the
// commands ask of it, one line an operation, for tests that are not about
// the window itself.
#pragma once

#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/platform.h"

namespace corvane::testing {

class RecordedPicture : public Picture {
 public:
  explicit RecordedPicture(std::string path) : path(std::move(path)) {}
  std::string path;
};

class RecordingPlatform : public RunWindow, public Dialogs, public Images, public ProgramStarter {
 public:
  std::vector<std::string> log;
  // Answers the dialogs give, first in first out; OK and the default answer
  // when none is queued.
  std::deque<MessageBoxButton> messageBoxAnswers;
  std::deque<std::string> inputBoxAnswers;
  // Paths that LoadPicture treats as missing files or as no image.
  std::set<std::string> missingFiles;
  std::set<std::string> invalidPictures;
  bool outputBoxExists = false;

  Platform platform() { return Platform{*this, *this, *this, *this}; }

  // The warning boxes that EvaluateFlat showed, by their text.
  std::vector<std::string> warnings() const {
    std::vector<std::string> texts;
    const std::string prefix = "msgbox(48,Error) ";
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) texts.push_back(line.substr(prefix.size()));
    }
    return texts;
  }

  void SetCaption(const std::string& text) override { Record("caption " + text); }
  void SetIcon(const PictureRef& picture) override { Record("icon " + PathOf(picture)); }
  void SetBackgroundPicture(const PictureRef& picture) override { Record("picture " + PathOf(picture)); }
  void SetCurrentX(float x) override { Record("currentx " + Number(x)); }
  void SetCurrentY(float y) override { Record("currenty " + Number(y)); }
  void SetScaleLeft(float v) override { Record("scaleleft " + Number(v)); }
  void SetScaleTop(float v) override { Record("scaletop " + Number(v)); }
  void SetScaleWidth(float v) override { Record("scalewidth " + Number(v)); }
  void SetScaleHeight(float v) override { Record("scaleheight " + Number(v)); }
  void Show() override { Record("show"); }
  void Hide() override { Record("hide"); }
  void SetVisible(bool visible) override { Record(visible ? "visible yes" : "visible no"); }
  void DrawLine(float x1, float y1, float x2, float y2) override {
    Record("line " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2));
  }
  void DrawPoint(float x, float y) override { Record("point " + Number(x) + " " + Number(y)); }
  uint32_t ColourAt(float x, float y) override {
    Record("colour at " + Number(x) + " " + Number(y));
    return 0;
  }
  void ClearDrawing() override { Record("cls"); }
  void SetFontName(const std::string& name) override { Record("font " + name); }
  void SetFontSize(float points) override { Record("fontsize " + Number(points)); }
  void SetFontBold(bool on) override { Record(std::string("bold ") + (on ? "yes" : "no")); }
  void SetFontItalic(bool on) override { Record(std::string("italic ") + (on ? "yes" : "no")); }
  void SetFontUnderline(bool on) override { Record(std::string("underline ") + (on ? "yes" : "no")); }
  void SetFontStrikethrough(bool on) override { Record(std::string("strikethrough ") + (on ? "yes" : "no")); }
  void CreateOutputBox() override {
    if (outputBoxExists) throw Error(ErrorKind::AlreadyLoaded);
    outputBoxExists = true;
    Record("create box");
  }
  void SetOutputBoxLeft(float left) override { RecordOnBox("box left " + Number(left)); }
  void SetOutputBoxTop(float top) override { RecordOnBox("box top " + Number(top)); }
  void ShowOutputBox() override { RecordOnBox("box show"); }
  void WriteToOutputBox(const std::string& text) override { RecordOnBox("box write " + text); }
  void SetFlagCaption(const std::string& caption) override { Record("TxT " + caption); }

  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override {
    Record("msgbox(" + std::to_string(style) + "," + title + ") " + text);
    return Next(messageBoxAnswers, MessageBoxButton::Ok);
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultAnswer) override {
    Record("inputbox(" + title + "," + defaultAnswer + ") " + prompt);
    return Next(inputBoxAnswers, defaultAnswer);
  }

  PictureRef LoadPicture(const std::string& path) override {
    Record("load " + path);
    if (path.empty()) return nullptr;
    if (missingFiles.count(path)) throw Error(ErrorKind::FileNotFound);
    if (invalidPictures.count(path)) throw Error(ErrorKind::InvalidPicture);
    return std::make_shared<RecordedPicture>(path);
  }

  void Start(const std::string& commandLine) override { Record("shell " + commandLine); }

 private:
  void Record(std::string line) { log.push_back(std::move(line)); }
  void RecordOnBox(std::string line) {
    if (!outputBoxExists) throw Error(ErrorKind::ElementDoesNotExist);
    Record(std::move(line));
  }
  static std::string PathOf(const PictureRef& picture) {
    auto* recorded = dynamic_cast<const RecordedPicture*>(picture.get());
    return recorded ? recorded->path : "(none)";
  }
  static std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
  }
  template <typename T>
  static T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

}  // namespace corvane::testing
