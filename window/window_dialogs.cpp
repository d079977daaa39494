/*
 * Turns style words into box descriptions for the backend, and its answers into a button or the
 * end of the program.
 */
#include "window/window_dialogs.h"

#include "platform/exit_status.h"

namespace corvane {

MessageBoxButton WindowDialogs::MessageBox(const std::string& text, int32_t style, const std::string& title) {
  const MessageBoxDescription box = DescribeMessageBox(style);
  const std::optional<MessageBoxButton> answer = backend_.ShowMessageBox(text, title, box);
  // Only a box with an Escape answer can be closed through its frame.
  return answer.value_or(box.escapeButton.value_or(box.defaultButton));
}

void WindowDialogs::ExpressionErrorBox(const std::string& description) {
  const bool closed = !backend_.ShowMessageBox(description, kExpressionErrorTitle, DescribeMessageBox(kWarningStyle));
  // An empty answer means closed through the frame; a pressed button or Escape gives a value and
  // the run goes on.
  if (closed && !window_.Visible()) window_.EndProgram(kRunTimeErrorStatus);
}

void WindowDialogs::FailureBox(const std::string& text, const std::string& title) {
  // Told before the modal box opens, so a close request during it already finds the run failed.
  window_.RunFailed();
  MessageBox(text, kFailureStyle, title);
}

}  // namespace corvane
