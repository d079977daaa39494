// A stand-in for the window system that records what the engine and the
// commands ask of it, one line an operation, for tests that are not about
// the window itself. The window's rules are the run window's own: each
// operation goes to a frmRun without a display first, and is recorded once
// that has taken it.
#pragma once

#include <cstdio>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/platform.h"
#include "window/frm_run.h"
#include "window/headless_backend.h"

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
  // Command lines whose program Start does not find.
  std::set<std::string> missingPrograms;
  std::set<std::string> invalidPictures;
  // Paths whose loading fails as a library may fail, with an exception of
  // none of the runner's kinds.
  std::set<std::string> foreignFailures;

  Platform platform() { return Platform{*this, *this, *this, *this}; }

  // The window behind the record; a test may make its output box beforehand.
  frmRun& model() { return model_; }

  // The warning boxes that EvaluateFlat showed, by their text.
  std::vector<std::string> warnings() const {
    std::vector<std::string> texts;
    const std::string prefix = "msgbox(48,Error) ";
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) texts.push_back(line.substr(prefix.size()));
    }
    return texts;
  }

  void SetCaption(const std::string& text) override {
    model_.SetCaption(text);
    Record("caption " + text);
  }
  void SetIcon(const PictureRef& picture) override {
    model_.SetIcon(picture);
    Record("icon " + PathOf(picture));
  }
  void SetBackgroundPicture(const PictureRef& picture) override {
    model_.SetBackgroundPicture(picture);
    Record("picture " + PathOf(picture));
  }
  void SetCurrentX(float x) override {
    model_.SetCurrentX(x);
    Record("currentx " + Number(x));
  }
  void SetCurrentY(float y) override {
    model_.SetCurrentY(y);
    Record("currenty " + Number(y));
  }
  void SetScaleLeft(float v) override {
    model_.SetScaleLeft(v);
    Record("scaleleft " + Number(v));
  }
  void SetScaleTop(float v) override {
    model_.SetScaleTop(v);
    Record("scaletop " + Number(v));
  }
  void SetScaleWidth(float v) override {
    model_.SetScaleWidth(v);
    Record("scalewidth " + Number(v));
  }
  void SetScaleHeight(float v) override {
    model_.SetScaleHeight(v);
    Record("scaleheight " + Number(v));
  }
  void Show() override {
    model_.Show();
    Record("show");
  }
  void Hide() override {
    model_.Hide();
    Record("hide");
  }
  void SetVisible(bool visible) override {
    model_.SetVisible(visible);
    Record(visible ? "visible yes" : "visible no");
  }
  void DrawLine(float x1, float y1, float x2, float y2) override {
    model_.DrawLine(x1, y1, x2, y2);
    Record("line " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2));
  }
  void DrawPoint(float x, float y) override {
    model_.DrawPoint(x, y);
    Record("point " + Number(x) + " " + Number(y));
  }
  uint32_t ColourAt(float x, float y) override {
    const uint32_t colour = model_.ColourAt(x, y);
    Record("colour at " + Number(x) + " " + Number(y));
    return colour;
  }
  void ClearDrawing() override {
    model_.ClearDrawing();
    Record("cls");
  }
  void SetFontName(const std::string& name) override {
    model_.SetFontName(name);
    Record("font " + name);
  }
  void SetFontSize(float points) override {
    model_.SetFontSize(points);
    Record("fontsize " + Number(points));
  }
  void SetFontBold(bool on) override {
    model_.SetFontBold(on);
    Record(std::string("bold ") + YesNo(on));
  }
  void SetFontItalic(bool on) override {
    model_.SetFontItalic(on);
    Record(std::string("italic ") + YesNo(on));
  }
  void SetFontUnderline(bool on) override {
    model_.SetFontUnderline(on);
    Record(std::string("underline ") + YesNo(on));
  }
  void SetFontStrikethrough(bool on) override {
    model_.SetFontStrikethrough(on);
    Record(std::string("strikethrough ") + YesNo(on));
  }
  void CreateOutputBox() override {
    model_.CreateOutputBox();
    Record("create box");
  }
  void SetOutputBoxLeft(float left) override {
    model_.SetOutputBoxLeft(left);
    Record("box left " + Number(left));
  }
  void SetOutputBoxTop(float top) override {
    model_.SetOutputBoxTop(top);
    Record("box top " + Number(top));
  }
  void ShowOutputBox() override {
    model_.ShowOutputBox();
    Record("box show");
  }
  void WriteToOutputBox(const std::string& text) override {
    model_.WriteToOutputBox(text);
    Record("box write " + text);
  }
  void SetFlagCaption(const std::string& caption) override {
    model_.SetFlagCaption(caption);
    Record("TxT " + caption);
  }
  void BetweenLines() override { model_.BetweenLines(); }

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
    if (foreignFailures.count(path)) throw std::invalid_argument("the library failed");
    return std::make_shared<RecordedPicture>(path);
  }
  // Bytes give the picture that they name, so that a test sees which were read.
  PictureRef LoadPictureData(std::string_view bytes) override {
    Record("load bytes " + std::string(bytes));
    if (invalidPictures.count(std::string(bytes))) throw Error(ErrorKind::InvalidPicture);
    return std::make_shared<RecordedPicture>(std::string(bytes));
  }

  void Start(const std::string& commandLine) override {
    Record("shell " + commandLine);
    if (missingPrograms.count(commandLine)) throw Error(ErrorKind::FileNotFound);
  }

 private:
  void Record(std::string line) { log.push_back(std::move(line)); }
  static const char* YesNo(bool on) { return on ? "yes" : "no"; }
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

  HeadlessBackend backend_;
  frmRun model_{backend_};
};

}  // namespace corvane::testing
