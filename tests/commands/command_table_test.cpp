#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace corvane {
namespace {

constexpr std::string_view kNamesInOrder[] = {
    "caption",       "icon",          "picture",         "currentx",       "currenty",
    "scaleheight",   "scalewidth",    "scaletop",        "scaleleft",      "show",
    "hide",          "view",          "dontview",        "inputbox",       "msgbox",
    "line",          "point",         "cls",             "font",           "fontbold",
    "nofontbold",    "fontitalic",    "nofontitalic",    "fontunderline",  "nofontunderline",
    "fontsize",      "fontstrike",    "nofontstrike",    "shell",          "create textbox",
    "seltext",       "mid",           "lcase",           "ucase",          "instr",
    "len",           "chr",           "asc",             "reverse",
};

TEST(CommandTable, HoldsTheThirtyNineNamesInDispatchOrder) {
  auto table = CommandTable();
  ASSERT_EQ(table.size(), std::size(kNamesInOrder));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].name, kNamesInOrder[i]) << i;
    EXPECT_NE(table[i].entry, nullptr) << kNamesInOrder[i];
    EXPECT_EQ(FindCommand(kNamesInOrder[i]), &table[i]) << kNamesInOrder[i];
  }
}

TEST(CommandTable, MatchesOnlyTheExactLowerCaseName) {
  const std::string_view misses[] = {
      "Caption", "CAPTION", " caption", "caption ", "\tcaption", "captio", "captions",
      "createtextbox", "create  textbox", "create\ttextbox", "Create Textbox", "", "foo",
  };
  for (auto name : misses) EXPECT_EQ(FindCommand(name), nullptr) << '"' << name << '"';
}

}  // namespace
}  // namespace corvane
