// Files packed into a program with --add, as script authors meet it: the
// program's layout, the refusals that write nothing, --list, and --check
// with the files it would pack. The packer runs as a process on real files,
// with a stand-in runner.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "startup/mod_main.h"
#include "startup/packed_files_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"
#include "tests/tools/pack/stand_in_runner.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;
using layout::FileToPack;


class AddedFiles : public ::testing::Test {
 protected:
  AddedFiles() { runner_ = folder_.Write("runner", kRunner); }

  // Packs the script into "program", each file named with --add as it is
  // given; the packer runs in the test's folder.
  Outcome Pack(const std::string& source, const std::vector<std::string>& added, const std::string& mode = "") {
    const fs::path script = folder_.Write("script.cvn", source);
    std::vector<std::string> arguments{script.string()};
    if (mode.empty()) {
      arguments.insert(arguments.end(), {"-o", program().string(), "--runner", runner_.string()});
    } else {
      arguments.insert(arguments.begin(), mode);
    }
    for (const auto& name : added) arguments.insert(arguments.end(), {"--add", name});
    return RunProcess(folder_, CORVANE_PACK, arguments, "", {.folder = folder_.path()});
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((folder_.path() / name).parent_path());
    return folder_.Write(name, bytes);
  }

  fs::path program() const { return folder_.path() / "program"; }

  // The program as the runner's start-up lays it out: the script window
  // padded or cut, then the files.
  static std::string Expected(const std::string& script, const std::vector<FileToPack>& files) {
    const std::string head = kRunner + kMarker + modMain::ScriptWindow(script);
    return head + layout::PackedTail(head.size(), files);
  }

  Outcome List(const fs::path& program) { return RunProcess(folder_, CORVANE_PACK, {"--list", program.string()}); }

  TempFolder folder_;
  fs::path runner_;
};

TEST_F(AddedFiles, FollowTheScriptWindowUnderTheirNamesAsGiven) {
  const std::string longScript = std::string("'").append(1100, 'x').append("\n");
  const struct {
    std::string source;
    std::string script;  // as the runner reads it
    std::vector<FileToPack> files;
  } cases[] = {
      {"picture(\"sky.png\")\n", "picture(\"sky.png\")\r\n", {{"sky.png", "PNG"}}},
      {"icon(\"art\\logo.ico\")\n", "icon(\"art\\logo.ico\")\r\n",
       {{"art/logo.ico", "ICO\0\xff"s}, {"sky.png", "PNG"}, {"empty", ""}}},
      {"picture(\"caf\u00e9.png\")\n", "picture(\"caf\xe9.png\")\r\n", {{"caf\xe9.png", "PNG"}}},
      {longScript, "'" + std::string(1100, 'x') + "\r\n", {{"sky.png", "PNG"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const auto& file : c.files) {
      names.push_back(file.name == "caf\xe9.png" ? "caf\u00e9.png" : file.name);
      Write(names.back(), file.bytes);
    }
    const Outcome outcome = Pack(c.source, names);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("unpacked-file"), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadWholeFile(program()), Expected(c.script, c.files)) << c.source;
  }
}

// --add PATH packs the file under PATH tidied; --add NAME=PATH under NAME,
// wherever PATH lies. The first "=" separates, as a name never holds one.
TEST_F(AddedFiles, AreNamedByTheirPathOrByTheNameBeforeTheEquals) {
  Write("sky.png", "SKY BESIDE");
  Write("s/sky.png", "SKY IN S");
  Write("s/art/logo.ico", "ICO IN S");
  Write("a=b.png", "A=B");
  Write("b.png", "B");
  const std::string absolute = (folder_.path() / "s" / "sky.png").string();
  const std::string climbing = "../" + folder_.path().filename().string() + "/s/sky.png";
  const struct {
    std::string argument;
    FileToPack packed;
  } cases[] = {
      {"sky.png", {"sky.png", "SKY BESIDE"}},
      {"./sky.png", {"sky.png", "SKY BESIDE"}},
      {"s//art///logo.ico", {"s/art/logo.ico", "ICO IN S"}},
      {"./s/./art/logo.ico", {"s/art/logo.ico", "ICO IN S"}},
      {"sky.png=s/sky.png", {"sky.png", "SKY IN S"}},
      {"art/logo.ico=s/art/logo.ico", {"art/logo.ico", "ICO IN S"}},
      {"./pics//sky.png=./s/sky.png", {"pics/sky.png", "SKY IN S"}},
      {"sky.png=" + absolute, {"sky.png", "SKY IN S"}},
      {"sky.png=" + climbing, {"sky.png", "SKY IN S"}},
      {"ab.png=a=b.png", {"ab.png", "A=B"}},
      {"a=b.png", {"a", "B"}},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Pack("picture(\"" + c.packed.name + "\")\n", {c.argument});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "") << c.argument;
    EXPECT_EQ(ReadWholeFile(program()), Expected("picture(\"" + c.packed.name + "\")\r\n", {c.packed})) << c.argument;
  }
}

TEST_F(AddedFiles, LongScriptIsCutWhereTheRunnerCutsItWithAWarning) {
  Write("sky.png", "PNG");
  const Outcome outcome = Pack("'" + std::string(1100, 'x') + "\n", {"sky.png"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("the program runs only the first 1000"), std::string::npos) << outcome.err;
  const std::string packed = ReadWholeFile(program());
  EXPECT_EQ(packed.substr(kRunner.size() + kMarker.size(), 1000), "'" + std::string(999, 'x'));
}

TEST_F(AddedFiles, WithoutThemTheProgramIsLaidOutAsBefore) {
  ASSERT_EQ(Pack("caption(\"Hi\")\n", {}).status, 0);
  EXPECT_EQ(ReadWholeFile(program()), kRunner + kMarker + "caption(\"Hi\")\r\n");
}

TEST_F(AddedFiles, BadFilesAreRefusedAndNothingIsWritten) {
  Write("sky.png", "PNG");
  Write("art/logo.ico", "ICO");
  fs::create_directory(folder_.path() / "folder");
  ASSERT_EQ(mkfifo((folder_.path() / "fifo").c_str(), 0644), 0);
  // Sparse, so that the test holds no 64 MiB.
  const auto resized = [&](const std::string& name, std::uintmax_t size) {
    std::ofstream(folder_.path() / name).close();
    fs::resize_file(folder_.path() / name, size);
    return name;
  };
  const std::string justOver = resized("just-over", layout::kMaxPackedTotal + 1);
  const std::string half = resized("half", layout::kMaxPackedTotal / 2 + 1);
  const std::string otherHalf = resized("other-half", layout::kMaxPackedTotal / 2 + 1);
  const struct {
    std::vector<std::string> names;
    std::string said;
  } cases[] = {
      {{"sky.png", "missing.png"}, "cannot add missing.png: No such file or directory"},
      {{"folder"}, "cannot add folder: Is a directory"},
      {{"fifo"}, "cannot add fifo: it is no regular file"},
      {{"sky.png", "sky.png"}, "cannot add sky.png: it is added twice"},
      {{"sky.png", "./sky.png"}, "cannot add ./sky.png: it is added twice"},
      {{"art/logo.ico", "art/logo.ico=sky.png"}, "cannot add art/logo.ico=sky.png: it is added twice"},
      {{"../sky.png"},
       "cannot add ../sky.png: the name climbs out of its folder (..); give the name that the script uses with "
       "--add NAME=PATH; no program was written\n"},
      {{"art/../sky.png"}, "cannot add art/../sky.png: the name climbs out of its folder (..); give the name"},
      {{(folder_.path() / "sky.png").string()}, "the name is absolute; give the name that the script uses"},
      {{"../sky.png=sky.png"}, "cannot add ../sky.png=sky.png: the name climbs out of its folder (..); no program"},
      {{"=sky.png"}, "cannot add =sky.png: the name is empty"},
      {{"sky.png="}, "cannot add sky.png=: no file is named after \"=\""},
      {{"logo.ico=missing.ico"}, "cannot add logo.ico=missing.ico: No such file or directory"},
      {{"art\\logo.ico"}, "the name holds a backslash"},
      {{"sky\t.png"}, "the name holds a control character"},
      {{"\u03a9.png"}, "cannot add \u03a9.png:"},
      {{justOver}, "more than the 64 MiB"},
      {{half, otherHalf}, "more than the 64 MiB"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Pack("picture(\"sky.png\")\n", c.names);
    EXPECT_EQ(outcome.status, 1) << c.said;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("no program was written"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(program())) << c.said;
  }
}

TEST_F(AddedFiles, ListShowsTheRunnerTheScriptAndTheFiles) {
  Write("sky.png", "PNG bytes");
  Write("art/logo.ico", "ICO");
  ASSERT_EQ(Pack("picture(\"sky.png\")\nicon(\"art\\logo.ico\")\n", {"sky.png", "art/logo.ico"}).status, 0);
  const Outcome outcome = List(program());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "runner linux " CORVANE_VERSION
                         "\npicture(\"sky.png\")\nicon(\"art\\logo.ico\")\n9 sky.png\n3 art/logo.ico\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(AddedFiles, ListReadsEveryProgram) {
  const struct {
    std::string bytes;
    std::string out;
  } cases[] = {
      // Made before files could be packed, or by hand: the script window.
      {kRunner + kMarker + "caption(\"\xe9\")\r\nshow()",
       "runner linux " CORVANE_VERSION "\ncaption(\"\u00e9\")\nshow()\n"},
      {kRunner + kMarker, "runner linux " CORVANE_VERSION "\n"},
      {"NO STAMP" + kMarker + "show()\r\n", "runner linux unknown\nshow()\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = List(folder_.Write("listed", c.bytes));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
  }
}

TEST_F(AddedFiles, ListTellsWhatIsWrong) {
  Write("sky.png", "PNG");
  ASSERT_EQ(Pack("picture(\"sky.png\")\n", {"sky.png"}).status, 0);
  std::string damaged = ReadWholeFile(program());
  damaged.back() ^= 1;
  const struct {
    fs::path program;
    std::string said;
  } cases[] = {
      {folder_.Write("damaged", damaged),
       "the files packed into " + (folder_.path() / "damaged").string() + " are damaged or cut short"},
      {runner_, runner_.string() + " holds no script"},
      {folder_.path() / "missing", "cannot read program " + (folder_.path() / "missing").string() +
                                       ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = List(c.program);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "corvane-pack: " + c.said + "\n");
  }
}

// However much of the packed data is lost, or whatever follows it, --list
// shows the script and says that the files are damaged.
TEST_F(AddedFiles, ListOfACutShortOrLengthenedProgramFails) {
  Write("sky.png", std::string(6000, 'S'));
  Write("logo.ico", "ICO");
  ASSERT_EQ(Pack("picture(\"sky.png\")\n", {"sky.png", "logo.ico"}).status, 0);
  const std::string whole = ReadWholeFile(program());
  const std::size_t cuts[] = {10, 100, 1000, 5000, whole.size() - whole.find(kMarker) - kMarker.size() - 1001};
  std::vector<std::string> damaged;
  for (const std::size_t cut : cuts) damaged.push_back(whole.substr(0, whole.size() - cut));
  damaged.push_back(whole + "appended");
  for (const auto& bytes : damaged) {
    const fs::path listed = folder_.Write("listed", bytes);
    const Outcome outcome = List(listed);
    EXPECT_EQ(outcome.status, 1) << bytes.size();
    EXPECT_EQ(outcome.out, "runner linux " CORVANE_VERSION "\npicture(\"sky.png\")\n");
    EXPECT_EQ(outcome.err, "corvane-pack: the files packed into " + listed.string() + " are damaged or cut short\n");
  }
}

TEST_F(AddedFiles, CheckTakesThemAndWarnsOfPicturesLeftOut) {
  Write("sky.png", "PNG");
  const std::string script = "picture(\"sky.png\")\nicon(\"logo.ico\")\n";
  Outcome outcome = Pack(script, {"sky.png"}, "--check");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, (folder_.path() / "script.cvn").string() +
                             ":2:6: warning: unpacked-file: \"logo.ico\" is read from the current folder when the "
                             "program runs; pack it with --add logo.ico\n");
  outcome = Pack(script, {"sky.png", "logo.ico"}, "--check");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("cannot add logo.ico: No such file or directory"), std::string::npos) << outcome.err;
  Write("logo.ico", "ICO");
  outcome = Pack(script, {"sky.png", "logo.ico"}, "--check");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_FALSE(fs::exists(program()));
}

// The advice is a command that packs the file from the folder that the
// packer runs in, for a file that lies beside the script.
TEST_F(AddedFiles, CheckAdvisesAnAddThatWorksWhereThePackerRuns) {
  const fs::path work = folder_.path() / "work";
  fs::create_directories(work);
  const struct {
    std::string script;  // from the work folder
    std::string name;    // as the script writes it
    std::string add;     // the advice
  } cases[] = {
      {"sky.cvn", "sky.png", "--add sky.png"},
      {"./sky.cvn", "sky.png", "--add sky.png"},
      {"s/sky.cvn", "sky.png", "--add sky.png=s/sky.png"},
      {"./s//sky.cvn", "art\\logo.ico", "--add art/logo.ico=s/art/logo.ico"},
      {"my pics/sky.cvn", "sky.png", "--add 'sky.png=my pics/sky.png'"},
      {"../up/sky.cvn", "sky.png", "--add sky.png=../up/sky.png"},
      {(work / "s/sky.cvn").string(), "sky.png", "--add sky.png=" + (work / "s/sky.png").string()},
      {(work / "sky.cvn").string(), "sky.png", "--add sky.png"},
  };
  for (const auto& c : cases) {
    const fs::path script = (work / c.script).lexically_normal();
    fs::create_directories(script.parent_path());
    std::ofstream(script) << "picture(\"" << c.name << "\")\n";
    const std::string file = (script.parent_path() / layout::PackedName(c.name)).string();
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << "PNG";
    const Outcome advised = RunProcess(folder_, CORVANE_PACK, {"--check", c.script}, "", {.folder = work});
    const std::string advice = "pack it with " + c.add + "\n";
    EXPECT_TRUE(advised.err.ends_with(advice)) << advised.err;
    // Followed as it is written, in the same folder, the check is clean.
    const std::string command = std::string(CORVANE_PACK) + " --check '" + c.script + "' " + c.add;
    const Outcome followed = RunProcess(folder_, "/bin/sh", {"-c", command}, "", {.folder = work});
    EXPECT_EQ(followed.status, 0) << command;
    EXPECT_EQ(followed.err, "") << command;
    fs::remove_all(folder_.path() / "up");
    fs::remove_all(work);
    fs::create_directories(work);
  }
  // A name that no file can be packed under has no --add of its own.
  folder_.Write("script.cvn", "picture(\"../sky.png\")\n");
  const Outcome outcome = RunProcess(folder_, CORVANE_PACK, {"--check", "script.cvn"}, "", {.folder = folder_.path()});
  EXPECT_EQ(outcome.err, "script.cvn:1:9: warning: unpacked-file: \"../sky.png\" is read from the current folder when "
                         "the program runs; no file can be packed under that name (the name climbs out of its "
                         "folder (..)): pack it with --add NAME=PATH and write NAME in the script\n");
}

TEST_F(AddedFiles, WrongCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"script.cvn", "-o", "program", "--add"},
      {"--trace", "script.cvn", "--add", "sky.png"},
      {"--list"},
      {"--list", "program", "script.cvn"},
      {"--list", "program", "--add", "sky.png"},
      {"--list", "program", "--check", "script.cvn"},
      {"--list", "a", "--list", "b"},
  };
  for (const auto& arguments : commandLines) {
    const Outcome outcome = RunProcess(folder_, CORVANE_PACK, arguments);
    EXPECT_EQ(outcome.status, 2) << arguments.front();
    EXPECT_NE(outcome.err.find("corvane-pack --help"), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace corvane::testing
