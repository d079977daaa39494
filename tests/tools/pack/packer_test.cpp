// Packing a script into a program, as script authors meet it: the program's
// bytes and mode, what it replaces and what it leaves alone, the files that
// cannot be read, and the runner of each target. The packer runs as a
// process on real files.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "os/read_whole_file.h"
#include "tests/tools/pack/packer_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// Packs small scripts and compares the whole program with the expected bytes: the runner, then the
// marker, then the converted script. Most tests go through the fixture's Pack(), while those that
// need a umask, a limit, another folder or other arguments call RunProcess themselves. Failure is
// checked from two sides, by the message on standard error and by what the folder holds
// afterwards, so that neither a partial file nor a damaged older program goes unnoticed. Tests of
// the default runner copy the packer into the test's folder, because it looks for runners relative
// to its own place.
TEST_F(Packer, AppendsMarkerAndConvertedScriptToTheRunner) {
  // A lone LF becomes CR LF, while an existing CR LF and a lone CR stay as they are. Characters
  // become single Windows-1252 bytes, a byte order mark is dropped, and a last line without a
  // break gets none. An empty script leaves just the runner and the marker.
  const std::pair<std::string, std::string> cases[] = {
      {"caption(\"Hi\")\n", "caption(\"Hi\")\r\n"},
      {"dim a\na = \"é\"\n", "dim a\r\na = \"\xe9\"\r\n"},
      {"caption(\"€ 5\")", "caption(\"\x80 5\")"},
      {"a\r\nb\rc\n", "a\r\nb\rc\r\n"},
      {"\xEF\xBB\xBF" "caption(\"Hi\")\n", "caption(\"Hi\")\r\n"},
      {"", ""},
  };
  for (const auto& [source, script] : cases) {
    const Outcome outcome = Pack(source);
    EXPECT_EQ(outcome.status, 0) << source;
    // Lines that do nothing draw warnings, but nothing is an error.
    EXPECT_EQ(outcome.err.find("error"), std::string::npos) << outcome.err;
    EXPECT_EQ(Packed(), kRunner + kMarker + script) << source;
  }
}

TEST_F(Packer, GivesTheProgramTheModeThatTheUmaskLeaves) {
  // The mode is 0777 with the bits of the mask cleared: 027 takes write from the group and
  // everything from others, which leaves 0750.
  const std::pair<mode_t, fs::perms> cases[] = {
      {022, fs::perms(0755)},
      {077, fs::perms(0700)},
      {027, fs::perms(0750)},
      {0, fs::perms(0777)},
  };
  for (const auto& [mask, perms] : cases) {
    const fs::path script = folder_.Write("script.cvr", "a\n");
    // Pack() takes no Setting, so the command line is spelled out here to pass the umask.
    const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", runner_.string()},
                                       "", {.umask = mask});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(fs::status(program()).permissions() & fs::perms::all, perms) << std::oct << mask;
    // Without this the next case would replace a program instead of making one, and could no
    // longer show that a new file gets the right mode.
    fs::remove(program());
  }
}

TEST_F(Packer, ReplacesAnExistingProgram) {
  // The old text is there to be longer than the new program, so that any remainder of it would
  // show up in the comparison.
  folder_.Write("program", "an older program, longer than the new one will be");
  ASSERT_EQ(Pack("a\n").status, 0);
  EXPECT_EQ(Packed(), kRunner + kMarker + "a\r\n");
}

TEST_F(Packer, ReplacesALinkAtTheOutputAndNotTheFileItNames) {
  const fs::path other = folder_.Write("other", "someone else's file");
  fs::create_symlink(other, program());
  ASSERT_EQ(Pack("a\n").status, 0);
  // The name must now be a regular file of its own. Had the packer written through the link, the
  // link would still be here and the other file would hold the program.
  EXPECT_FALSE(fs::is_symlink(program()));
  EXPECT_EQ(Packed(), kRunner + kMarker + "a\r\n");
  EXPECT_EQ(ReadWholeFile(other), "someone else's file");
}

TEST_F(Packer, LeavesWhatIsNoRegularFileAsItIs) {
  using Make = bool (*)(const fs::path&);
  // Each row gives the words expected in the message, a way to make the thing at the program's
  // path, and the type that must still be there afterwards. The function returns false where the
  // thing cannot be made.
  const std::tuple<std::string, Make, fs::file_type> cases[] = {
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory},
      {"a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0644) == 0; }, fs::file_type::fifo},
      {"a character device",
       [](const fs::path& p) {
         // A link counts as what it leads to: this one reaches a device and is refused, whereas a
         // link to a regular file is replaced.
         fs::create_symlink("/dev/null", p);
         return true;
       },
       fs::file_type::character},
      // Needs the right to make devices, as root has it.
      {"a character device", [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       fs::file_type::character},
  };
  for (const auto& [kind, make, type] : cases) {
    // A case that this system or user cannot set up is passed over, not failed.
    if (!make(program())) continue;
    // A plain open of a FIFO for writing waits for a reader, and there is none here, so the packer
    // has to look at the type before it opens the output.
    const Outcome outcome = Pack("show()\n");
    EXPECT_EQ(outcome.status, 1) << kind;
    EXPECT_EQ(outcome.err, "corvane-pack: " + program().string() + " is " + kind +
                               ", not a regular file, and is left as it is; no program was written\n");
    EXPECT_EQ(fs::status(program()).type(), type) << kind;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{"program"}) << kind;
    // This removes the link itself and not the device behind it, and frees the name for the next
    // case.
    fs::remove(program());
  }
}

TEST_F(Packer, TakesAProgramNameAsLongAsTheFileSystemDoes) {
  // NAME_MAX is the longest name that one path component may have. A working file named by adding
  // to the program's name would be too long here, so success shows that the packer does not depend
  // on one.
  const fs::path longest = folder_.path() / std::string(NAME_MAX, 'p');
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", longest.string(), "--runner", runner_.string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadWholeFile(longest), kRunner + kMarker + "a\r\n");
  EXPECT_EQ(LeftOver(), std::vector<std::string>{longest.filename().string()});
}

TEST_F(Packer, FileSizeLimitIsAWriteErrorThatLeavesNothing) {
  // The fixture's runner is overwritten with one of more than 64 KiB, so the 16 KiB limit below is
  // reached in the middle of writing.
  folder_.Write("runner", kRunner + std::string(64 * 1024, 'r'));
  folder_.Write("program", "the program before");
  const fs::path script = folder_.Write("script.cvr", "caption(\"a\")\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", runner_.string()},
                                     "", {.fileSizeLimit = 16 * 1024});
  // Crossing the limit raises SIGXFSZ, which by default kills the process, and RunProcess would
  // then report -1. Status 1 and the "File too large" message need the packer to outlive the
  // signal and see the write fail.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "corvane-pack: cannot write " + program().string() + ": File too large; no program was written\n");
  // The earlier program is the only name left, so the partly written file is gone, and its content
  // below shows that it was not opened for writing in place.
  EXPECT_EQ(LeftOver(), std::vector<std::string>{"program"});
  EXPECT_EQ(Packed(), "the program before");
}

// Ctrl-C while the program is being written: the half-written file goes too.
TEST_F(Packer, InterruptedWhileWritingLeavesNothing) {
  // A large runner, made in an instant as a sparse file, keeps the packer writing for a while.
  fs::resize_file(runner_, 128 * 1024 * 1024);
  const fs::path script = folder_.Write("script.cvr", "a\n");
  // The watch is set before the fork, or the packer could create its file unseen, and after the
  // script is written, so that the script causes no event. IN_CLOEXEC keeps the descriptor out of
  // the packer.
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder_.path().c_str(), IN_CREATE), 0);
  // The strings must outlive argv, which only points into them. The cast below is needed because
  // execv takes pointers to non-const characters, though it does not change them.
  const std::string words[] = {CORVANE_PACK, script.string(), "-o", program().string(), "--runner", runner_.string()};
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // RunProcess returns only when the process has ended, and this test needs the process id while
  // the packer is still writing, so it forks by itself.
  const pid_t packer = fork();
  if (packer == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(packer, 0);
  // The first file that the packer makes in the folder is the one it writes.
  alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
  // This blocks until the packer creates a file, which places the signal after the start of
  // writing without any sleep. The buffer has room for an event with the longest possible name.
  ASSERT_GT(read(watch, events, sizeof events), 0);
  kill(packer, SIGINT);
  close(watch);
  int status = 0;
  // The packer must be gone before the folder is listed, since its cleaning up may still be going
  // on when kill returns.
  ASSERT_EQ(waitpid(packer, &status, 0), packer);
  // Rarely the packer has already finished; then its program is whole, and nothing else is there either.
  if (WIFSIGNALED(status)) {
    // The packer has to end by the signal itself and not by an ordinary exit, so that whoever
    // started it can tell that it was interrupted.
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(LeftOver(), std::vector<std::string>{});
  } else {
    EXPECT_EQ(LeftOver(), std::vector<std::string>{"program"});
  }
}

TEST_F(Packer, CharacterOutsideTheCodePageIsAnErrorAndWritesNothing) {
  // Columns count characters: in the first script the accented letter is column 6 and passes, the
  // space is 7 and the check mark 8. In the last, 0xE9 at column 13 is reported and not the later
  // 0xFF, so the first bad byte decides.
  const std::pair<std::string, std::string> cases[] = {
      {"dim a\na = \"é ✓\"\n", "script.cvr:2:8: error: '✓' (U+2713) is not in the Windows-1252 code page\n"},
      // A byte that Windows-1252 leaves out: the file is no text of its code page either.
      {"caption(\"\x81\")\n", "script.cvr:1:10: error: invalid UTF-8 (byte 0x81)\n"},
      {"caption(\"caf\xe9 \xff\")\n",
       "script.cvr:1:13: error: invalid UTF-8 (byte 0xE9); the file reads as Latin-1 or Windows-1252 text, which "
       "the runner reads as it is: save it as UTF-8, or pack it unchanged with --raw (its lines then need CR LF "
       "line breaks)\n"},
  };
  for (const auto& [source, message] : cases) {
    const Outcome outcome = Pack(source);
    EXPECT_EQ(outcome.status, 1) << source;
    // Only the end is compared, because the message begins with the path of the test's folder.
    EXPECT_TRUE(outcome.err.ends_with(message)) << outcome.err;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << source;
  }
}

TEST_F(Packer, ErrorLeavesAnExistingProgramAsItWas) {
  folder_.Write("program", "the program before");
  // The check mark has no place in the code page, so packing fails on the script's content
  // although the output could be written.
  EXPECT_EQ(Pack("✓").status, 1);
  EXPECT_EQ(Packed(), "the program before");
}

TEST_F(Packer, WarnsWhenOnlyTheFirstThousandBytesRun) {
  const std::string fits = std::string(998, '\'') + "\n";  // 1000 bytes with its CR
  Outcome outcome = Pack(fits);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");

  // The limit applies to the converted script: this source has 1000 bytes, and the CR added to its
  // line break makes 1001, one too many.
  const std::string over = std::string(999, '\'') + "\n";
  outcome = Pack(over);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("warning"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("1001 bytes"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("first 1000"), std::string::npos) << outcome.err;
  // The warning does not shorten anything, and the script is appended in full.
  EXPECT_EQ(Packed(), kRunner + kMarker + std::string(999, '\'') + "\r\n");
}

TEST_F(Packer, RawAppendsTheBytesUnchanged) {
  // The source mixes what conversion would change or reject: a lone LF, bytes that are no UTF-8,
  // and a character outside the code page. The s suffix keeps the NUL at the end, which a plain
  // literal would lose on becoming a string.
  const std::string source = "a\nb\r\n\xff\xe9✓\0"s;
  const Outcome outcome = Pack(source, {"--raw"});
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(Packed(), kRunner + kMarker + source);
  // The runner breaks lines at CR LF alone: "a" and "b" are one line.
  EXPECT_NE(outcome.err.find("script.cvr:1:2: warning: line break without CR"), std::string::npos) << outcome.err;
}

TEST_F(Packer, MissingFilesAreErrorsAndWriteNothing) {
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const fs::path missing = folder_.path() / "no-such-file";
  // The runner, the script and the output's parent folder are missing in turn, while the rest of
  // each command line is valid.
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

TEST_F(Packer, ReadsAScriptFromAPipe) {
  const std::string pack = CORVANE_PACK;
  // A pipe has no size to ask for and cannot be rewound, so the script has to be read through once
  // to its end. The doubled backslash leaves \n for printf to turn into a line break, and the
  // pipeline's status is that of its last command, the packer.
  const Outcome traced = RunProcess("/bin/sh", {"-c", "printf 'caption(\"a\")\\n' | " + pack + " --trace /dev/stdin"});
  EXPECT_EQ(traced.status, 0) << traced.err;
  EXPECT_NE(traced.out.find("window: caption \"a\""), std::string::npos) << traced.out;
  const Outcome packed = RunProcess("/bin/sh", {"-c", "printf 'a\\n' | " + pack + " /dev/stdin -o " +
                                                          program().string() + " --runner " + runner_.string()});
  EXPECT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(Packed(), kRunner + kMarker + "a\r\n");
}

// Each file that the system will not give is named with the system's own
// reason. (The tests run as root, whom permissions never stop.)
TEST_F(Packer, FileThatCannotBeReadIsNamedWithTheSystemsReason) {
  const std::string script = folder_.Write("script.cvr", "a\n").string();
  const std::string missing = (folder_.path() / "missing").string();
  const std::string folder = folder_.path().string();
  const std::string kNoFile = ": No such file or directory\n";
  // Opening a folder for reading succeeds on Linux and only the read fails, so these rows check
  // that the packer also reports errors that come after the open.
  const std::string kFolder = ": Is a directory\n";
  // An absolute path given to --add without a name is refused for its name, before it matters that
  // the file is missing. With "sky.png=" in front the name is fine, and the system's reason
  // appears.
  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{"--check", missing}, "cannot read script " + missing + kNoFile},
      {{"--check", folder}, "cannot read script " + folder + kFolder},
      {{"--trace", missing}, "cannot read script " + missing + kNoFile},
      {{missing, "-o", program().string(), "--runner", runner_.string()}, "cannot read script " + missing + kNoFile},
      {{script, "-o", program().string(), "--runner", missing}, "cannot read runner " + missing + kNoFile},
      {{script, "-o", program().string(), "--runner", folder}, "cannot read runner " + folder + kFolder},
      {{"--list", missing}, "cannot read program " + missing + kNoFile},
      {{"--list", folder}, "cannot read program " + folder + kFolder},
      {{script, "-o", program().string(), "--runner", runner_.string(), "--add", missing},
       "cannot add " + missing + ": the name is absolute; give the name that the script uses with --add NAME=PATH; "
       "no program was written\n"},
      {{script, "-o", program().string(), "--runner", runner_.string(), "--add", "sky.png=" + missing},
       "cannot add sky.png=" + missing + ": No such file or directory; no program was written\n"},
      {{"--check", script, "--add", "sky.png=" + folder},
       "cannot add sky.png=" + folder + ": Is a directory; no program was written\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunProcess(CORVANE_PACK, c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.said;
    // The whole of standard error is compared, so a second message or an additional warning would
    // fail too.
    EXPECT_EQ(outcome.err, "corvane-pack: " + c.said);
    EXPECT_FALSE(fs::exists(program())) << c.said;
  }
}

TEST_F(Packer, CopiesTheRunnerBesideItByDefault) {
  const fs::path packer = folder_.path() / "corvane-pack";
  // The packer is run from a copy in the test's folder, so that the "corvane" written next to it
  // is the one found. The copy keeps the permissions and can therefore be executed.
  fs::copy_file(CORVANE_PACK, packer);
  // The text in front tells this runner from the fixture's own, which lies in the same folder
  // under another name.
  folder_.Write("corvane", "THE RUNNER BESIDE " + kRunner);
  const fs::path script = folder_.Write("script.cvr", "a\n");
  ASSERT_EQ(RunProcess(packer, {script.string(), "-o", program().string()}).status, 0);
  EXPECT_EQ(Packed(), "THE RUNNER BESIDE " + kRunner + kMarker + "a\r\n");
}

TEST_F(Packer, ProgramIsNamedAfterTheScriptInTheCurrentFolder) {
  const fs::path work = folder_.path() / "work";
  fs::create_directory(work);
  fs::create_directory(folder_.path() / "src");
  // Only the last ".cvn" is taken off: "my.game.cvn" gives "my.game", with its other dot kept.
  const std::pair<std::string, std::string> cases[] = {{"hello.cvn", "hello"}, {"my.game.cvn", "my.game"}};
  for (const auto& [name, programName] : cases) {
    const fs::path script = folder_.Write("src/" + name, "a\n");
    // The script lies in "src" and the process runs in "work", so the result shows that the name
    // comes from the script and the place from the current folder.
    const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "--runner", runner_.string()}, "", {.folder = work});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadWholeFile(work / programName), kRunner + kMarker + "a\r\n") << name;
  }
  // A Windows program is named as Windows expects.
  folder_.Write("runner", "MZ" + kRunner);
  const fs::path script = folder_.Write("src/hello.cvn", "a\n");
  // No --target is given: the "MZ" at the start of the runner is enough to add ".exe".
  EXPECT_EQ(RunProcess(CORVANE_PACK, {script.string(), "--runner", runner_.string()}, "", {.folder = work}).status, 0);
  EXPECT_EQ(ReadWholeFile(work / "hello.exe"), "MZ" + kRunner + kMarker + "a\r\n");
}

TEST_F(Packer, ScriptNotEndingInCvnNeedsAProgramName) {
  const fs::path work = folder_.path() / "work";
  fs::create_directory(work);
  // A bare ".cvn" is refused because nothing would be left as the program's name, and
  // "hello.cvn.bak" because the ending must come last.
  for (const std::string name : {"hello.cvr", "hello", ".cvn", "hello.cvn.bak"}) {
    const fs::path script = folder_.Write(name, "a\n");
    const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "--runner", runner_.string()}, "", {.folder = work});
    // This is a usage error with status 2, unlike the failures with files, which give 1.
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.err, "corvane-pack: " + script.string() +
                               " does not end in \".cvn\"; name the program with -o PROGRAM\n"
                               "Try 'corvane-pack --help'.\n");
    EXPECT_TRUE(fs::is_empty(work)) << name;
  }
}

TEST_F(Packer, NeverWritesOverTheScriptTheRunnerOrAPackedFile) {
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const fs::path packed = folder_.Write("sky.png", "picture");
  fs::create_symlink(script, folder_.path() / "script-link");
  // A hard link has a path of its own and is no symbolic link, so neither comparing paths nor
  // resolving links would find that it is the script. The file's identity has to be compared.
  fs::create_hard_link(script, folder_.path() / "script-hard-link");
  fs::create_symlink(runner_, folder_.path() / "runner-link");
  const std::pair<std::string, std::string> cases[] = {
      {"script.cvr", "the script"},
      {"script-link", "the script"},
      {"script-hard-link", "the script"},
      {"runner", "the runner"},
      {"runner-link", "the runner"},
      {"sky.png", "the packed file"},
  };
  for (const auto& [name, what] : cases) {
    const fs::path output = folder_.path() / name;
    // The process runs in the test's folder because "sky.png" is given as a relative path and must
    // be found there.
    const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", output.string(), "--runner",
                                                      runner_.string(), "--add", "sky.png"},
                                       "", {.folder = folder_.path()});
    EXPECT_EQ(outcome.status, 1) << name;
    // The message names the file as the command line gave it, so the packed file appears as the
    // relative "sky.png" and the other two with their full paths.
    const fs::path file = what == "the script" ? script : what == "the runner" ? runner_ : fs::path("sky.png");
    EXPECT_EQ(outcome.err, "corvane-pack: " + output.string() + " is " + what + " " + file.string() +
                               "; no program was written\n");
    EXPECT_EQ(ReadWholeFile(script), "a\n") << name;
    EXPECT_EQ(ReadWholeFile(runner_), kRunner) << name;
    EXPECT_EQ(ReadWholeFile(packed), "picture") << name;
  }
  // A link at the output is otherwise replaced by the program, which would leave the files behind
  // these links intact. The links themselves must therefore be checked too.
  EXPECT_TRUE(fs::is_symlink(folder_.path() / "script-link"));
  EXPECT_TRUE(fs::is_symlink(folder_.path() / "runner-link"));
  // A file packed under a name of its own is the file at its path.
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", packed.string(), "--runner", runner_.string(),
                                                    "--add", "picture.png=" + packed.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "corvane-pack: " + packed.string() + " is the packed file " + packed.string() +
                             "; no program was written\n");
  EXPECT_EQ(ReadWholeFile(packed), "picture");
}

TEST_F(Packer, TakesTheRunnerOfTheTarget) {
  const fs::path packer = folder_.path() / "corvane-pack";
  fs::copy_file(CORVANE_PACK, packer);
  folder_.Write("corvane", "LINUX RUNNER " + kRunner);
  folder_.Write("corvane.exe", "WINDOWS RUNNER " + kRunner);
  const fs::path script = folder_.Write("script.cvr", "a\n");
  // The two runners differ in their first words, so the start of the program shows which one was
  // taken. Without --target it is the Linux one.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "LINUX RUNNER " + kRunner},
      {{"--target", "linux"}, "LINUX RUNNER " + kRunner},
      {{"--target", "windows"}, "WINDOWS RUNNER " + kRunner},
  };
  for (const auto& [options, runner] : cases) {
    std::vector<std::string> arguments{script.string(), "-o", program().string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(RunProcess(packer, arguments).status, 0);
    EXPECT_EQ(Packed(), runner + kMarker + "a\r\n");
  }
}

// A Windows runner made before its stamp named the system begins with "MZ",
// as every Windows program does.
TEST_F(Packer, RefusesARunnerOfTheOtherSystemThanTheTarget) {
  // The literal is split after "\x7f" because E is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  const fs::path linux = folder_.Write("corvane", "\x7f" "ELF " + kRunner);
  const fs::path windows = folder_.Write("corvane.exe", "MZ " + kRunner);
  // The first bytes and the stamp disagree here on purpose: this image begins like a Windows
  // program, yet its stamp makes it a Linux runner. The NUL belongs to the image, since a stamp
  // without one is not accepted.
  const fs::path stampedLinux = folder_.Write("stamped", "MZ CORVANE-RUNNER linux " CORVANE_VERSION "\0"s);
  const fs::path stampedWindows = folder_.Write("stamped.exe", "CORVANE-RUNNER windows " CORVANE_VERSION "\0"s);
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const struct {
    fs::path runner;
    std::string target;
    std::string error;
  } cases[] = {
      {linux, "windows", " is a Linux runner, not one for --target windows"},
      {windows, "linux", " is a Windows runner, not one for --target linux"},
      {stampedLinux, "windows", " is a Linux runner, not one for --target windows"},
      {stampedWindows, "linux", " is a Windows runner, not one for --target linux"},
  };
  for (const auto& c : cases) {
    const Outcome outcome =
        RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", c.runner.string(),
                                  "--target", c.target});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "corvane-pack: runner " + c.runner.string() + c.error + "; no program was written\n");
    EXPECT_FALSE(fs::exists(program()));
  }
  // Without --target, the runner given is the one copied, whichever it is.
  ASSERT_EQ(RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", windows.string()}).status,
            0);
  EXPECT_EQ(Packed(), "MZ " + kRunner + kMarker + "a\r\n");
}

// A runner's stamp names its system, whatever its first bytes; runners
// stamped before the stamp named it are told apart by "MZ" or not.
TEST_F(Packer, TellsTheRunnersSystemByItsStamp) {
  const fs::path work = folder_.path() / "work";
  fs::create_directory(work);
  const fs::path script = folder_.Write("hello.cvn", "a\n");
  // The program's default name and the first line of --list must both follow from the same runner.
  // The row with 7.1 shows that the version listed is read from the runner and is not the packer's
  // own.
  const struct {
    std::string runner;
    std::string program;  // the default name
    std::string listed;   // --list's first line
  } cases[] = {
      {"\x7f" "ELF CORVANE-RUNNER linux " CORVANE_VERSION "\0"s, "hello", "runner linux " CORVANE_VERSION},
      {"MZ CORVANE-RUNNER windows 7.1\0"s, "hello.exe", "runner windows 7.1"},
      {"CORVANE-RUNNER windows " CORVANE_VERSION "\0"s, "hello.exe", "runner windows " CORVANE_VERSION},
      {"MZ CORVANE-RUNNER linux " CORVANE_VERSION "\0"s, "hello", "runner linux " CORVANE_VERSION},
      {"MZ " + kRunner, "hello.exe", "runner windows " CORVANE_VERSION},
      {kRunner, "hello", "runner linux " CORVANE_VERSION},
  };
  for (const auto& c : cases) {
    // Emptying the folder keeps a "hello" or "hello.exe" of an earlier case from being taken for
    // the result of this one.
    fs::remove_all(work);
    fs::create_directory(work);
    folder_.Write("runner", c.runner);
    const Outcome packed = RunProcess(CORVANE_PACK, {script.string(), "--runner", runner_.string()}, "",
                                      {.folder = work});
    ASSERT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(ReadWholeFile(work / c.program), c.runner + kMarker + "a\r\n") << c.listed;
    const Outcome listed = RunProcess(CORVANE_PACK, {"--list", (work / c.program).string()});
    // The listing gives the script back with plain line feeds, so the stored "a" with CR LF is
    // printed as "a" with LF.
    EXPECT_EQ(listed.out, c.listed + "\na\n");
  }
  // A runner for a system that the packer has no row for makes no program.
  folder_.Write("runner", "CORVANE-RUNNER plan 1.0\0"s);
  // The script and the command line are the same as in the cases that succeeded, so only the
  // system named in the stamp can cause the refusal.
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "--runner", runner_.string()}, "", {.folder = work});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "corvane-pack: runner " + runner_.string() +
                             " is a runner for plan, which this packer makes no programs for\n");
}

TEST_F(Packer, FindsTheRunnerWhereAnInstallationKeepsIt) {
  fs::create_directories(folder_.path() / "bin");
  fs::create_directories(folder_.path() / "lib" / "corvane");
  const fs::path packer = folder_.path() / "bin" / "corvane-pack";
  fs::copy_file(CORVANE_PACK, packer);
  // The runner is in lib/corvane next to the packer's bin folder, and none lies beside the packer
  // itself, so it can be found only by going up from bin.
  folder_.Write("lib/corvane/corvane.exe", "INSTALLED WINDOWS RUNNER " + kRunner);
  const fs::path script = folder_.Write("script.cvr", "a\n");
  ASSERT_EQ(RunProcess(packer, {script.string(), "-o", program().string(), "--target", "windows"}).status, 0);
  EXPECT_EQ(Packed(), "INSTALLED WINDOWS RUNNER " + kRunner + kMarker + "a\r\n");
}

TEST_F(Packer, RunnerMustBeACorvaneRunnerThatHoldsNoScript) {
  // In turn these are a program without a stamp, a stamp with an empty version, a stamp with no
  // NUL to end it, and a good runner that already carries the marker and a script.
  const std::pair<std::string, std::string> cases[] = {
      {"\x7f" "ELF\2\1\1\0 another program\0"s, "is not a Corvane runner"},
      {"CORVANE-RUNNER \0"s, "is not a Corvane runner"},
      {"CORVANE-RUNNER " CORVANE_VERSION, "is not a Corvane runner"},
      {kRunner + kMarker + "caption(\"a\")\r\n", "already holds a script; give the runner itself"},
  };
  for (const auto& [image, complaint] : cases) {
    folder_.Write("runner", image);
    const Outcome outcome = Pack("a\n");
    EXPECT_EQ(outcome.status, 1) << image;
    EXPECT_EQ(outcome.err, "corvane-pack: runner " + runner_.string() + " " + complaint + "\n");
    // Pack() names the output each time, so a file there would mean that writing began before the
    // runner was checked.
    EXPECT_FALSE(fs::exists(program())) << image;
  }
  // The packer scans for the stamp, and so holds none itself.
  const fs::path script = folder_.Write("script.cvr", "a\n");
  const Outcome outcome = RunProcess(CORVANE_PACK, {script.string(), "-o", program().string(), "--runner", CORVANE_PACK});
  EXPECT_EQ(outcome.err, "corvane-pack: runner " CORVANE_PACK " is not a Corvane runner\n");
}

}  // namespace
}  // namespace corvane::testing
