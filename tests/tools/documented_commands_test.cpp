// The packer's command lines that the README and the guide show work as
// shown: each runs, in a folder that holds the files it names, and ends with
// status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

struct Shown {
  std::string document;
  std::string command;  // from "corvane-pack" on, as typed
};

// The command from "corvane-pack" on, up to the end of its line, its code
// span or the next command joined to it.
std::string CommandFrom(const std::string& text) {
  std::string command = text.substr(0, text.find_first_of("`\n"));
  for (const char* joint : {" && ", " | ", "; "}) command = command.substr(0, command.find(joint));
  return command;
}

// Every "corvane-pack" command of a Markdown text: in the lines of a code
// block and in a code span, which may run across a line break.
std::vector<std::string> PackerCommands(std::string markdown) {
  std::vector<std::string> commands;
  bool inFence = false;
  std::string flowing;  // the text outside fences, line breaks made blanks
  std::size_t start = 0;
  while (start < markdown.size()) {
    const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
    const std::string row = markdown.substr(start, end - start);
    start = end + 1;
    if (row.starts_with("```")) {
      inFence = !inFence;
      continue;
    }
    // An indented code block is a fence of its own.
    if (!inFence && !row.starts_with("    ")) {
      flowing += row + ' ';
      continue;
    }
    static const std::regex packer(R"((^|[\s/])corvane-pack )");
    std::smatch found;
    if (std::regex_search(row, found, packer)) {
      commands.push_back(CommandFrom(row.substr(static_cast<std::size_t>(found.position(0) + found.length(1)))));
    }
  }
  for (std::size_t at = 0; (at = flowing.find("`", at)) != std::string::npos;) {
    const std::size_t close = flowing.find('`', at + 1);
    if (close == std::string::npos) break;
    const std::string span = flowing.substr(at + 1, close - at - 1);
    const std::size_t packer = span.find("corvane-pack ");
    if (packer != std::string::npos && (packer == 0 || span[packer - 1] == '/')) {
      commands.push_back(CommandFrom(span.substr(packer)));
    }
    at = close + 1;
  }
  return commands;
}

// A command that shows the form of a line rather than one to type: its
// words in capitals stand for what the reader puts in, or it names options
// alone, with no script to work on.
bool IsForm(const std::string& command) {
  static const std::regex placeholder(R"(\b[A-Z]{3,}\b)");
  static const std::regex worksOnSomething(R"(\.cvn\b|--help|--version)");
  return std::regex_search(command, placeholder) || !std::regex_search(command, worksOnSomething);
}

// The files that the commands name, beside the examples.
void Furnish(const TempFolder& folder) {
  for (const auto& entry : fs::directory_iterator(fs::path(CORVANE_SOURCE_DIR) / "examples")) {
    fs::create_directories(folder.path() / "examples");
    fs::copy_file(entry.path(), folder.path() / "examples" / entry.path().filename());
  }
  const std::string picture = ReadWholeFile(fs::path(CORVANE_SOURCE_DIR) / "examples" / "tour.png");
  for (const char* sub : {"games", "s", "art", "build"}) fs::create_directories(folder.path() / sub);
  folder.Write("hello.cvn", "caption(\"Hello\")\n");
  folder.Write("script.cvn", "caption(\"Hello\")\n");
  for (const char* script : {"sky.cvn", "games/sky.cvn", "s/sky.cvn"}) folder.Write(script, "picture(\"sky.png\")\n");
  for (const char* file : {"sky.png", "games/sky.png", "s/sky.png", "art/logo.ico"}) folder.Write(file, picture);
}

// Whether the runner that the command packs with, if any, lies beside the
// packer: a build without a window system makes none.
bool RunnerBuilt(const std::string& command) {
  for (const char* runnerless : {"--check", "--trace", "--help", "--version"}) {
    if (command.find(runnerless) != std::string::npos) return true;
  }
  const fs::path folder = fs::path(CORVANE_PACK).parent_path();
  if (command.find("--target windows") != std::string::npos) return fs::exists(folder / "corvane.exe");
  if (command.find("--target web") != std::string::npos) return fs::exists(folder / "corvane-web.js");
  return fs::exists(folder / "corvane");
}

TEST(Documents, EveryPackerCommandTheyShowWorks) {
  std::vector<Shown> shown;
  for (const char* document : {"README.md", "docs/GUIDE.md"}) {
    for (const std::string& command : PackerCommands(ReadWholeFile(fs::path(CORVANE_SOURCE_DIR) / document))) {
      shown.push_back({document, command});
    }
  }
  ASSERT_FALSE(shown.empty());
  bool readmeShown = false;
  for (const Shown& each : shown) {
    if (IsForm(each.command) || !RunnerBuilt(each.command)) continue;
    readmeShown = readmeShown || each.document == std::string("README.md");
    TempFolder folder;
    Furnish(folder);
    const std::string pack = std::string(CORVANE_PACK) + each.command.substr(each.command.find(' '));
    const Outcome outcome = RunProcess(folder, "/bin/sh", {"-c", pack}, "", {.folder = folder.path()});
    EXPECT_EQ(outcome.status, 0) << each.document << ": " << each.command << "\n" << outcome.err;
  }
  EXPECT_TRUE(readmeShown);
}

}  // namespace
}  // namespace corvane::testing
