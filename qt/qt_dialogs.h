// The message box and the input box as modal Qt dialogs. Each is a
// top-level window while it waits, QApplication::activeModalWidget().
#pragma once

#include "window/window_backend.h"

namespace corvane {

class QtDialogs : public DialogBackend {
 public:
  // The buttons left to right in the style's order, without icons; a box
  // without an Escape answer takes no Escape and has no close in its frame.
  std::optional<MessageBoxButton> ShowMessageBox(const std::string& text, const std::string& title,
                                                 const MessageBoxDescription& box) override;
  std::string ShowInputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultAnswer) override;
};

}  // namespace corvane
