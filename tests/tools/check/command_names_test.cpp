// The command names as the checker looks them up: exactly the table's, and
// the nearest one to a misspelt name.
#include <gtest/gtest.h>

#include "tools/check/command_names.h"

namespace corvane::check {
namespace {

TEST(CommandNames, OnlyTableNamesAreCommands) {
  ASSERT_NE(CommandNamed("caption"), nullptr);
  EXPECT_EQ(CommandNamed("caption")->arguments, 1);
  EXPECT_EQ(CommandNamed("Caption"), nullptr);
  EXPECT_EQ(CommandNamed("create  textbox"), nullptr);
  EXPECT_EQ(CommandNamed("print"), nullptr);
}

TEST(CommandNames, NearestCommandIsWithinTwoEdits) {
  EXPECT_EQ(NearestCommand("captoin"), "caption");
  EXPECT_EQ(NearestCommand("msgbx"), "msgbox");
  EXPECT_EQ(NearestCommand("create  textbox"), "create textbox");
  EXPECT_EQ(NearestCommand("lenn"), "len");
  EXPECT_EQ(NearestCommand("banana"), "");
  EXPECT_EQ(NearestCommand("ab"), "");
}

}  // namespace
}  // namespace corvane::check
