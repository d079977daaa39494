// Programs with files packed inside (the pictures shown: see
// packed_files_both_systems_test.cpp): damaged or made before files could
// be packed, they still run their script; and however long the file, the
// window opens with the memory of a small program.
#include <algorithm>

#include <fstream>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

class ProgramWithPackedFiles : public OnXvfb {
 protected:
  // Packs the script with a picture, and leaves no picture where the
  // program starts.
  fs::path PackWithSky(const std::string& script) {
    std::ofstream(folder_ / "sky.png", std::ios::binary) << SolidPng(8, 8, 0x3060C0);
    const auto program = PackWith(script, {"--add", "sky.png"});
    fs::create_directory(elsewhere());
    return program;
  }

  fs::path elsewhere() const { return folder_ / "elsewhere"; }
};

TEST_F(ProgramWithPackedFiles, DamagedFooterRunsTheScriptWithoutThemAndSaysSoOnce) {
  const auto program = PackWithSky("caption(\"still runs\")\npicture(\"sky.png\")\n");
  std::string bytes = ReadFile(program);
  bytes[bytes.size() - 1] ^= 0x55;  // the footer's checksum
  std::ofstream(program, std::ios::binary | std::ios::trunc) << bytes;
  StartIn(program, elsewhere());

  user().PressKeys(user().WaitForWindow("Run-time error"), {"Return"});
  EXPECT_EQ(WaitForExit(), 1);
  const std::string output = ErrorOutput();
  EXPECT_TRUE(HasLine(output, "script1: the files packed into this program are damaged or cut short; it runs "
                               "without them"))
      << output;
  EXPECT_TRUE(HasLine(output, "script1: run-time error 6: File not found: \"sky.png\" (line 2)")) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
}

TEST_F(ProgramWithPackedFiles, ProgramMadeBeforeFilesCouldBePackedRunsUnchanged) {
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

TEST_F(ProgramWithPackedFiles, TwoGigabyteTailTakesNoMoreMemoryThanASmallProgram) {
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
