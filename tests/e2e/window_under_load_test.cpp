// The window under load, as a careful tester probes it: a huge text in the
// output box, a huge picture as the icon, and the largest window a test
// makes here, each watched from outside for whether the window still answers
// and how much memory the program took at its peak.
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"

namespace corvane::e2e {
namespace {

// 16 MiB doubled up from one piece: one line of "w", or lines of 62
// characters and CR LF.
const char* const kOneLine = "s = \"w\"\nd = \"24\"\n";
const char* const kManyLines =
    "s == chr(\"10\")\nd == chr(\"13\")\ns = d & s\n"
    "s = \"12345678901234567890123456789012345678901234567890123456789012\" & s\nd = \"18\"\n";

std::string WritingScript(const std::string& piece) {
  return "dim s, d, i\ncreate textbox(\"0\", \"0\")\nshow()\n" + piece +
         "i = \"0\"\nwhile i < d\ns = s & s\ni = i + \"1\"\nend\nseltext(s)\ncaption(\"Written\")\n" + kEndlessLoop;
}

TEST_F(OnXvfb, SixteenMegabytesInTheOutputBoxInOneLineOrInManyLeaveTheWindowAnswering) {
  for (const char* piece : {kOneLine, kManyLines}) {
    SCOPED_TRACE(piece);
    Start(Pack(WritingScript(piece)));
    const WindowId window = user().WaitForWindow("Written");
    user().Ping(window);
    // The box is laid out again at the new width.
    user().Resize(window, 400, 300);
    user().Ping(window);
    EXPECT_TRUE(IsRunning()) << "the script still loops";
    EXPECT_EQ(CloseAndWait(window), 0);
  }
}

constexpr int kHugeIconSide = 5600;
// The picture as it is decoded, 32 bits a pixel, and room for the rest.
constexpr long kHugeIconPictureKiB = 1L * kHugeIconSide * kHugeIconSide * 4 / 1024;
constexpr long kProgramKiB = 64 * 1024;

TEST_F(OnXvfb, AnIconOf5600PixelsIsSetScaledDownWithinTheMemoryOfItsPicture) {
  std::ofstream(folder_ / "huge.png", std::ios::binary) << SolidPng(kHugeIconSide, kHugeIconSide, 0xC00000);
  Start(Pack("dim n\nn = \"0\"\nwhile n < \"3\"\nicon(\"huge.png\")\nn = n + \"1\"\nend\ncaption(\"Huge icon\")\n"));
  const WindowId window = user().WaitForWindow("Huge icon");
  const std::vector<IconImage> icons = user().Icons(window);
  ASSERT_FALSE(icons.empty()) << "X took the icon";
  for (const IconImage& icon : icons) {
    EXPECT_LE(icon.width, 256);
    EXPECT_LE(icon.height, 256);
    EXPECT_EQ(icon.pixels[icon.pixels.size() / 2] & 0xFFFFFF, 0xC00000u);
  }
  const long peak = PeakMemoryKiB();
  EXPECT_LT(peak, kHugeIconPictureKiB + kProgramKiB) << "peak KiB";
  EXPECT_EQ(CloseAndWait(window), 0);
}

constexpr int kLargeSide = 4000;
// One image of the whole window, 32 bits a pixel.
constexpr long kFullWindowImageKiB = 1L * kLargeSide * kLargeSide * 4 / 1024;
// What the run window holds besides that, above a bare widget: the engine,
// the script, the label; far less than a second image.
constexpr long kRunWindowKiB = 16 * 1024;

class LargestWindow : public OnXvfb {
 protected:
  // Makes the window 4000 x 4000 pixels and changes its width and its
  // height once each, as a user who drags its edges, then gives the peak.
  long PeakOverResizes(const std::string& title) {
    const WindowId window = user().WaitForWindow(title);
    for (const auto& [width, height] :
         {std::pair{kLargeSide, kLargeSide}, {kLargeSide - 10, kLargeSide}, {kLargeSide - 10, kLargeSide - 10}}) {
      user().Resize(window, width, height);
      user().Ping(window);
      // The repaints of the new size, which the ping does not wait for.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      user().Ping(window);
    }
    const long peak = PeakMemoryKiB();
    EXPECT_EQ(CloseAndWait(window), 0);
    return peak;
  }
};

TEST_F(LargestWindow, HoldsAtMostOneFullWindowImageMoreThanABareWidget) {
  Start(CORVANE_BARE_WIDGET);
  const long bare = PeakOverResizes("Bare widget");
  // The diagonal, drawn again and again, reaches every row at every size.
  Start(Pack("caption(\"Large\")\nshow()\nwhile \"1\" = \"1\"\nline(\"0\", \"0\", \"60000\", \"60000\")\nend\n"));
  const long corvane = PeakOverResizes("Large");
  EXPECT_LT(corvane, bare + kFullWindowImageKiB + kRunWindowKiB) << "peak KiB; bare widget " << bare;
}

}  // namespace
}  // namespace corvane::e2e
