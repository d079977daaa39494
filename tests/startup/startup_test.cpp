// Start-up on real files: which script a program file yields, and which lines
// that script then runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "commands/command_table.h"
#include "engine/cvns.h"
#include "os/file_reader.h"
#include "os/own_executable.h"
#include "os/read_whole_file.h"
#include "startup/mod_main.h"
#include "startup/packed_files_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/recording_platform.h"

namespace corvane::testing {
namespace {

using namespace std::string_literals;
using modMain::kScriptWindow;

// A runner image with NUL and high bytes in it, as a real one has.
const std::string kImage = "\x7f" "ELF\x02\x01\x01\0\0\xff\xfe runner image \0\x80|*CV"s;
const std::string kMarker = "|*CVR*|";

std::string Nuls(std::size_t count) { return std::string(count, '\0'); }

using Raised = std::vector<std::pair<std::string, int>>;

struct Outcome {
  Raised raised;  // (text, index) of every LineChange
  std::vector<std::string> platformLog;
};

Outcome RunScript(const std::string& script) {
  RecordingPlatform recording;
  auto platform = recording.platform();
  CVNS engine(platform, commands::Table());
  engine.SetScript(script);
  Outcome outcome;
  engine.LineChange = [&](std::string& text, int16_t& line) { outcome.raised.emplace_back(text, line); };
  engine.Execute();
  outcome.platformLog = recording.log;
  return outcome;
}

Raised LinesRaisedBy(const std::string& script) { return RunScript(script).raised; }

class StartUp : public ::testing::Test {
 protected:
  // The script that a program file with these bytes yields, read back from
  // a real file.
  std::optional<std::string> ScriptOfFile(const std::string& bytes) {
    FileReader file(folder_.Write("program", bytes));
    return modMain::ReadEmbeddedProgram(file).script;
  }

  TempFolder folder_;
};

TEST_F(StartUp, FileWithoutMarkerGivesNoScript) {
  EXPECT_EQ(ScriptOfFile(kImage), std::nullopt);
  EXPECT_EQ(ScriptOfFile(""), std::nullopt);
  EXPECT_EQ(ScriptOfFile(kImage + "|*CVR*"), std::nullopt);
}

TEST_F(StartUp, MarkerInAnotherLetterCaseIsNotFound) {
  EXPECT_EQ(ScriptOfFile(kImage + "|*cvr*|caption(\"x\")"), std::nullopt);
  EXPECT_EQ(ScriptOfFile(kImage + "|*Cvr*|caption(\"x\")"), std::nullopt);
}

TEST_F(StartUp, MarkerAtTheEndGivesOneLineOfNuls) {
  const auto script = ScriptOfFile(kImage + kMarker);
  ASSERT_TRUE(script);
  EXPECT_EQ(*script, Nuls(kScriptWindow));
  const Outcome outcome = RunScript(*script);
  EXPECT_EQ(outcome.raised, (Raised{{Nuls(1000), 0}}));
  EXPECT_EQ(outcome.platformLog, std::vector<std::string>{});
}

TEST_F(StartUp, NulsOfAShortScriptFormTheLastLineAfterCrLf) {
  const auto script = ScriptOfFile(kImage + kMarker + "dim a\r\nend\r\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(*script, "dim a\r\nend\r\n" + Nuls(988));
  EXPECT_EQ(LinesRaisedBy(*script), (Raised{{"dim a", 0}, {"end", 1}, {Nuls(988), 2}}));
}

TEST_F(StartUp, NulsOfAShortScriptTrailItsLastLine) {
  const auto script = ScriptOfFile(kImage + kMarker + "dim a\r\nend");
  ASSERT_TRUE(script);
  EXPECT_EQ(LinesRaisedBy(*script), (Raised{{"dim a", 0}, {"end" + Nuls(990), 1}}));
}

TEST_F(StartUp, LongScriptIsCutAfterItsThousandthCharacter) {
  // 99 lines of 10 characters, then a line that the window cuts in two.
  std::string text;
  for (int i = 0; i < 99; ++i) text += "' line..\r\n";
  text += "x = \"cut here\"\r\n";
  const auto script = ScriptOfFile(kImage + kMarker + text);
  ASSERT_TRUE(script);
  EXPECT_EQ(*script, text.substr(0, 1000));
  const Raised raised = LinesRaisedBy(*script);
  ASSERT_EQ(raised.size(), 100u);
  EXPECT_EQ(raised.back(), (std::pair<std::string, int>{"x = \"cut h", 99}));
}

TEST_F(StartUp, CutBetweenCrAndLfLeavesTheCrOnTheLastLine) {
  const std::string line(999, 'x');
  const auto script = ScriptOfFile(kImage + kMarker + line + "\r\nnext");
  ASSERT_TRUE(script);
  EXPECT_EQ(LinesRaisedBy(*script), (Raised{{line + "\r", 0}}));
}

TEST_F(StartUp, FirstOfTwoMarkersCounts) {
  const auto script = ScriptOfFile(kImage + kMarker + "dim a\r\n" + kMarker + "b");
  ASSERT_TRUE(script);
  EXPECT_EQ(LinesRaisedBy(*script), (Raised{{"dim a", 0}, {"|*CVR*|b" + Nuls(985), 1}}));
}

TEST_F(StartUp, BytesAfterTheMarkerAreKeptAsTheyAre) {
  const std::string text = "caption(\"\xe9\x80\0\xff\")"s;
  const auto script = ScriptOfFile(kImage + kMarker + text);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->substr(0, text.size()), text);
}

struct ProbeResult {
  std::string output;
  int status = -1;
};

// Runs a program file and collects its standard output and exit status.
// A command line may follow the program's path, as the shell reads it.
ProbeResult RunProgram(const std::string& command) {
  ProbeResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The probe starts up as the runner does, so a copy of it with a script
// appended runs that script from its own file.
class PackedProbe : public ::testing::Test {
 protected:
  std::filesystem::path Pack(const std::string& name, const std::string& script) {
    const auto program = folder_.Write(name, ReadWholeFile(STARTUP_PROBE) + kMarker + script);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
  }

  TempFolder folder_;
};

TEST_F(PackedProbe, ProbeImageHoldsNoMarker) {
  EXPECT_EQ(ReadWholeFile(STARTUP_PROBE).find(kMarker), std::string::npos);
}

TEST_F(PackedProbe, ProbeAsBuiltRunsTheEmptyScript) {
  const ProbeResult result = RunProgram(STARTUP_PROBE);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.status, 0);
}

TEST_F(PackedProbe, RunsTheScriptAppendedToItsOwnFileWhateverItsName) {
  for (const char* name : {"hello", "hello.exe", "HELLO.EXE", "hello.bin"}) {
    const ProbeResult result = RunProgram(Pack(name, "caption(\"Hello\")\r\n"));
    EXPECT_EQ(result.output, "caption Hello\n") << name;
    EXPECT_EQ(result.status, 0) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "hello.EXE"));
}

// What a failing script leaves on standard error, which is written as it
// happens, and in its box; the probe's log comes at the end.
TEST_F(PackedProbe, ErrorsNameTheProgramAndTheLineOnStandardErrorAndInTheBox) {
  const struct {
    std::string program;
    std::string script;
    std::string output;
    int status;
  } cases[] = {
      {"failing.exe", "caption(\"before\")\r\ncaption()\r\ncaption(\"after\")",
       "failing: run-time error 5: Index out of range (line 2)\n"
       "caption before\n"
       "msgbox(16,Run-time error) Run-time error 5: Index out of range\nLine 2: caption()\n",
       1},
      // A failure that none of the runner's kinds names ends the run as a
      // run-time error, never as an abort.
      {"foreign", "picture(\"foreign.png\")\r\ncaption(\"after\")",
       "foreign: run-time error: the library failed\n"
       "load foreign.png\n"
       "msgbox(16,Run-time error) Run-time error: the library failed\n",
       1},
      // An expression error is written with its line, and the script goes on.
      {"dividing", "dim x\r\nx = \"1\" / \"0\"\r\ncaption(x)\r\n",
       "dividing: line 2: Division by zero\nmsgbox(48,Error) Division by zero\ncaption 1\n", 0},
  };
  for (const auto& c : cases) {
    const ProbeResult result = RunProgram(Pack(c.program, c.script).string() + " 2>&1");
    EXPECT_EQ(result.output, c.output) << c.program;
    EXPECT_EQ(result.status, c.status) << c.program;
  }
}

// A probe with the script in its window and the files packed after it, as
// the packer lays them out.
std::string WithPackedFiles(const std::string& probe, const std::string& script,
                            const std::vector<layout::FileToPack>& files) {
  std::string program = probe + kMarker + modMain::ScriptWindow(script);
  return program + layout::PackedTail(program.size(), files);
}

const char* const kPictureScript =
    "picture(\"sky.png\")\r\nicon(\"art\\logo.ico\")\r\npicture(\"Sky.png\")\r\npicture(\"\")\r\n";

TEST_F(PackedProbe, PackedFilesAreLookedUpBeforeTheFileSystem) {
  const auto program = folder_.Write(
      "pictures", WithPackedFiles(ReadWholeFile(STARTUP_PROBE), kPictureScript,
                                  {{"sky.png", "SKY BYTES"}, {"art/logo.ico", "LOGO BYTES"}}));
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const ProbeResult result = RunProgram(program);
  EXPECT_EQ(result.output,
            "load bytes SKY BYTES\npicture SKY BYTES\n"
            "load bytes LOGO BYTES\nicon LOGO BYTES\n"
            "load Sky.png\npicture Sky.png\n"
            "load \npicture (none)\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(PackedProbe, DamagedFooterIsToldOnceAndTheScriptRunsWithoutPackedFiles) {
  std::string bytes = WithPackedFiles(ReadWholeFile(STARTUP_PROBE), kPictureScript, {{"sky.png", "SKY BYTES"}});
  bytes.back() ^= 0x55;  // the footer's checksum
  const auto program = folder_.Write("damaged", bytes);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const ProbeResult result = RunProgram(program.string() + " 2>&1");
  EXPECT_EQ(result.output,
            "damaged: the files packed into this program are damaged or cut short; it runs without them\n"
            "load sky.png\npicture sky.png\n"
            "load art\\logo.ico\nicon art\\logo.ico\n"
            "load Sky.png\npicture Sky.png\n"
            "load \npicture (none)\n");
  EXPECT_EQ(result.status, 0);
}

// A broken download or a copy that another builder lengthened: the packed
// files cannot be trusted, and the program says so once and runs without them.
TEST_F(PackedProbe, CutShortOrLengthenedProgramSaysSoOnceAndRunsWithoutPackedFiles) {
  const std::string whole = WithPackedFiles(ReadWholeFile(STARTUP_PROBE), "picture(\"sky.png\")\r\n",
                                            {{"sky.png", std::string(6000, 'S')}, {"logo.ico", "ICO"}});
  const struct {
    std::string what;
    std::string bytes;
  } cases[] = {
      {"cut by 10", whole.substr(0, whole.size() - 10)},
      {"cut by 100", whole.substr(0, whole.size() - 100)},
      {"cut by 1000", whole.substr(0, whole.size() - 1000)},
      {"cut by 5000", whole.substr(0, whole.size() - 5000)},
      {"bytes after the footer", whole + "SIGNATURE"},
  };
  for (const auto& c : cases) {
    const auto program = folder_.Write("damaged", c.bytes);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const ProbeResult result = RunProgram(program.string() + " 2>&1");
    EXPECT_EQ(result.output,
              "damaged: the files packed into this program are damaged or cut short; it runs without them\n"
              "load sky.png\npicture sky.png\n")
        << c.what;
    EXPECT_EQ(result.status, 0) << c.what;
  }
}

TEST(ProgramFiles, MissingFileOrFolderIsFileNotFound) {
  TempFolder folder;
  const auto expectFileNotFound = [](const std::filesystem::path& path) {
    try {
      ReadWholeFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::FileNotFound) << path;
    }
  };
  expectFileNotFound(folder.path() / "missing");
  expectFileNotFound(folder.path());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(ProgramFiles, OwnExecutableIsTheRunningFile) {
  const auto own = OpenOwnExecutable();
  const std::string whole = ReadWholeFile(OwnExecutablePath());
  ASSERT_EQ(own->Size(), whole.size());
  std::string start(4, '\0');
  own->ReadAt(0, start);
  EXPECT_EQ(start, "\x7f" "ELF");
}

TEST(ProgramFiles, ReaderReadsAnyPieceAndRefusesWhatIsNoFile) {
  TempFolder folder;
  FileReader file(folder.Write("file", "0123456789"));
  EXPECT_EQ(file.Size(), 10u);
  std::string piece(4, '\0');
  file.ReadAt(6, piece);
  EXPECT_EQ(piece, "6789");
  for (const auto& path : {folder.path() / "missing", folder.path()}) {
    try {
      FileReader reader(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::FileNotFound) << path;
    }
  }
}

}  // namespace
}  // namespace corvane::testing
