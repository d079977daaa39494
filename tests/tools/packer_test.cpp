// The packer as script authors meet it: run as a process, on real files, with
// a stand-in runner file so that no display is needed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/own_executable.h"
#include "tests/startup/temp_folder.h"

// posix_spawn takes the environment as an argument; handing it this one gives the child the same
// variables as the test.
extern char** environ;

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// The s suffix keeps the NUL inside the string, and the literal is split after \x7f because the E
// of ELF would otherwise be read as a hex digit. NUL and 0xff would show up a copy made as text.
const std::string kRunner = "FAKE RUNNER\0\x7f" "ELF\xff"s;
const std::string kMarker = "|*CVR*|";

struct Outcome {
  // The exit code, or -1 if the program could not be started or was ended by a signal, so that a
  // crash matches no expected status.
  int status = -1;
  std::string out;
  std::string err;
};

// Each test gets a new fixture, and so its own folder with the runner already written. Pack covers
// the usual command line; tests that need another one call RunProcess themselves.
class Packer : public ::testing::Test {
 protected:
  Packer() { runner_ = folder_.Write("runner", kRunner); }

  // Runs a program with these arguments; its output goes to files in the
  // test's folder and is read back.
  Outcome RunProcess(const fs::path& program, const std::vector<std::string>& arguments) {
    const fs::path out = folder_.path() / "stdout.txt";
    const fs::path err = folder_.path() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files as its descriptors 1 and 2. With files instead of pipes the test
    // can wait for the exit first and read later, since no full pipe can block the child.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv only points into the strings of words, so words must be complete before this loop and
    // must outlive the spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // Waiting comes before reading, or the output could still be incomplete.
      waitpid(pid, &status, 0);
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadWholeFile(out);
    outcome.err = ReadWholeFile(err);
    // Removed so that LeftOver reports only what the packer itself left in the folder.
    fs::remove(out);
    fs::remove(err);
    return outcome;
  }

  // Packs a script with the stand-in runner into "program".
  Outcome Pack(const std::string& source, std::vector<std::string> options = {}) {
    const fs::path script = folder_.Write("script.cvr", source);
    std::vector<std::string> arguments{script.string(), "-o", program().string(), "--runner", runner_.string()};
    // Options go last, after the complete default command line.
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProcess(CORVANE_PACK, arguments);
  }

  fs::path program() const { return folder_.path() / "program"; }
  std::string Packed() const { return ReadWholeFile(program()); }

  // What the folder holds besides the stand-in runner and the script.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      const auto name = entry.path().filename().string();
      if (name != "runner" && name != "script.cvr") names.push_back(name);
    }
    return names;
  }

  TempFolder folder_;
  fs::path runner_;
};

// The cases cover LF becoming CR LF, UTF-8 becoming one byte per character (é is 0xE9, € is 0x80),
// existing CR LF and a lone CR staying as they are, no line end being added to a last line without
// one, and an empty script, which leaves just runner and marker.
TEST_F(Packer, AppendsMarkerAndConvertedScriptToTheRunner) {
  const std::pair<std::string, std::string> cases[] = {
      {"caption(\"Hi\")\n", "caption(\"Hi\")\r\n"},
      {"dim a\na = \"é\"\n", "dim a\r\na = \"\xe9\"\r\n"},
      {"caption(\"€ 5\")", "caption(\"\x80 5\")"},
      {"a\r\nb\rc\n", "a\r\nb\rc\r\n"},
      {"", ""},
  };
  for (const auto& [source, script] : cases) {
    const Outcome outcome = Pack(source);
    EXPECT_EQ(outcome.status, 0) << source;
    EXPECT_EQ(outcome.err, "") << source;
    EXPECT_EQ(Packed(), kRunner + kMarker + script) << source;
  }
}

TEST_F(Packer, MakesTheProgramExecutable) {
  ASSERT_EQ(Pack("show()\n").status, 0);
  const auto perms = fs::status(program()).permissions();
  // The mode must be exactly 0755: the comparison also fails if group or others may write.
  EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(Packer, ReplacesAnExistingProgram) {
  // The old file has 49 bytes and the new one 17 + 7 + 3 = 27, so writing over it without cutting
  // it would leave a visible tail.
  folder_.Write("program", "an older program, longer than the new one will be");
  ASSERT_EQ(Pack("a\n").status, 0);
  EXPECT_EQ(Packed(), kRunner + kMarker + "a\r\n");
}

// Columns count characters, not bytes: é takes two bytes, yet ✓ is reported at column 8, where a
// byte count would give 9.
TEST_F(Packer, CharacterOutsideTheCodePageIsAnErrorAndWritesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"dim a\na = \"é ✓\"\n", "script.cvr:2:8: error: '✓' (U+2713) is not in the Windows-1252 code page\n"},
      {"caption(\"\xff\")\n", "script.cvr:1:10: error: invalid UTF-8 (byte 0xFF)\n"},
  };
  for (const auto& [source, message] : cases) {
    const Outcome outcome = Pack(source);
    EXPECT_EQ(outcome.status, 1) << source;
    // Pack passes the script's full path, so only the end of the message is compared.
    EXPECT_TRUE(outcome.err.ends_with(message)) << outcome.err;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << source;
  }
}

TEST_F(Packer, ErrorLeavesAnExistingProgramAsItWas) {
  folder_.Write("program", "the program before");
  // The script fails in conversion, and the program from before must survive that.
  EXPECT_EQ(Pack("✓").status, 1);
  EXPECT_EQ(Packed(), "the program before");
}

TEST_F(Packer, WarnsWhenOnlyTheFirstThousandBytesRun) {
  const std::string fits = std::string(998, '\'') + "\n";  // 1000 bytes with its CR
  Outcome outcome = Pack(fits);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");

  // 999 characters and CR LF make 1001 bytes, one too many. This is a warning and no error: the
  // status stays 0 and the whole script is packed, not cut at 1000.
  const std::string over = std::string(999, '\'') + "\n";
  outcome = Pack(over);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("warning"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("1001 bytes"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("first 1000"), std::string::npos) << outcome.err;
  EXPECT_EQ(Packed(), kRunner + kMarker + std::string(999, '\'') + "\r\n");
}

TEST_F(Packer, RawAppendsTheBytesUnchanged) {
  // Without --raw the first LF would gain a CR, and 0xff and ✓ would be refused. The s suffix
  // keeps the final NUL in the source.
  const std::string source = "a\nb\r\n\xff\xe9✓\0"s;
  ASSERT_EQ(Pack(source, {"--raw"}).status, 0);
  EXPECT_EQ(Packed(), kRunner + kMarker + source);
}

TEST_F(Packer, MissingFilesAreErrorsAndWriteNothing) {
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const fs::path missing = folder_.path() / "no-such-file";
  // In turn the runner, the script and the output's folder are missing. The missing path is part
  // of each command line, so one check finds it in all three messages.
  const std::vector<std::vector<std::string>> commandLines = {
      {script.string(), "-o", program().string(), "--runner", missing.string()},
      {missing.string(), "-o", program().string(), "--runner", runner_.string()},
      {script.string(), "-o", (missing / "program").string(), "--runner", runner_.string()},
  };
  for (const auto& arguments : commandLines) {
    const Outcome outcome = RunProcess(CORVANE_PACK, arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(missing.string()), std::string::npos) << outcome.err;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << outcome.err;
  }
}

TEST_F(Packer, MissingRunnerIsNamed) {
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const fs::path missing = folder_.path() / "corvane";
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", missing.string()});
  EXPECT_EQ(outcome.err, "corvane-pack: runner " + missing.string() + " does not exist\n");
}

// The packer is copied into the folder so that a runner can lie beside it. Pack would not do here,
// as it passes --runner and starts the packer from its usual place. The different content proves
// which runner was taken.
TEST_F(Packer, CopiesTheRunnerBesideItByDefault) {
  const fs::path packer = folder_.path() / "corvane-pack";
  fs::copy_file(CORVANE_PACK, packer);
  folder_.Write("corvane", "THE RUNNER BESIDE");
  const fs::path script = folder_.Write("script.cvr", "a\n");
  ASSERT_EQ(RunProcess(packer, {script.string(), "-o", program().string()}).status, 0);
  EXPECT_EQ(Packed(), "THE RUNNER BESIDE" + kMarker + "a\r\n");
}

TEST_F(Packer, WrongCommandLineIsAUsageError) {
  // In turn: nothing at all, no output, -o without its value, two scripts, and an unknown option.
  // Status 2 sets these apart from the 1 of a failed packing.
  const std::vector<std::vector<std::string>> commandLines = {
      {},
      {"script.cvr"},
      {"script.cvr", "-o"},
      {"a.cvr", "b.cvr", "-o", "program"},
      {"script.cvr", "-o", "program", "--fast"},
  };
  for (const auto& arguments : commandLines) {
    const Outcome outcome = RunProcess(CORVANE_PACK, arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("corvane-pack --help"), std::string::npos) << outcome.err;
  }
}

TEST_F(Packer, HelpTellsHowScriptsArePacked) {
  const Outcome outcome = RunProcess(CORVANE_PACK, {"--help"});
  EXPECT_EQ(outcome.status, 0);
  // These are the rules that the tests above rely on, so a change to one of them should reach the
  // help text too.
  for (const char* topic : {"SCRIPT -o PROGRAM", "--runner PATH", "--raw", "CR LF", "Windows-1252", "LINE:COLUMN",
                            "first 1000 bytes", "0755"}) {
    EXPECT_NE(outcome.out.find(topic), std::string::npos) << topic;
  }
}

}  // namespace
}  // namespace corvane::testing
