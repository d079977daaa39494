#include "window/message_box_style.h"

#include <algorithm>

namespace corvane {
namespace {

using Buttons = std::vector<MessageBoxButton>;
using enum MessageBoxButton;

Buttons ButtonsOf(int32_t style) {
  switch (style & 0xF) {
    case 1: return {Ok, Cancel};
    case 2: return {Abort, Retry, Ignore};
    case 3: return {Yes, No, Cancel};
    case 4: return {Yes, No};
    case 5: return {Retry, Cancel};
    default: return {Ok};
  }
}

MessageBoxIcon IconOf(int32_t style) {
  switch (style & 0xF0) {
    case 16: return MessageBoxIcon::Stop;
    case 32: return MessageBoxIcon::Question;
    case 48: return MessageBoxIcon::Exclamation;
    case 64: return MessageBoxIcon::Information;
    default: return MessageBoxIcon::None;
  }
}

MessageBoxButton DefaultOf(int32_t style, const Buttons& buttons) {
  const auto index = static_cast<std::size_t>((style & 0xF00) >> 8);
  return buttons[std::min(index, buttons.size() - 1)];
}

// The group's most cautious answer: Cancel, else No, else the first button
// (Abort, or OK alone).
MessageBoxButton EscapeOf(const Buttons& buttons) {
  for (MessageBoxButton cautious : {Cancel, No}) {
    if (std::ranges::find(buttons, cautious) != buttons.end()) return cautious;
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
