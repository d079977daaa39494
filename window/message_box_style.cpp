#include "window/message_box_style.h"

#include <algorithm>

namespace corvane {
namespace {

using Buttons = std::vector<MessageBoxButton>;
using enum MessageBoxButton;

Buttons ButtonsOf(int32_t style) {
  switch (style & messageBoxStyle::kButtonsMask) {
    case messageBoxStyle::kOkCancel: return {Ok, Cancel};
    case messageBoxStyle::kAbortRetryIgnore: return {Abort, Retry, Ignore};
    case messageBoxStyle::kYesNoCancel: return {Yes, No, Cancel};
    case messageBoxStyle::kYesNo: return {Yes, No};
    case messageBoxStyle::kRetryCancel: return {Retry, Cancel};
    default: return {Ok};
  }
}

MessageBoxIcon IconOf(int32_t style) {
  switch (style & messageBoxStyle::kIconMask) {
    case messageBoxStyle::kStopIcon: return MessageBoxIcon::Stop;
    case messageBoxStyle::kQuestionIcon: return MessageBoxIcon::Question;
    case messageBoxStyle::kExclamationIcon: return MessageBoxIcon::Exclamation;
    case messageBoxStyle::kInformationIcon: return MessageBoxIcon::Information;
    default: return MessageBoxIcon::None;
  }
}

MessageBoxButton DefaultOf(int32_t style, const Buttons& buttons) {
  const auto index = static_cast<std::size_t>((style & messageBoxStyle::kDefaultButtonMask) >> messageBoxStyle::kDefaultButtonShift);
  return buttons[std::min(index, buttons.size() - 1)];
}

// Cancel where the box has it, and OK for a box with OK alone. A box of
// Yes and No or of Abort, Retry and Ignore asks for one of its answers, so
// Escape and a close give none.
std::optional<MessageBoxButton> EscapeOf(const Buttons& buttons) {
  if (std::find(buttons.begin(), buttons.end(), Cancel) != buttons.end()) return Cancel;
  if (buttons == Buttons{Ok}) return Ok;
  return std::nullopt;
}

}  // namespace

MessageBoxDescription DescribeMessageBox(int32_t style) {
  MessageBoxDescription box;
  box.buttons = ButtonsOf(style);
  box.icon = IconOf(style);
  box.defaultButton = DefaultOf(style, box.buttons);
  box.escapeButton = EscapeOf(box.buttons);
  return box;
}

}  // namespace corvane
