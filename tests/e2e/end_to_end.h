// Fixtures for whole programs: a script is written as a user writes it,
// packed with corvane-pack, and the program is started as a user starts it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/window_manager.h"
#include "tests/e2e/x_client.h"
#include "tests/e2e/x_server.h"

namespace corvane::e2e {

// The file's bytes as they are.
std::string ReadFile(const std::filesystem::path& path);
// Whether the output holds the line, whole, as one of its lines.
bool HasLine(const std::string& output, const std::string& line);

// The end of a script that loops until the program is ended from outside.
inline constexpr const char* kEndlessLoop =
    "dim n\n"
    "n = \"0\"\n"
    "while n = \"0\"\n"
    "n = n & \"\"\n"
    "end\n";

// Which program a test runs: the Linux program, the Windows program under
// Wine in a prefix of the test's own, or the web program in Chromium.
enum class System { Linux, Windows, Web };
// How a test names the system in its messages.
void PrintTo(System system, std::ostream* out);

// A private folder for the scripts, the programs and their output.
class PackedProgram : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The programs that Pack makes from here on, and Start starts, are the
  // system's. Windows programs need the Wine prefix that the test run boots.
  void RunFor(System system) { system_ = system; }
  System system() const { return system_; }
  // Under a window manager, Wine leaves its windows to the manager.
  void LetTheManagerManageWine() { wineManaged_ = true; }

  // Writes the script (UTF-8, LF line breaks) to a file and packs it into a
  // program; throws with the packer's message when packing fails.
  std::filesystem::path Pack(const std::string& script);
  std::filesystem::path PackFile(const std::filesystem::path& scriptFile);
  // Packs the bytes as they are, for scripts that no text editor writes.
  std::filesystem::path PackRaw(const std::string& bytes);
  // Packs with further options, the packer working in the private folder.
  std::filesystem::path PackWith(const std::string& script, const std::vector<std::string>& options);

  // The Linux packer's trace of the script: its exit status and what it
  // wrote to standard error.
  struct TraceOutcome {
    int status;
    std::string errors;
  };
  TraceOutcome TraceScript(const std::string& script);

  // Starts the program in `folder` (the private folder when empty), with
  // DISPLAY set to `display`, or unset when empty.
  void Start(const std::filesystem::path& program, const std::string& display,
             const std::filesystem::path& folder = {});
  // The program's exit status; throws if it does not end in time.
  int WaitForExit();
  // Whether the program is still running, and ending it from outside.
  bool IsRunning();
  void Stop();
  // What the program wrote to its standard error.
  std::string ErrorOutput() const;
  // The most memory the running program has held so far (VmHWM), in KiB.
  long PeakMemoryKiB() const;

  std::filesystem::path folder_;

 private:
  std::filesystem::path WriteScript(const std::string& script);
  std::filesystem::path RunPacker(std::vector<std::string> arguments, const std::filesystem::path& scriptFile);

  // The argument words and the environment that start the program.
  std::vector<std::string> CommandFor(const std::filesystem::path& program);
  std::vector<std::string> EnvironmentFor(const std::string& display);
  void EndWine();

  std::unique_ptr<ChildProcess> program_;
  int packed_ = 0;
  System system_ = System::Linux;
  bool wineManaged_ = false;
  std::filesystem::path winePrefix_;  // the clone, once a Windows program has started
};

// The same, on a private X server that the test's program and the test's
// simulated user share. Skips the test only when Xvfb is not installed.
class OnXvfb : public PackedProgram {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Start(const std::filesystem::path& program) { PackedProgram::Start(program, server_->Display()); }
  void StartIn(const std::filesystem::path& program, const std::filesystem::path& folder) {
    PackedProgram::Start(program, server_->Display(), folder);
  }
  XClient& user() { return *client_; }

  // Closes the window as a user does and returns the program's exit status.
  int CloseAndWait(WindowId window);

  // The run window's client area as it is on the screen now, without the
  // frame that Wine draws around a Windows program's window.
  Screenshot CaptureClient(WindowId window);
  Screenshot CaptureClientWhen(WindowId window, const std::function<bool(const Screenshot&)>& shows);

  const std::string& Display() const { return server_->Display(); }

 private:
  std::unique_ptr<XServer> server_;
  std::unique_ptr<XClient> client_;
};

// The same under a window manager, with a second program's window on the
// display: a terminal of one plain colour that covers the program's window
// and takes the focus. Skips the test only when openbox or xterm is not
// installed.
class UnderWindowManager : public OnXvfb {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The terminal's window and its colour, 0xRRGGBB.
  WindowId other() const { return other_; }
  static constexpr uint32_t kOtherColour = 0x00c000;

  // Puts the other window on top of everything, over the area of the screen
  // and beyond it to the right and below, and waits until it shows there.
  void Cover(const Area& area);
  // Moves the other window far away, and waits until it is gone from the
  // area it covered; it stays on top and keeps the focus.
  void Uncover();

 private:
  std::unique_ptr<WindowManager> manager_;
  std::unique_ptr<ChildProcess> terminal_;
  WindowId other_ = 0;
  Area covered_;
};

}  // namespace corvane::e2e
