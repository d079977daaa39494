#include "win32/message_box.h"

#include "win32/wide_text.h"

namespace corvane::win32 {

std::optional<MessageBoxButton> ShowMessageBox(HWND owner, const std::string& text, UINT type,
                                               const std::string& title) {
  // The box's answers are numbered as MessageBoxButton numbers them.
  const int answer = MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), type);
  if (answer == 0) return std::nullopt;
  return static_cast<MessageBoxButton>(answer);
}

}  // namespace corvane::win32
