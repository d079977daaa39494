// A platform for running scripts without a display: it prints what the
// window, the dialogs and the program start would do, one line each, and
// reads the dialogs' answers from a stream.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "window/logged_run_window.h"

namespace corvane {

class ConsolePlatform : public Dialogs, public Images, public ProgramStarter {
 public:
  // A message box reads a line with a button's number or name; an input box
  // reads a line of text. At the end of the answers, OK and the default
  // answer are given. longestLine: the longest line that the output takes
  // (0: any), so that a longer text is not made a line whole.
  ConsolePlatform(std::ostream& out, std::istream& answers, std::uint64_t longestLine = 0);

  Platform platform() { return Platform{window_, *this, *this, *this}; }

  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultAnswer) override;

  PictureRef LoadPicture(const std::string& path) override;
  PictureRef LoadPictureData(std::string_view bytes) override;

  void Start(const std::string& commandLine) override;

 private:
  std::ostream& out_;
  std::istream& answers_;
  // The run window without a display: it refuses what the runner refuses,
  // and each of its doings that a user would see is a line of the trace.
  LoggedRunWindow window_;
};

}  // namespace corvane
