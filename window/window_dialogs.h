// The dialogs of a window system: the style word is read here, once, and
// the backend shows what it describes. The run window is told what a box
// means for the end of the program.
#pragma once

#include "platform/dialogs.h"
#include "window/frm_run.h"
#include "window/message_box_style.h"
#include "window/window_backend.h"

namespace corvane {

class WindowDialogs : public Dialogs {
 public:
  WindowDialogs(DialogBackend& backend, frmRun& window) : backend_(backend), window_(window) {}

  // A box closed through its frame gives Escape's answer.
  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultAnswer) override {
    return backend_.ShowInputBox(prompt, title, defaultAnswer);
  }

  // While the run window is hidden the box is all that a user sees, and
  // closing it through its frame ends the program as a failed run; OK,
  // Return and Escape go on with the run.
  void ExpressionErrorBox(const std::string& description) override;
  // A close request to the run window during this box ends the program
  // with the failure status.
  void FailureBox(const std::string& text, const std::string& title) override;

 private:
  DialogBackend& backend_;
  frmRun& window_;
};

}  // namespace corvane
