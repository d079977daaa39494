/*
 * Packs scripts with corvane-pack in a private temporary folder, starts the programs as child
 * processes and observes them from outside by exit status, standard error, memory and screenshots.
 * The fixtures stack: PackedProgram owns the folder, the process and the Wine clone, OnXvfb adds
 * an X server and a simulated user, and UnderWindowManager adds openbox and a one-coloured
 * terminal. The chosen system decides the packer's target as well as the start command, so it has
 * to be set before packing. Tear-down runs from the programs inwards to the server and the folder
 * they use.
 */
#include "tests/e2e/end_to_end.h"

#include <stdlib.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace corvane::e2e {
namespace {

const char* const kOtherTitle = "Other program";
// The terminal's size goes in steps of one character cell, so it is asked
// for a little more than it must cover.
constexpr int kCellSlack = 24;

std::string ColourName(uint32_t colour) {
  // Room for "#", six digits and the closing zero: 0x00c000 gives "#00c000". A value above
  // 0xFFFFFF would be cut short.
  char name[8];
  std::snprintf(name, sizeof name, "#%06x", colour);
  return name;
}

bool Overlap(const Area& a, const Area& b) {
  // Areas that merely touch do not overlap: one from x 0 with width 900 and one at x 900 fail the
  // test 900 < 900.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The clone has its own copy of the user's registry file, where the booted
// prefix's setting for the X11 driver stands as one line.
void ManageWineWindows(const std::filesystem::path& userRegistry) {
  const std::string unmanaged = "\"Managed\"=\"N\"";
  std::string text = ReadFile(userRegistry);
  const auto at = text.find(unmanaged);
  // Going on without the line would run the test with unmanaged windows, so its absence is an
  // error.
  if (at == std::string::npos) throw std::runtime_error("the Wine prefix says nothing of managed windows");
  text.replace(at, unmanaged.size(), "\"Managed\"=\"Y\"");
  std::ofstream(userRegistry, std::ios::binary | std::ios::trunc) << text;
}

// The corners and the middle of the shot.
bool ShowsAllOver(const Screenshot& shot, uint32_t colour) {
  // For a shot of 100 by 80 the far corner is (99, 79) and the middle (49, 39). A blemish between
  // the five points goes unnoticed.
  const int right = shot.width - 1, bottom = shot.height - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom / 2}}) {
    if (shot.At(x, y) != colour) return false;
  }
  return true;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool HasLine(const std::string& output, const std::string& line) {
  // The line breaks on both sides keep "10" from matching inside "110". A last line without its
  // line break does not count.
  return output.starts_with(line + "\n") || output.find("\n" + line + "\n") != std::string::npos;
}

void PrintTo(System system, std::ostream* out) {
  *out << (system == System::Linux ? "Linux" : system == System::Windows ? "Windows" : "Web");
}

void PackedProgram::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the pattern is the folder's real path only after the
  // call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
}

void PackedProgram::TearDown() {
  // The program and the wineserver end before the folder goes, because the prefix and the logs lie
  // in it.
  program_.reset();
  EndWine();
  // The path is still empty when a derived fixture skipped before this SetUp ran.
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::filesystem::path PackedProgram::Pack(const std::string& script) { return PackFile(WriteScript(script)); }

std::filesystem::path PackedProgram::PackFile(const std::filesystem::path& scriptFile) {
  return RunPacker({}, scriptFile);
}

std::filesystem::path PackedProgram::PackRaw(const std::string& bytes) {
  return RunPacker({"--raw"}, WriteScript(bytes));
}

std::filesystem::path PackedProgram::PackWith(const std::string& script, const std::vector<std::string>& options) {
  return RunPacker(options, WriteScript(script));
}

std::filesystem::path PackedProgram::WriteScript(const std::string& script) {
  // The counter gives each script, and so each program named after it, a file of its own within
  // the test.
  const auto scriptFile = folder_ / ("script" + std::to_string(++packed_) + ".cvn");
  std::ofstream(scriptFile, std::ios::binary) << script;
  return scriptFile;
}

std::filesystem::path PackedProgram::RunPacker(std::vector<std::string> arguments,
                                               const std::filesystem::path& scriptFile) {
  auto program = folder_ / scriptFile.stem();
  if (system_ == System::Windows) {
    program += ".exe";
    arguments.insert(arguments.begin(), {"--target", "windows"});
  } else if (system_ == System::Web) {
    program += ".html";
    arguments.insert(arguments.begin(), {"--target", "web"});
  }
  const auto messages = folder_ / "pack.log";
  // Goes in front of the target, which went in front of the caller's options. PackRaw for Windows
  // ends up as: packer, script1.cvn, -o, script1.exe, --target, windows, --raw.
  arguments.insert(arguments.begin(), {CORVANE_PACK, scriptFile.string(), "-o", program.string()});
  ChildProcess packer(arguments, CleanEnvironment({}), messages, -1, folder_);
  const auto status = packer.WaitForExit(kPatience);
  // A packer that runs out of time leaves the status empty, which also differs from 0 and throws.
  if (status != 0) throw std::runtime_error("corvane-pack failed: " + ReadFile(messages));
  return program;
}

PackedProgram::TraceOutcome PackedProgram::TraceScript(const std::string& script) {
  const auto errors = folder_ / "trace.log";
  // The chosen system plays no part here. A non-zero exit is handed back with the messages rather
  // than thrown.
  ChildProcess tracer({CORVANE_PACK, "--trace", WriteScript(script).string()}, CleanEnvironment({}), errors, -1,
                      folder_);
  const auto status = tracer.WaitForExit(kPatience);
  if (!status) throw std::runtime_error("the trace did not end");
  return {*status, ReadFile(errors)};
}

void PackedProgram::Start(const std::filesystem::path& program, const std::string& display,
                          const std::filesystem::path& folder) {
  // The command first: it makes the Wine prefix that the environment names.
  const std::vector<std::string> command = CommandFor(program);
  // A second Start creates the new process before the old ChildProcess is destroyed.
  program_ = std::make_unique<ChildProcess>(command, EnvironmentFor(display), folder_ / "stderr.txt", -1,
                                            folder.empty() ? folder_ : folder);
}

std::vector<std::string> PackedProgram::CommandFor(const std::filesystem::path& program) {
  if (system_ == System::Linux) return {program.string()};
  // Cloned at the first start and shared by later ones, so a wish for managed windows must be made
  // before that start.
  if (winePrefix_.empty()) {
    // Booting a prefix takes seconds; a clone of the booted one takes a tenth.
    const auto clone = folder_ / "wine";
    ChildProcess cloning({CORVANE_SOURCE_DIR "/scripts/wine-prefix.sh", "clone", CORVANE_WINE_PREFIX_POINTER,
                          clone.string()},
                         CleanEnvironment({}), folder_ / "wine-clone.log");
    if (cloning.WaitForExit(kPatience) != 0) {
      throw std::runtime_error("no Wine prefix: " + ReadFile(folder_ / "wine-clone.log"));
    }
    if (wineManaged_) ManageWineWindows(clone / "user.reg");
    // Set only once the clone is complete, since a filled-in path makes EndWine call wineserver on
    // it.
    winePrefix_ = clone;
  }
  return {FindOnPath("wine").value_or("/usr/bin/wine").string(), program.string()};
}

std::vector<std::string> PackedProgram::EnvironmentFor(const std::string& display) {
  std::vector<std::string> extra;
  if (!display.empty()) extra.push_back("DISPLAY=" + display);
  if (!winePrefix_.empty()) {
    // The overrides switch off Wine's .NET and HTML libraries, whose absence would otherwise bring
    // up install prompts, and its debugger.
    extra.insert(extra.end(), {"WINEPREFIX=" + winePrefix_.string(), "WINEDEBUG=-all",
                               "WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe=d"});
  }
  return CleanEnvironment(extra);
}

// The prefix's wineserver outlives the program by a few seconds unless told.
void PackedProgram::EndWine() {
  if (winePrefix_.empty()) return;
  // The environment names the clone, so -k ends that prefix's server and not one of another
  // prefix.
  ChildProcess ending({FindOnPath("wineserver").value_or("/usr/bin/wineserver").string(), "-k"}, EnvironmentFor(""),
                      folder_ / "wineserver.log");
  ending.WaitForExit(kPatience);
  winePrefix_.clear();
}

int PackedProgram::WaitForExit() {
  const auto status = program_->WaitForExit(kPatience);
  if (!status) throw std::runtime_error("the program did not end");
  return *status;
}

// A wait of zero only polls: no status yet means still running.
bool PackedProgram::IsRunning() { return !program_->WaitForExit(std::chrono::milliseconds(0)); }

void PackedProgram::Stop() { program_->Stop(); }

// A Windows program ends its lines with CR LF. Wine's own helpers (the
// services, the driver host) write to the program's standard error too, and
// under load one of them now and then reports a crash of its own there; such
// a line is dropped. A crash of the program itself shows in its exit status,
// which the tests check.
std::string PackedProgram::ErrorOutput() const {
  std::string output = ReadFile(folder_ / "stderr.txt");
  if (system_ != System::Windows) return output;
  std::erase(output, '\r');
  std::string kept;
  for (std::size_t start = 0; start < output.size();) {
    // For "ab\ncd" the first end is 3. The second search finds nothing, is held to 4, and gives 5,
    // the size.
    const std::size_t end = std::min(output.find('\n', start), output.size() - 1) + 1;
    const std::string_view line = std::string_view(output).substr(start, end - start);
    if (!(line.starts_with("wine: Unhandled ") && line.find(", starting debugger...") != line.npos)) kept += line;
    start = end;
  }
  return kept;
}

long PackedProgram::PeakMemoryKiB() const {
  // Works only while the program runs: once it has ended, its status has no VmHWM line, and this
  // throws.
  std::ifstream status("/proc/" + std::to_string(program_->pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  throw std::runtime_error("the program's peak memory is not known");
}

void OnXvfb::SetUp() {
  const auto xvfb = XServer::FindXvfb();
  // Returns before the base SetUp, so a skipped test makes no folder.
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  PackedProgram::SetUp();
  server_ = std::make_unique<XServer>(*xvfb, folder_ / "xvfb.log");
  client_ = std::make_unique<XClient>(server_->Display());
}

void OnXvfb::TearDown() {
  // The program goes first, while its display still exists; then the client leaves before its
  // server ends.
  PackedProgram::TearDown();
  client_.reset();
  server_.reset();
}

int OnXvfb::CloseAndWait(WindowId window) {
  user().RequestClose(window);
  return WaitForExit();
}

namespace {

// The frame that Wine draws itself around an unmanaged window with a title
// bar, in a fresh prefix at 96 dots per inch: borders of 4 pixels and a
// title bar of 19.
constexpr int kWineBorder = 4;
constexpr int kWineTitleBar = 19;

Screenshot WithoutWineFrame(const Screenshot& shot) {
  Screenshot client;
  // A shot of 208 by 227 leaves 200 by 200, and its pixel (4, 23) becomes (0, 0). A shot smaller
  // than the frame gives an empty picture.
  client.width = std::max(0, shot.width - 2 * kWineBorder);
  client.height = std::max(0, shot.height - 2 * kWineBorder - kWineTitleBar);
  for (int y = 0; y < client.height; ++y) {
    for (int x = 0; x < client.width; ++x) {
      client.pixels.push_back(shot.At(x + kWineBorder, y + kWineBorder + kWineTitleBar));
    }
  }
  return client;
}

}  // namespace

Screenshot OnXvfb::CaptureClient(WindowId window) {
  const Screenshot shot = user().Capture(window);
  return system() == System::Windows ? WithoutWineFrame(shot) : shot;
}

Screenshot OnXvfb::CaptureClientWhen(WindowId window, const std::function<bool(const Screenshot&)>& shows) {
  if (system() == System::Linux) return user().CaptureWhen(window, shows);
  // The condition is asked about the cropped picture, so it uses client coordinates; the shot that
  // comes back is whole and is cropped again.
  return WithoutWineFrame(
      user().CaptureWhen(window, [&](const Screenshot& shot) { return shows(WithoutWineFrame(shot)); }));
}

void UnderWindowManager::SetUp() {
  OnXvfb::SetUp();
  // The skip left only the base SetUp. Without this check, Display() would reach through a null
  // server.
  if (IsSkipped()) return;
  const auto openbox = WindowManager::FindOpenbox();
  const auto xterm = FindOnPath("xterm");
  if (!openbox || !xterm) GTEST_SKIP() << "openbox or xterm is not installed";
  manager_ = std::make_unique<WindowManager>(*openbox, Display(), folder_);
  // The manager has to be in charge before the terminal opens its window.
  if (!user().WaitForManager()) throw std::runtime_error("openbox did not start: " + ReadFile(folder_ / "openbox.log"));
  // Text, cursor and background all of one colour; "cat" keeps it open.
  const std::string colour = ColourName(kOtherColour);
  terminal_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{xterm->string(), "-T", kOtherTitle, "-bg", colour, "-fg", colour, "-cr", colour,
                               "-geometry", "40x10+800+600", "-e", "cat"},
      CleanEnvironment({"DISPLAY=" + Display()}), folder_ / "xterm.log");
  other_ = user().WaitForWindow(kOtherTitle);
}

void UnderWindowManager::TearDown() {
  terminal_.reset();
  manager_.reset();
  OnXvfb::TearDown();
}

void UnderWindowManager::Cover(const Area& area) {
  covered_ = area;
  user().Place(other_, {area.x, area.y, area.width + kCellSlack, area.height + kCellSlack});
  user().SwitchTo(other_);
  if (!user().WaitUntilActive(other_)) throw std::runtime_error("the other program does not get the focus");
  // Looks at the screen, not the window, so anything still lying above the terminal at the tested
  // points keeps the wait going.
  const bool shown = WaitUntil([&] { return ShowsAllOver(user().CaptureScreen(area), kOtherColour); });
  if (!shown) throw std::runtime_error("the other window does not cover the area");
}

void UnderWindowManager::Uncover() {
  user().Place(other_, {900, 700, 200, 150});
  // Needs an earlier Cover. An area reaching past both x 900 and y 700, such as 1000 by 800 from
  // the origin, would still overlap the new place.
  if (!WaitUntil([&] { return !Overlap(user().Placement(other_), covered_); })) {
    throw std::runtime_error("the other window does not move away");
  }
}

}  // namespace corvane::e2e
