// A stand-in for the window system that records what the engine and the
// commands ask of it, one line an operation, for tests that are not about
// the window itself. The window's rules are the run window's own: the
// window is the logged one over a frmRun without a display.
#pragma once

#include <cstdio>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/platform.h"
#include "window/logged_run_window.h"

namespace corvane::testing {

class RecordedPicture : public Picture {
 public:
  explicit RecordedPicture(std::string path) : path(std::move(path)) {}
  std::string path;
};

class RecordingPlatform : public Dialogs, public Images, public ProgramStarter {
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
  // Whether the window's turns between lines go into the record, as "turn".
  bool recordTurns = false;

  Platform platform() { return Platform{window_, *this, *this, *this}; }

  // The window behind the record; a test may make its output box beforehand.
  frmRun& model() { return window_.model(); }

  // The warning boxes that EvaluateFlat showed, by their text.
  std::vector<std::string> warnings() const {
    std::vector<std::string> texts;
    const std::string prefix = "msgbox(48,Error) ";
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) texts.push_back(line.substr(prefix.size()));
    }
    return texts;
  }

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

  // Every operation of the window, seen or not, is a line of the record;
  // texts as they are.
  class Window : public LoggedRunWindow {
   public:
    explicit Window(RecordingPlatform& owner)
        : LoggedRunWindow([&owner](const std::string& line, bool) { owner.Record(line); },
                          {.text = [](const std::string& text) { return text; }, .picture = RecordingPlatform::PathOf, .number = RecordingPlatform::Number}),
          owner_(owner) {}
    void BetweenLines() override {
      if (owner_.recordTurns) owner_.Record("turn");
      LoggedRunWindow::BetweenLines();
    }

   private:
    RecordingPlatform& owner_;
  };
  Window window_{*this};
};

}  // namespace corvane::testing
