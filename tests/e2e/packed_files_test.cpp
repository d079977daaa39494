// Programs that carry their pictures and icons inside: started from a folder
// where no such files exist, they show them; cut short, damaged or made
// before files could be packed, they still run their script; and however
// long the file, the window opens with the memory of a small program.
#include <unistd.h>

#include <fstream>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSkyColour = 0x3060C0;
constexpr int kSkyWidth = 60;
constexpr int kSkyHeight = 40;
constexpr int kIconSize = 48;  // the runner's own icon has 16 and 32
constexpr uint32_t kLogoColour = 0x20A040;

const char* const kScript = "picture(\"sky.png\")\nicon(\"art\\logo.ico\")\ncaption(\"packed\")\n";

class PackedFiles : public OnXvfb {
 protected:
  // Packs the script with the picture and the icon, and leaves neither file
  // where the program starts.
  fs::path PackSkyAndLogo(const std::string& script = kScript) {
    std::ofstream(folder_ / "sky.png", std::ios::binary) << SolidPng(kSkyWidth, kSkyHeight, kSkyColour);
    fs::create_directory(folder_ / "art");
    std::ofstream(folder_ / "art/logo.ico", std::ios::binary) << SolidIco(kIconSize, kLogoColour);
    const auto program = PackWith(script, {"--add", "sky.png", "--add", "art/logo.ico"});
    fs::create_directory(elsewhere());
    return program;
  }

  fs::path elsewhere() const { return folder_ / "elsewhere"; }

  // Where the packed files begin: after the marker and the script window.
  static std::uintmax_t ScriptWindowEnd(const fs::path& program) {
    return ReadFile(program).find("|*CVR*|") + 7 + 1000;
  }

  // Ends the program through its run-time error box and gives its status.
  int AcknowledgeRunTimeError() {
    user().PressKeys(user().WaitForWindow("Run-time error"), {"Return"});
    return WaitForExit();
  }
};

TEST_F(PackedFiles, PictureAndIconComeFromInsideTheProgram) {
  StartIn(PackSkyAndLogo(), elsewhere());
  const WindowId window = user().WaitForWindow("packed");

  const Screenshot shot = user().CaptureWhen(window, [](const Screenshot& s) { return s.At(2, 2) == kSkyColour; });
  EXPECT_EQ(shot.At(2, 2), kSkyColour);
  EXPECT_EQ(shot.At(kSkyWidth - 2, kSkyHeight - 2), kSkyColour);
  EXPECT_NE(shot.At(kSkyWidth + 10, kSkyHeight + 10), kSkyColour) << "the picture is shown at its own size";
  const std::vector<IconImage> icons = user().Icons(window);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].width, kIconSize);
  EXPECT_EQ(icons[0].height, kIconSize);
  EXPECT_EQ(icons[0].pixels.at(0) & 0xFFFFFF, kLogoColour);
  EXPECT_EQ(CloseAndWait(window), 0);
  EXPECT_EQ(ErrorOutput(), "");
}

TEST_F(PackedFiles, CutOffTheyAreNotFound) {
  const auto program = PackSkyAndLogo();
  fs::resize_file(program, ScriptWindowEnd(program));
  StartIn(program, elsewhere());

  EXPECT_EQ(AcknowledgeRunTimeError(), 1);
  EXPECT_TRUE(HasLine(ErrorOutput(), "script1: run-time error 6: File not found: \"sky.png\" (line 1)"))
      << ErrorOutput();
}

TEST_F(PackedFiles, DamagedFooterRunsTheScriptWithoutThemAndSaysSoOnce) {
  const auto program = PackSkyAndLogo("caption(\"still runs\")\npicture(\"sky.png\")\n");
  std::string bytes = ReadFile(program);
  bytes[bytes.size() - 1] ^= 0x55;  // the footer's checksum
  std::ofstream(program, std::ios::binary | std::ios::trunc) << bytes;
  StartIn(program, elsewhere());

  EXPECT_EQ(AcknowledgeRunTimeError(), 1);
  const std::string output = ErrorOutput();
  EXPECT_TRUE(HasLine(output, "script1: the files packed into this program are damaged; it runs without them"))
      << output;
  EXPECT_TRUE(HasLine(output, "script1: run-time error 6: File not found: \"sky.png\" (line 2)")) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
}

TEST_F(PackedFiles, ProgramMadeBeforeFilesCouldBePackedRunsUnchanged) {
  // As the packer made programs before: the runner, the marker and the whole
  // script, longer than the window and with no footer.
  const std::string script = "caption(\"old\")\r\n'" + std::string(1200, 'x') + "\r\ncaption(\"cut\")\r\n";
  const auto program = folder_ / "old";
  std::ofstream(program, std::ios::binary) << ReadFile(CORVANE_RUNNER) << "|*CVR*|" << script;
  fs::permissions(program, fs::perms::owner_all);
  Start(program);

  EXPECT_EQ(CloseAndWait(user().WaitForWindow("old")), 0);
  EXPECT_EQ(ErrorOutput(), "");
}

TEST_F(PackedFiles, TwoGigabyteTailTakesNoMoreMemoryThanASmallProgram) {
  const auto small = Pack("caption(\"small\")\n");
  const auto large = folder_ / "large";
  fs::copy_file(small, large);
  // Sparse: the file system holds no bytes for the tail.
  fs::resize_file(large, fs::file_size(small) + (2ull << 30));

  long peak[2] = {0, 0};
  const fs::path programs[2] = {small, large};
  for (int i = 0; i < 2; ++i) {
    Start(programs[i]);
    const WindowId window = user().WaitForWindow("small");
    peak[i] = PeakMemoryKiB();
    EXPECT_EQ(CloseAndWait(window), 0);
  }
  EXPECT_LT(peak[1], peak[0] + 8 * 1024) << "peak KiB: small " << peak[0] << ", large " << peak[1];
}

}  // namespace
}  // namespace corvane::e2e
