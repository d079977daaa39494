// The modal dialogs: the message box (numbered as the classic desktop
// message box numbers its style word and buttons) and the input box.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// Buttons a message box gives back.
enum class MessageBoxButton : int32_t { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The message box's style word: the buttons in bits 0-3, the icon in bits
// 4-7 and the default button, counted from the first, in bits 8-11.
namespace messageBoxStyle {
inline constexpr int32_t kButtonsMask = 0xF;
inline constexpr int32_t kOkOnly = 0;
inline constexpr int32_t kOkCancel = 1;
inline constexpr int32_t kAbortRetryIgnore = 2;
inline constexpr int32_t kYesNoCancel = 3;
inline constexpr int32_t kYesNo = 4;
inline constexpr int32_t kRetryCancel = 5;

inline constexpr int32_t kIconMask = 0xF0;
inline constexpr int32_t kStopIcon = 16;
inline constexpr int32_t kQuestionIcon = 32;
inline constexpr int32_t kExclamationIcon = 48;
inline constexpr int32_t kInformationIcon = 64;

inline constexpr int32_t kDefaultButtonMask = 0xF00;
inline constexpr int32_t kDefaultButtonShift = 8;  // 0, 256 and 512: the first, second and third
}  // namespace messageBoxStyle

// The "Error" box of an expression error, and the box of a failed run.
inline constexpr int32_t kWarningStyle = messageBoxStyle::kExclamationIcon | messageBoxStyle::kOkOnly;
inline constexpr int32_t kFailureStyle = messageBoxStyle::kStopIcon | messageBoxStyle::kOkOnly;
inline constexpr char kExpressionErrorTitle[] = "Error";

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageBoxButton MessageBox(const std::string& text, int32_t style, const std::string& title) = 0;
  // The edited text on OK, the empty text on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultAnswer) = 0;

  // The runner's own boxes, each a message box with OK alone. The "Error"
  // box of an expression error, after which the run goes on:
  virtual void ExpressionErrorBox(const std::string& description) {
    MessageBox(description, kWarningStyle, kExpressionErrorTitle);
  }
  // The box that reports a failed run, after which the program ends:
  virtual void FailureBox(const std::string& text, const std::string& title) { MessageBox(text, kFailureStyle, title); }
};

}  // namespace corvane
