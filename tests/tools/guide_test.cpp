// The authors' guide stays true to the runner: every script in it is run
// through the packer's --trace or --check, and what it prints must be what
// the guide shows after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

struct Block {
  int line = 0;  // where the block's fence stands in the guide
  std::string kind;
  std::string text;
};

// The fenced blocks of a Markdown text, in order.
std::vector<Block> FencedBlocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string row;
  int number = 0;
  bool inside = false;
  while (std::getline(in, row)) {
    ++number;
    if (!row.starts_with("```")) {
      if (inside) blocks.back().text += row + "\n";
      continue;
    }
    if (!inside) blocks.push_back({number, row.substr(3), ""});
    inside = !inside;
  }
  return blocks;
}

// A script, the answers typed to its dialogs, and what --trace or --check
// prints for it.
struct Example {
  int line = 0;
  std::string script;
  std::string input;
  std::string mode;  // "trace" or "check"
  std::string expected;
};

std::vector<Example> Examples(const std::vector<Block>& blocks) {
  std::vector<Example> examples;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind != "corvane") continue;
    Example example;
    example.line = blocks[i].line;
    example.script = blocks[i].text;
    std::size_t next = i + 1;
    if (next < blocks.size() && blocks[next].kind == "input") example.input = blocks[next++].text;
    if (next < blocks.size()) {
      example.mode = blocks[next].kind;
      example.expected = blocks[next].text;
    }
    examples.push_back(example);
  }
  return examples;
}

TEST(Guide, EveryScriptRunsAsTheGuideShows) {
  const std::string guide = ReadWholeFile(fs::path(CORVANE_SOURCE_DIR) / "docs" / "GUIDE.md");
  const std::vector<Example> examples = Examples(FencedBlocks(guide));
  ASSERT_FALSE(examples.empty());
  TempFolder folder;
  const fs::path script = folder.path() / "script.cvn";
  for (const Example& example : examples) {
    ASSERT_TRUE(example.mode == "trace" || example.mode == "check")
        << "GUIDE.md:" << example.line << ": a script needs a trace or check block after it";
    folder.Write("script.cvn", example.script);
    // Run in the script's folder, as the guide's reader does.
    const Outcome outcome = RunProcess(folder, CORVANE_PACK, {"--" + example.mode, script.string()}, example.input,
                                       {.folder = folder.path()});
    std::string printed = outcome.out + outcome.err;
    // The guide names the script by its file name alone.
    for (std::size_t at; (at = printed.find(script.string())) != std::string::npos;) {
      printed.replace(at, script.string().size(), "script.cvn");
    }
    EXPECT_EQ(printed, example.expected) << "GUIDE.md:" << example.line;
    // What the guide shows running, it shows written well.
    if (example.mode == "trace") {
      EXPECT_EQ(RunProcess(folder, CORVANE_PACK, {"--check", script.string()}).err, "") << "GUIDE.md:" << example.line;
    }
  }
}

// The packer's --help and the guide show one table of exit statuses.
TEST(Guide, ListsThePackersExitStatusesAsHelpDoes) {
  const std::string guide = ReadWholeFile(fs::path(CORVANE_SOURCE_DIR) / "docs" / "GUIDE.md");
  TempFolder folder;
  const std::string help = RunProcess(folder, CORVANE_PACK, {"--help"}).out;
  const std::size_t table = help.find("\nExit status:\n");
  ASSERT_NE(table, std::string::npos) << help;
  std::istringstream rows(help.substr(table + std::string_view("\nExit status:\n").size()));
  std::string row;
  std::string expected = "| Status | Meaning |\n|---|---|\n";
  while (std::getline(rows, row)) {
    ASSERT_TRUE(row.starts_with("  ") && row.size() > 5) << row;
    expected += "| " + row.substr(2, 1) + " | " + row.substr(5) + " |\n";
  }
  EXPECT_NE(guide.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace corvane::testing
