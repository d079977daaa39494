// The message box and the input box as modal Qt dialogs. Each is a
// top-level window while it waits, QApplication::activeModalWidget().
#pragma once

#include "platform/dialogs.h"

namespace corvane {

class QtDialogs : public Dialogs {
 public:
  MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultAnswer) override;
};

}  // namespace corvane
