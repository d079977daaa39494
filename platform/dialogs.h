// The modal dialogs: the message box (numbered as the classic desktop
// message box numbers its style word and buttons) and the input box.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// Buttons a message box gives back.
enum class MessageBoxButton : int32_t { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline constexpr int32_t kWarningStyle = 48;  // exclamation icon and OK

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) = 0;
  // The edited text on OK, the empty text on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultAnswer) = 0;
};

}  // namespace corvane
