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

// The group's most cautious answer: Cancel, else No, else the first button
// (Abort, or OK alone).
MessageBoxButton EscapeOf(const Buttons& buttons) {
  for (MessageBoxButton cautious : {Cancel, No}) {
    if (std::find(buttons.begin(), buttons.end(), cautious) != buttons.end()) return cautious;
  }
  return buttons.front();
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
