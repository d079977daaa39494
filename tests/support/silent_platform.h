// A platform that shows nothing and starts nothing, for running arbitrary
// scripts in the fuzzers and the benchmarks: the window is the run window
// without a display, every dialog is answered with OK or its default
// answer, no file is ever found and no program ever runs.
#pragma once

#include "core/error.h"
#include "platform/platform.h"
#include "window/frm_run.h"
#include "window/headless_backend.h"

namespace corvane::testing {

class SilentPlatform : public Dialogs, public Images, public ProgramStarter {
 public:
  Platform platform() { return Platform{window_, *this, *this, *this}; }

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
  PictureRef LoadPictureData(std::string_view) override { throw Error(ErrorKind::InvalidPicture); }

  void Start(const std::string&) override {}

 private:
  HeadlessBackend backend_;
  frmRun window_{backend_};
};

}  // namespace corvane::testing
