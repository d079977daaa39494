// Web programs as the packer makes them: one page with the web runner's
// script and the program's bytes, base64-encoded in one element, in the
// layout of every other system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/read_whole_file.h"
#include "startup/packed_files.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"
#include "tools/pack/web_page.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A stand-in web runner: the stamp's comment line, then a script.
const std::string kStamp = "CORVANE-RUNNER web " CORVANE_VERSION "\0"s;
const std::string kWebRunner = "//" + kStamp + "\nconsole.log('the runner');\n";
const std::string kMarker = "|*CVR*|";
const std::string kPolicy =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'unsafe-inline' "
    "'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data: blob:\">";

class WebPacker : public ::testing::Test {
 protected:
  WebPacker() { runner_ = folder_.Write("corvane-web.js", kWebRunner); }

  // Packs in the folder, where the default program is written.
  Outcome Pack(const std::string& source, std::vector<std::string> options = {}) {
    const fs::path script = folder_.Write("hello.cvn", source);
    std::vector<std::string> arguments{script.string(), "--target", "web", "--runner", runner_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProcess(folder_, CORVANE_PACK, arguments, "", {.folder = folder_.path()});
  }
  fs::path page() const { return folder_.path() / "hello.html"; }

  TempFolder folder_;
  fs::path runner_;
};

TEST_F(WebPacker, WritesOnePageWithTheRunnerAndTheProgramsBytes) {
  ASSERT_EQ(Pack("caption(\"Caf\xc3\xa9\")\nline(\"0\", \"0\", \"1\", \"1\")\n").status, 0);
  const std::string text = ReadWholeFile(page());
  EXPECT_TRUE(text.starts_with("<!DOCTYPE html>\n")) << text;
  EXPECT_NE(text.find(kPolicy), std::string::npos) << text;
  // The runner's script is in the page; its stamp is in the bytes instead.
  EXPECT_NE(text.find("<script>\nconsole.log('the runner');\n</script>"), std::string::npos) << text;
  EXPECT_EQ(text.find("//CORVANE-RUNNER"), std::string::npos);
  EXPECT_EQ(text.find(kMarker), std::string::npos);
  EXPECT_EQ(pack::ProgramBytesOfPage(text),
            kStamp + kMarker + "caption(\"Caf\xe9\")\r\nline(\"0\", \"0\", \"1\", \"1\")\r\n");
}

// Bytes that no page holds as they are (Chromium reads CR LF as LF, NUL as
// U+FFFD and 0x80 as the euro sign) come back whole from the base64.
TEST_F(WebPacker, KeepsEveryByteOfTheScript) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  ASSERT_EQ(Pack(every, {"--raw"}).status, 0);
  EXPECT_EQ(pack::ProgramBytesOfPage(ReadWholeFile(page())), kStamp + kMarker + every);
}

TEST_F(WebPacker, ListAndAddWorkAsForTheOtherSystems) {
  folder_.Write("sky.png", "not really a picture");
  const Outcome packed = Pack("picture(\"sky.png\")\n", {"--add", "sky.png"});
  ASSERT_EQ(packed.status, 0) << packed.err;
  const std::string bytes = *pack::ProgramBytesOfPage(ReadWholeFile(page()));
  EXPECT_EQ(bytes.substr(kStamp.size() + kMarker.size(), 20), "picture(\"sky.png\")\r\n");
  // The script window and the mark after it, then the file and its table and footer.
  const std::size_t afterWindow = kStamp.size() + kMarker.size() + 1000;
  EXPECT_EQ(bytes.substr(afterWindow, layout::kFilesMark.size()), layout::kFilesMark);
  EXPECT_EQ(bytes.substr(afterWindow + layout::kFilesMark.size(), 20), "not really a picture");
  const Outcome listed = RunProcess(folder_, CORVANE_PACK, {"--list", page().string()});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "runner web " CORVANE_VERSION "\npicture(\"sky.png\")\n20 sky.png\n");
}

TEST_F(WebPacker, APageIsNoRunner) {
  ASSERT_EQ(Pack("a\n").status, 0);
  const Outcome outcome =
      RunProcess(folder_, CORVANE_PACK, {folder_.Write("other.cvn", "b\n").string(), "--runner", page().string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "corvane-pack: runner " + page().string() + " is not a Corvane runner\n");
}

}  // namespace
}  // namespace corvane::testing
