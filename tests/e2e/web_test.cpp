// What only a page does, or does otherwise than a desktop program: there is
// no other program to start and no folder to read pictures from, a script's
// text stays text, nothing is asked of the network, and the page behaves
// the same from a web server as from a file.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/e2e/end_to_end.h"
#include "tests/e2e/image_files.h"
#include "tests/e2e/web_page.h"

namespace corvane::e2e {
namespace {

class InThePage : public PackedProgram {
 protected:
  void SetUp() override {
    if (!CanRunWebPrograms()) GTEST_SKIP() << "the web runner, Chromium or the page's driver is not there";
    PackedProgram::SetUp();
    RunFor(System::Web);
  }

  std::unique_ptr<WebPage> Open(const std::filesystem::path& page) {
    return std::make_unique<WebPage>("file://" + page.string(), folder_, folder_ / "stderr.txt");
  }
  std::unique_ptr<WebPage> Open(const std::string& address) {
    return std::make_unique<WebPage>(address, folder_, folder_ / "stderr.txt");
  }
};

struct RunTimeError {
  const char* name;
  std::string script;
  std::vector<std::pair<std::string, std::string>> filesBeside;
  std::string errorLine;
};

void PrintTo(const RunTimeError& c, std::ostream* out) { *out << c.name; }

const RunTimeError kRunTimeErrors[] = {
    // A browser starts no program: every program is one that is not there.
    {"ShellStartsNoProgram", "shell(\"notepad.exe readme.txt\")\n", {},
     "script1: run-time error 6: File not found: \"notepad.exe\" (line 1)"},
    // A picture beside the page is no file that the page can read.
    {"PictureBesideThePage", "picture(\"sky.png\")\n", {{"sky.png", SolidPng(100, 60, 0x202080)}},
     "script1: run-time error 6: File not found: \"sky.png\" (line 1)"},
    {"IconBesideThePage", "icon(\"logo.ico\")\n", {{"logo.ico", SolidIco(32, 0xc00000)}},
     "script1: run-time error 6: File not found: \"logo.ico\" (line 1)"},
};

class WebRunTimeErrors : public InThePage, public ::testing::WithParamInterface<RunTimeError> {};

TEST_P(WebRunTimeErrors, AreReportedInTheBoxAndOnTheConsole) {
  const RunTimeError& c = GetParam();
  for (const auto& [name, bytes] : c.filesBeside) std::ofstream(folder_ / name, std::ios::binary) << bytes;
  const auto page = Open(Pack(c.script));
  page->WaitForBox("Run-time error");
  page->PressKeys({"Return"});
  EXPECT_EQ(page->WaitForExit(), 1);
  EXPECT_EQ(ErrorOutput(), c.errorLine + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, WebRunTimeErrors, ::testing::ValuesIn(kRunTimeErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Packed pictures are told by their bytes, as on the desktop: what the
// desktop runners do not read, or cannot read whole, is "invalid picture",
// whatever the browser itself would show.
struct PackedPicture {
  const char* name;
  std::string bytes;
  std::string errorLine;  // none when the picture shows
};

void PrintTo(const PackedPicture& c, std::ostream* out) { *out << c.name; }

const PackedPicture kPackedPictures[] = {
    {"Png", SolidPng(100, 60, 0x202080), ""},
    {"PngWithADamagedNote", WithDamagedNote(SolidPng(100, 60, 0x202080)), ""},
    {"PngCutShort", SolidPng(100, 60, 0x202080).substr(0, 60),
     "script1: run-time error 7: Invalid picture: \"sky.img\" (line 1)"},
    {"NoPicture", "not a picture", "script1: run-time error 7: Invalid picture: \"sky.img\" (line 1)"},
    {"Ppm", "P6\n2 2\n255\n" + std::string(12, '\x40'),
     "script1: run-time error 7: Invalid picture: \"sky.img\" (line 1)"},
    // A format that Chromium shows and the desktop runners do not read.
    {"Svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60\"><rect width=\"100\" "
            "height=\"60\" fill=\"#202080\"/></svg>",
     "script1: run-time error 7: Invalid picture: \"sky.img\" (line 1)"},
};

class WebPackedPictures : public InThePage, public ::testing::WithParamInterface<PackedPicture> {};

TEST_P(WebPackedPictures, AreToldByTheirBytes) {
  const PackedPicture& c = GetParam();
  std::ofstream(folder_ / "sky.img", std::ios::binary) << c.bytes;
  const auto page = Open(PackWith("picture(\"sky.img\")\ncaption(\"Shown\")\n", {"--add", "sky.img"}));
  if (c.errorLine.empty()) {
    page->WaitForCaption("Shown");
    Screenshot shot = page->CaptureClient();
    EXPECT_LT(shot.Brightness(20, 20), 128);
    EXPECT_EQ(page->Close(), 0);
    EXPECT_EQ(ErrorOutput(), "");
    return;
  }
  page->WaitForBox("Run-time error");
  page->PressKeys({"Return"});
  EXPECT_EQ(page->WaitForExit(), 1);
  EXPECT_EQ(ErrorOutput(), c.errorLine + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, WebPackedPictures, ::testing::ValuesIn(kPackedPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InThePage, PackedPicturesAndIconsShowWithoutAnyRequest) {
  std::ofstream(folder_ / "sky.png", std::ios::binary) << SolidPng(100, 60, 0x202080);
  std::ofstream(folder_ / "logo.ico", std::ios::binary) << SolidIco(32, 0xc00000);
  const auto page = Open(PackWith("picture(\"sky.png\")\nicon(\"logo.ico\")\ncaption(\"Packed\")\n",
                                  {"--add", "sky.png", "--add", "logo.ico"}));
  page->WaitForCaption("Packed");
  const Screenshot shot = page->CaptureClient();
  EXPECT_LT(shot.Brightness(20, 20), 128);
  EXPECT_GT(shot.Brightness(150, 100), 200);
  // The icon is the page's own and the title bar's, made in the page.
  EXPECT_EQ(page->Evaluate("document.querySelector('link[rel=icon]').href.startsWith('data:image/png;base64,')"),
            "true");
  EXPECT_EQ(page->Requests(), "[]");
  EXPECT_EQ(page->Close(), 0);
  EXPECT_EQ(ErrorOutput(), "");
}

// The runner's own icon is the title bar's and the page's until a script
// gives the window none.
TEST_F(InThePage, TheRunnersIconIsTheFaviconUntilTheScriptRemovesIt) {
  const std::string shownIcon =
      "(() => { const link = document.querySelector('link[rel=icon]'); const shown = document.querySelector('.cvn-title img');"
      " return [link ? link.href.slice(0, 22) : 'none', shown.hidden ? 'hidden' : shown.naturalWidth]; })()";
  auto own = Open(Pack("caption(\"Own\")\n"));
  own->WaitForCaption("Own");
  EXPECT_EQ(own->Evaluate(shownIcon), "[\"data:image/png;base64,\",32]");
  EXPECT_EQ(own->Close(), 0);
  own.reset();  // one browser at a time on the test's profile
  const auto none = Open(Pack("icon(\"\")\ncaption(\"None\")\n"));
  none->WaitForCaption("None");
  EXPECT_EQ(none->Evaluate(shownIcon), "[\"none\",\"hidden\"]");
  EXPECT_EQ(none->Close(), 0);
}

TEST_F(InThePage, MarkupInAScriptsTextStaysText) {
  const auto page = Open(Pack(
      "caption(\"<b>bold</b> <i>x</i>\")\n"
      "create textbox(\"0\", \"0\")\n"
      "seltext(\"<img src=x onerror=alert`1`>\")\n"
      "msgbox(\"<script>alert`2`</script>\", \"0\", \"<u>Note</u>\")\n"));
  page->WaitForBox("<u>Note</u>");
  EXPECT_EQ(page->Text("dialog[open] p"), "<script>alert`2`</script>");
  page->PressKeys({"Return"});
  page->WaitForCaption("<b>bold</b> <i>x</i>");
  EXPECT_EQ(page->Title(), "<b>bold</b> <i>x</i>");
  EXPECT_EQ(page->Text("textarea"), "<img src=x onerror=alert`1`>");
  EXPECT_EQ(page->Evaluate("document.querySelectorAll('b, i, u, img[src=x]').length"), "0");
  EXPECT_EQ(page->Close(), 0);
}

TEST_F(InThePage, AnEndlessLoopEndsWithTheCloseButton) {
  const auto page = Open(Pack(std::string("caption(\"Looping\")\nshow()\n") + kEndlessLoop));
  page->WaitForCaption("Looping");
  EXPECT_EQ(page->Close(), 0);
  EXPECT_EQ(page->Text(".cvn-ended"), "The program script1 has ended (exit status 0).");
}

// A screen reader reads each box by its title, its text and its buttons,
// the input box's field by its prompt, and the window by its caption.
TEST_F(InThePage, BoxesAndTheWindowAreReadAsAScreenReaderReadsThem) {
  const auto page = Open(Pack("caption(\"Shop\")\nshow()\ncreate textbox(\"0\", \"0\")\n"
                              "msgbox(\"Buy it?\", \"36\", \"Question\")\n"
                              "inputbox(\"How many?\", \"Amount\", \"2\")\n"));
  page->WaitForBox("Question");
  EXPECT_EQ(page->Accessible("dialog[open]"),
            "[\"modal dialog Question\",\"heading Question\",\"StaticText Buy it?\",\"button Yes\",\"button No\"]");
  page->PressKeys({"Return"});
  page->WaitForBox("Amount");
  EXPECT_EQ(page->Accessible("dialog[open] input"), "[\"textbox How many?\"]");
  page->PressKeys({"Return"});
  page->WaitForCaption("Shop");
  EXPECT_EQ(page->Accessible("section"), "[\"region Shop\",\"StaticText Shop\",\"button Close\",\"textbox Output\"]");
  EXPECT_EQ(page->Close(), 0);
}

// While a box is up, the run window takes no input but its close button's:
// a click and letters in the output box change nothing, and the box keeps
// the focus, so Tab and Return answer it.
TEST_F(InThePage, WhileABoxIsUpTheWindowTakesNoInputButItsClose) {
  const auto page = Open(Pack("create textbox(\"0\", \"0\")\nshow()\ndim r\n"
                              "r == msgbox(\"Go on?\", \"4\", \"Ask\")\ncaption(r)\n"));
  page->WaitForBox("Ask");
  page->ClickOn("textarea");
  page->Type("zz");
  page->PressKeys({"Tab", "Return"});
  page->WaitForCaption("7");
  EXPECT_EQ(page->Text("textarea"), "");
  EXPECT_EQ(page->Close(), 0);
}

// The viewport stands for the screen: a window larger than it is scaled
// down to fit, and so is a box, whose buttons answer a finger.
TEST_F(InThePage, OnASmallScreenTheWindowAndItsBoxesFitAndAnswerTouch) {
  const auto page = std::make_unique<WebPage>(
      "file://" + Pack("dim r\nshow()\nr == msgbox(\"A question that takes more room than the screen has across "
                       "so that its box has to fit\", \"4\", \"Ask\")\ncaption(r)\n")
                      .string(),
      folder_, folder_ / "stderr.txt", "200x150");
  page->WaitForBox("Ask");
  EXPECT_EQ(page->Evaluate("(() => { const r = document.querySelector('dialog[open]').getBoundingClientRect();"
                           " return r.left >= 0 && r.top >= 0 && r.right <= 200 && r.bottom <= 150; })()"),
            "true");
  page->Tap("No");
  page->WaitForCaption("7");
  // The window, 247 x 197 pixels with its frame, scaled to the height.
  EXPECT_EQ(page->Rect("section"), "[0,0,188,150]");
  EXPECT_EQ(page->Close(), 0);
}

// A port that was free a moment ago, on the loopback address.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

TEST_F(InThePage, FromAWebServerAsFromAFile) {
  const auto program = Pack("dim s\ns == inputbox(\"Name?\", \"Ask\", \"friend\")\ncaption(\"Hi \" & s)\ncaption()\n");
  const int port = FreePort();
  ChildProcess server({FindOnPath("python3").value_or("/usr/bin/python3").string(), "-m", "http.server",
                       "--bind", "127.0.0.1", std::to_string(port)},
                      CleanEnvironment({}), folder_ / "server.log", -1, folder_);
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/" + program.filename().string();
  std::unique_ptr<WebPage> page;
  // The server takes a moment to listen.
  for (int attempt = 0; !page; ++attempt) {
    try {
      page = Open(address);
    } catch (const std::runtime_error&) {
      if (attempt == 50) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  page->WaitForBox("Ask");
  page->PressKeys({"Return"});
  page->WaitForBox("Run-time error");
  page->PressKeys({"Return"});
  EXPECT_EQ(page->WaitForExit(), 1);
  EXPECT_EQ(page->Requests(), "[]");
  EXPECT_EQ(ErrorOutput(), "script1: run-time error 5: Index out of range (line 4)\n");
  server.Stop();
}

}  // namespace
}  // namespace corvane::e2e
