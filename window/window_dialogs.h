// The dialogs of a window system: the style word is read here, once, and
// the backend shows what it describes.
#pragma once

#include "platform/dialogs.h"
#include "window/message_box_style.h"
#include "window/window_backend.h"

namespace corvane {

class WindowDialogs : public Dialogs {
 public:
  explicit WindowDialogs(DialogBackend& backend) : backend_(backend) {}

  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override {
    return backend_.ShowMessageBox(text, title, DescribeMessageBox(style));
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultAnswer) override {
    return backend_.ShowInputBox(prompt, title, defaultAnswer);
  }

 private:
  DialogBackend& backend_;
};

}  // namespace corvane
