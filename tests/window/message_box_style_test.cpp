// The style word read into what a message box shows.
#include "window/message_box_style.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using enum MessageBoxButton;

struct StyleCase {
  int32_t style;
  MessageBoxDescription box;
};

TEST(MessageBoxStyle, ReadsButtonsIconDefaultAndEscapesAnswer) {
  const StyleCase cases[] = {
      {0, {{Ok}, MessageBoxIcon::None, Ok, Ok}},
      {1, {{Ok, Cancel}, MessageBoxIcon::None, Ok, Cancel}},
      // Yes and No, and Abort, Retry and Ignore take no Escape and no close
      {4 + 32, {{Yes, No}, MessageBoxIcon::Question, Yes, std::nullopt}},
      {3 + 48 + 256, {{Yes, No, Cancel}, MessageBoxIcon::Exclamation, No, Cancel}},
      {2 + 16 + 512, {{Abort, Retry, Ignore}, MessageBoxIcon::Stop, Ignore, std::nullopt}},
      {64, {{Ok}, MessageBoxIcon::Information, Ok, Ok}},
      // an unknown button group shows OK alone
      {7, {{Ok}, MessageBoxIcon::None, Ok, Ok}},
      // a default past the group's end falls on its last button
      {5 + 512, {{Retry, Cancel}, MessageBoxIcon::None, Cancel, Cancel}},
      {0 + 768, {{Ok}, MessageBoxIcon::None, Ok, Ok}},
      // an unknown icon shows none
      {1 + 80, {{Ok, Cancel}, MessageBoxIcon::None, Ok, Cancel}},
  };
  for (const StyleCase& c : cases) EXPECT_EQ(DescribeMessageBox(c.style), c.box) << "style " << c.style;
}

// System or task modality, a help button without help, the service's own
// desktop, topmost and right-to-left: none of them reaches a backend.
TEST(MessageBoxStyle, DropsEveryBitAboveTheDefaultButton) {
  const int32_t dropped[] = {0x1000, 0x2000, 0x4000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000,
                             INT32_MIN, -1 & ~0xFFF};
  for (int32_t bits : dropped) {
    EXPECT_EQ(DescribeMessageBox(3 + 32 + 256 + bits), DescribeMessageBox(3 + 32 + 256)) << bits;
  }
  EXPECT_EQ(DescribeMessageBox(-1), (MessageBoxDescription{{Ok}, MessageBoxIcon::None, Ok, Ok}));
}

}  // namespace
}  // namespace corvane
