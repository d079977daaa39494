// The packer and its trace given what no script author would give them:
// endless streams, files far too large, texts that double until the memory
// is gone, terminal commands in scripts and names, links that lead away, a
// program named like the packer, and signals while it writes. Each runs as
// a process on real files; memory limits make a regression that reads a
// file whole die visibly.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/file_reader.h"
#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"
#include "tests/tools/pack/stand_in_runner.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

constexpr rlim_t kMemoryLimit = 256 * 1024 * 1024;
constexpr std::uintmax_t kGiB = 1024 * 1024 * 1024;

class HostileInput : public ::testing::Test {
 protected:
  HostileInput() { runner_ = folder_.Write("runner", kRunner); }

  Outcome Run(const std::vector<std::string>& arguments, const Setting& setting = {}) {
    Setting in = setting;
    if (in.folder.empty()) in.folder = folder_.path();
    return RunProcess(folder_, CORVANE_PACK, arguments, "", in);
  }

  // Under a memory limit far below the files' sizes, where a limit works.
  Outcome RunLimited(const std::vector<std::string>& arguments) {
    if (!kMemoryLimitsWork) return Run(arguments);
    return Run(arguments, {.memoryLimit = kMemoryLimit});
  }

  // A file of the size that holds the bytes at its start and its end, the
  // rest a hole that takes no disk.
  fs::path Sparse(const std::string& name, std::uintmax_t size, const std::string& start, const std::string& end) {
    const fs::path file = folder_.Write(name, start);
    fs::resize_file(file, size - end.size());
    std::ofstream(file, std::ios::binary | std::ios::app) << end;
    return file;
  }

  TempFolder folder_;
  fs::path runner_;
};

const std::string kTooLong =
    " holds more than 16 MiB, the most that the packer reads; the runner runs only its first 1000 bytes\n";

TEST_F(HostileInput, ScriptThatNeverEndsOrIsFarTooLargeIsRefused) {
  const fs::path huge = Sparse("huge.cvn", 50 * kGiB, "caption(\"a\")\n", "");
  const fs::path justOver = folder_.Write("over.cvn", std::string(16 * 1024 * 1024 + 1, '\''));
  const std::vector<std::string> cases[] = {
      {"/dev/zero", "-o", "z", "--runner", runner_.string()},
      {"--check", "/dev/zero"},
      {"--trace", "/dev/zero"},
      {"--check", huge.string()},
      {"--trace", huge.string()},
      {"--check", justOver.string()},
  };
  for (const auto& arguments : cases) {
    const Outcome outcome = RunLimited(arguments);
    const std::string script = arguments[0] == "--check" || arguments[0] == "--trace" ? arguments[1] : arguments[0];
    EXPECT_EQ(outcome.status, 1) << script;
    EXPECT_EQ(outcome.err, "corvane-pack: script " + script + kTooLong);
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_FALSE(fs::exists(folder_.path() / "z"));
  // 16 MiB is still a script: its first 1000 bytes run.
  const fs::path most = folder_.Write("most.cvn", std::string(16 * 1024 * 1024 - 1, '\'') + "\n");
  const Outcome outcome = RunLimited({"--check", most.string()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("warning: script too long"), std::string::npos) << outcome.err;
}

TEST_F(HostileInput, RunnerOfAnySizeIsScannedAndCopiedInBlocks) {
  const fs::path script = folder_.Write("s.cvn", "caption(\"a\")\n");
  const struct {
    std::string name;
    std::string start, end;
    std::string err;
  } refused[] = {
      {"no-stamp", "NOT A RUNNER", "", " is not a Corvane runner"},
      {"stamp-at-end", "NOT A RUNNER", kRunner, ""},
      {"holds-a-script", kRunner, kMarker + "caption(\"x\")\r\n", " already holds a script; give the runner itself"},
  };
  for (const auto& c : refused) {
    const fs::path runner = Sparse(c.name, kGiB, c.start, c.end);
    const Outcome outcome = RunLimited({"--check", script.string()});
    const Outcome packed = RunLimited({script.string(), "-o", "program", "--runner", runner.string()});
    EXPECT_EQ(outcome.status, 0);
    if (c.err.empty()) {
      // A stamp anywhere makes a runner, even in the last block.
      EXPECT_EQ(packed.status, 0) << c.name << packed.err;
      EXPECT_EQ(fs::file_size(folder_.path() / "program"), kGiB + kMarker.size() + 14) << c.name;
    } else {
      EXPECT_EQ(packed.status, 1) << c.name;
      EXPECT_EQ(packed.err, "corvane-pack: runner " + runner.string() + c.err + "\n");
    }
    fs::remove(runner);
    fs::remove(folder_.path() / "program");
  }
}

TEST_F(HostileInput, ListOfAHugeProgramReadsOnlyWhatItShows) {
  const fs::path program = Sparse("program", 3 * kGiB, kRunner, kMarker + "caption(\"a\")\r\n");
  const Outcome outcome = RunLimited({"--list", program.string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "runner linux " CORVANE_VERSION "\ncaption(\"a\")\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(HostileInput, TraceStopsAtItsOutputBoundWithStatusThree) {
  // A caption of a megabyte, for ever.
  const fs::path script = folder_.Write(
      "s.cvn", "dim a, i\na = \"xxxxxxxxxxxxxxxx\"\nwhile i < \"16\"\na = a & a\ni = i + \"1\"\nend\n"
               "while 1 = 1\ncaption(a)\nend\n");
  const Outcome outcome = RunLimited({"--trace", script.string(), "--steps", "0"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err,
            "corvane-pack: the trace stopped at 64 MiB of output, the most that it writes; the line that did not "
            "fit is left out\n");
  EXPECT_LE(outcome.out.size(), 64u * 1024 * 1024);
  EXPECT_GT(outcome.out.size(), 63u * 1024 * 1024);
  EXPECT_TRUE(outcome.out.ends_with("\n[9] end\n[8] caption(a)\n")) << outcome.out.substr(outcome.out.size() - 100);
}

TEST_F(HostileInput, TraceThatUsesUpTheMemoryEndsAsTheRunnerDoes) {
  if (!kMemoryLimitsWork) GTEST_SKIP() << "no memory limit under the address sanitizer";
  const fs::path script = folder_.Write("s.cvn", "dim a\na = \"x\"\nwhile 1 = 1\na = a & a\nend\n");
  const Outcome outcome = RunLimited({"--trace", script.string(), "--steps", "200"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "corvane-pack: out of memory\n");
  EXPECT_TRUE(outcome.out.starts_with("[1] dim a\n[2] a = \"x\"\n[3] while 1 = 1\n[4] a = a & a\n"));
}

// A line that moves the cursor up and erases the line above hides a "shell"
// on a terminal; each output shows it instead.
TEST_F(HostileInput, ControlCharactersFromScriptsAndNamesAreShownEscaped) {
  const std::string hiding = "\x1b[1A\x1b[2K";
  const fs::path script = folder_.Write("s.cvn", "shell(\"x\")\n" + hiding + "caption(\"harmless\")\n");
  ASSERT_EQ(Run({script.string(), "-o", "program", "--runner", runner_.string()}).status, 0);
  Outcome outcome = Run({"--list", "program"});
  EXPECT_EQ(outcome.out, "runner linux " CORVANE_VERSION "\nshell(\"x\")\n\\x1B[1A\\x1B[2Kcaption(\"harmless\")\n");

  const fs::path picture = folder_.Write("p.cvn", "picture(\"a\x1b[31m.png\")\n");
  outcome = Run({"--check", picture.string()});
  EXPECT_TRUE(outcome.err.starts_with(picture.string() + ":1:9: warning: unpacked-file: \"a\\x1B[31m.png\" is read "
                                                         "from the current folder"))
      << outcome.err;
  EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
  outcome = Run({"--trace", picture.string()});
  EXPECT_EQ(outcome.err, "corvane-pack: run-time error 6: File not found: \"a\\x1B[31m.png\" (line 1)\n");

  const std::string named = (folder_.path() / "a\x1b[2Jb\nc.cvn").string();
  outcome = Run({"--check", named});
  EXPECT_EQ(outcome.err, "corvane-pack: cannot read script " + (folder_.path() / "a\\x1B[2Jb\\nc.cvn").string() +
                             ": No such file or directory\n");
  outcome = Run({"--list", named});
  EXPECT_EQ(outcome.err, "corvane-pack: cannot read program " + (folder_.path() / "a\\x1B[2Jb\\nc.cvn").string() +
                             ": No such file or directory\n");
}

TEST_F(HostileInput, PackerNeverWritesOverItselfOrItsRunners) {
  const fs::path packer = folder_.path() / "corvane-pack";
  fs::copy_file(CORVANE_PACK, packer);
  const fs::path runner = folder_.Write("corvane", kRunner);
  const fs::path script = folder_.Write("s.cvn", "caption(\"a\")\n");
  fs::create_hard_link(packer, folder_.path() / "hard");
  fs::create_symlink(packer, folder_.path() / "soft");
  fs::create_directories(folder_.path() / "lib" / "corvane");
  const std::pair<std::string, std::string> cases[] = {
      {"./corvane-pack", "the packer " + packer.string()},
      {"corvane-pack", "the packer " + packer.string()},
      {"hard", "the packer " + packer.string()},
      {"soft", "the packer " + packer.string()},
      {"corvane", "the runner " + runner.string()},
  };
  for (const auto& [output, what] : cases) {
    const Outcome outcome = RunProcess(folder_, packer, {script.string(), "-o", output}, "", {.folder = folder_.path()});
    EXPECT_EQ(outcome.status, 1) << output;
    EXPECT_EQ(outcome.err, "corvane-pack: " + output + " is " + what + "; no program was written\n");
  }
  EXPECT_EQ(ReadWholeFile(packer), ReadWholeFile(CORVANE_PACK));
  EXPECT_EQ(ReadWholeFile(runner), kRunner);
  // With another runner given, the one beside it is kept all the same.
  const Outcome outcome =
      RunProcess(folder_, packer, {script.string(), "-o", "corvane", "--runner", runner_.string()}, "",
                 {.folder = folder_.path()});
  EXPECT_EQ(outcome.err, "corvane-pack: corvane is the runner " + runner.string() + "; no program was written\n");
}

TEST_F(HostileInput, AddedLinkThatLeadsOutOfItsFolderIsRefused) {
  fs::create_directories(folder_.path() / "art");
  const fs::path secret = folder_.Write("secret", "the shadow file");
  const fs::path inside = folder_.path() / "work";
  fs::create_directories(inside / "art");
  std::ofstream(inside / "art" / "sky.png") << "PNG";
  fs::create_symlink(secret, inside / "sh.png");
  fs::create_symlink(folder_.path() / "art", inside / "linked");
  std::ofstream(folder_.path() / "art" / "x.png") << "PNG";
  fs::create_symlink("art/sky.png", inside / "sky-link.png");
  const fs::path script = folder_.Write("work/s.cvn", "picture(\"sh.png\")\n");
  const std::pair<std::string, std::string> refused[] = {
      {"sh.png", secret.string()},
      {"linked/x.png", (folder_.path() / "art" / "x.png").string()},
  };
  for (const auto& [name, leadsTo] : refused) {
    const Outcome outcome = Run({script.string(), "-o", "program", "--runner", runner_.string(), "--add", name},
                                {.folder = inside});
    EXPECT_EQ(outcome.status, 1) << name;
    EXPECT_EQ(outcome.err, "corvane-pack: cannot add " + name +
                               ": it is a symbolic link that leads out of the folder it is added from, to " + leadsTo +
                               "; give that path itself to pack the file it leads to; no program was written\n");
    EXPECT_FALSE(fs::exists(inside / "program"));
  }
  // A link that stays inside is packed as the file it names, and so is a
  // file that the author names by its own path.
  const std::pair<std::string, std::string> packed[] = {{"sky-link.png", "PNG"},
                                                        {"sh.png=" + secret.string(), "the shadow file"}};
  for (const auto& [added, bytes] : packed) {
    const Outcome outcome =
        Run({script.string(), "-o", "program", "--runner", runner_.string(), "--add", added}, {.folder = inside});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(ReadWholeFile(inside / "program").find(bytes), std::string::npos) << added;
  }
}

// Each signal that ends a program, while the program is being written: the
// half-written file, which no one else may read or start, goes too.
TEST_F(HostileInput, SignalWhileWritingLeavesNothing) {
  // A large runner, made in an instant as a sparse file, keeps the packer writing for a while.
  fs::resize_file(runner_, 256 * 1024 * 1024);
  const fs::path script = folder_.Write("s.cvn", "caption(\"a\")\n");
  const int signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,
                         SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS,  SIGABRT};
  for (const int signal : signals) {
    if (kUnderAddressSanitizer && (signal == SIGSEGV || signal == SIGBUS)) continue;
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder_.path().c_str(), IN_CREATE | IN_MODIFY), 0);
    const std::string words[] = {CORVANE_PACK, script.string(), "-o", "program", "--runner", runner_.string()};
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t packer = fork();
    if (packer == 0) {
      if (chdir(folder_.path().c_str()) != 0) _exit(127);
      execv(argv[0], argv.data());
      _exit(127);
    }
    ASSERT_GT(packer, 0);
    // The first file that the packer writes into in the folder is its program.
    alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
    const inotify_event* event = nullptr;
    while (!event) {
      ASSERT_GT(read(watch, events, sizeof events), 0);
      const auto* first = reinterpret_cast<const inotify_event*>(events);
      if (first->mask & IN_MODIFY) event = first;
    }
    struct stat written {};
    const bool seen = ::stat((folder_.path() / event->name).c_str(), &written) == 0;
    kill(packer, signal);
    close(watch);
    int status = 0;
    ASSERT_EQ(waitpid(packer, &status, 0), packer);
    if (seen) {
      EXPECT_EQ(written.st_mode & 07777, 0600u) << strsignal(signal);
    }
    // Rarely the packer has already finished; then its program is whole.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(left, (std::vector<std::string>{"runner", "s.cvn"})) << strsignal(signal);
    } else {
      EXPECT_EQ(left, (std::vector<std::string>{"program", "runner", "s.cvn"})) << strsignal(signal);
      fs::remove(folder_.path() / "program");
    }
  }
}

}  // namespace
}  // namespace corvane::testing
