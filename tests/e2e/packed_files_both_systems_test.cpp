// A program that carries its picture and its icon inside, started from a
// folder where no such files exist, shows both, also when its own file is
// replaced or deleted while it runs; cut off after its script, it finds
// neither, and cut short inside them it says so. The same for the Linux
// program and for the Windows program under Wine.
#include <fstream>
#include <functional>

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

class PackedFilesOn : public OnXvfb, public ::testing::WithParamInterface<System> {
 protected:
  // Packs the script with the picture and the icon for the system, and
  // leaves neither file where the program starts.
  fs::path PackSkyAndLogo() {
    RunFor(GetParam());
    std::ofstream(folder_ / "sky.png", std::ios::binary) << SolidPng(kSkyWidth, kSkyHeight, kSkyColour);
    fs::create_directory(folder_ / "art");
    std::ofstream(folder_ / "art/logo.ico", std::ios::binary) << SolidIco(kIconSize, kLogoColour);
    const auto program = PackWith(kScript, {"--add", "sky.png", "--add", "art/logo.ico"});
    fs::create_directory(elsewhere());
    return program;
  }

  fs::path elsewhere() const { return folder_ / "elsewhere"; }

  // Starts a program that waits in a box before it shows its packed
  // picture, changes its file meanwhile, and sees the picture.
  void ShowsThePictureAfter(const std::function<void(const fs::path&)>& change) {
    RunFor(GetParam());
    std::ofstream(folder_ / "sky.png", std::ios::binary) << SolidPng(kSkyWidth, kSkyHeight, kSkyColour);
    const auto program = PackWith("msgbox(\"Change me\", \"0\", \"Waiting\")\npicture(\"sky.png\")\n"
                                  "caption(\"packed\")\n",
                                  {"--add", "sky.png"});
    fs::create_directory(elsewhere());
    StartIn(program, elsewhere());
    const WindowId box = user().WaitForWindow("Waiting");
    change(program);
    user().PressKeys(box, {"Return"});

    const WindowId window = user().WaitForWindow("packed");
    const Screenshot shot = CaptureClientWhen(window, [](const Screenshot& s) { return s.At(2, 2) == kSkyColour; });
    EXPECT_EQ(shot.At(2, 2), kSkyColour);
    EXPECT_EQ(CloseAndWait(window), 0);
    EXPECT_EQ(ErrorOutput(), "");
  }
};

TEST_P(PackedFilesOn, PictureAndIconComeFromInsideTheProgram) {
  StartIn(PackSkyAndLogo(), elsewhere());
  const WindowId window = user().WaitForWindow("packed");

  const Screenshot shot = CaptureClientWhen(window, [](const Screenshot& s) { return s.At(2, 2) == kSkyColour; });
  EXPECT_EQ(shot.At(2, 2), kSkyColour);
  EXPECT_EQ(shot.At(kSkyWidth - 2, kSkyHeight - 2), kSkyColour);
  EXPECT_NE(shot.At(kSkyWidth + 10, kSkyHeight + 10), kSkyColour) << "the picture is shown at its own size";
  const std::vector<IconImage> icons = user().Icons(window);
  ASSERT_FALSE(icons.empty());
  EXPECT_EQ(icons[0].width, kIconSize);
  EXPECT_EQ(icons[0].height, kIconSize);
  EXPECT_EQ(icons[0].pixels.at(0) & 0xFFFFFF, kLogoColour);
  EXPECT_EQ(CloseAndWait(window), 0);
}

TEST_P(PackedFilesOn, ItsOwnFileReplacedWhileItRuns) {
  ShowsThePictureAfter([this](const fs::path& program) {
    const fs::path other = folder_ / "other";
    std::ofstream(other, std::ios::binary) << std::string(fs::file_size(program), 'x');
    fs::rename(other, program);
  });
}

TEST_P(PackedFilesOn, ItsOwnFileDeletedWhileItRuns) {
  ShowsThePictureAfter([](const fs::path& program) { fs::remove(program); });
}

TEST_P(PackedFilesOn, CutOffTheyAreNotFound) {
  const auto program = PackSkyAndLogo();
  // The packed files follow the marker and the script window.
  fs::resize_file(program, ReadFile(program).find("|*CVR*|") + 7 + 1000);
  StartIn(program, elsewhere());

  user().PressKeys(user().WaitForWindow("Run-time error"), {"Return"});
  EXPECT_EQ(WaitForExit(), 1);
  EXPECT_TRUE(HasLine(ErrorOutput(), "script1: run-time error 6: File not found: \"sky.png\" (line 1)"))
      << ErrorOutput();
}

TEST_P(PackedFilesOn, CutShortItSaysSoAndRunsWithoutThem) {
  const auto program = PackSkyAndLogo();
  // A broken download: the end of the packed data is missing.
  fs::resize_file(program, fs::file_size(program) - 100);
  StartIn(program, elsewhere());

  user().PressKeys(user().WaitForWindow("Run-time error"), {"Return"});
  EXPECT_EQ(WaitForExit(), 1);
  const std::string output = ErrorOutput();
  EXPECT_TRUE(HasLine(output, "script1: the files packed into this program are damaged or cut short; it runs "
                               "without them"))
      << output;
  EXPECT_TRUE(HasLine(output, "script1: run-time error 6: File not found: \"sky.png\" (line 1)")) << output;
}

#ifdef CORVANE_TEST_WINDOWS
const System kSystems[] = {System::Linux, System::Windows};
#else
const System kSystems[] = {System::Linux};
#endif

INSTANTIATE_TEST_SUITE_P(Systems, PackedFilesOn, ::testing::ValuesIn(kSystems), [](const auto& info) {
  return std::string(info.param == System::Linux ? "Linux" : "Windows");
});

}  // namespace
}  // namespace corvane::e2e
