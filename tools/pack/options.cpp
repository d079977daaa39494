/*
 * Turns the command line into an Options for the rest of the packer, and prints the packer's
 * messages on standard error. ParseCommandLine takes the words one by one in any order, then has
 * Conflict judge the combination as a whole, and last fills in a default program name when a
 * packing was given none. A refusal is told through Complain at the place where it is found and
 * comes back as an empty optional, so the caller needs no reason of its own. The help text is a
 * fixed string, to which HelpText adds the table of exit statuses.
 */
#include "tools/pack/options.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "core/shown_text.h"
#include "tools/pack/exit_status.h"

namespace corvane::pack {
namespace {

constexpr std::string_view kScriptSuffix = ".cvn";

// A raw string, so backslashes such as \xHH print as typed, and a closing parenthesis directly
// followed by a double quote would end it early. The bounds in it (100000 lines, 16 MiB, 64 MiB)
// are written out by hand: change them together with the constants in options.h.
constexpr std::string_view kHelp = R"(Usage: corvane-pack SCRIPT [-o PROGRAM] [--add [NAME=]FILE]... [--target linux|windows|web] [--runner PATH] [--raw] [--strict]
  or:  corvane-pack --check SCRIPT [--add [NAME=]FILE]... [--raw] [--strict]
  or:  corvane-pack --trace SCRIPT [--raw] [--steps N]
  or:  corvane-pack --list PROGRAM
  or:  corvane-pack --help | --version

Makes a runnable Corvane program: a copy of the runner with the marker
"|*CVR*|" and the script appended to it. The program is PROGRAM, or else
SCRIPT's name without ".cvn" in the current folder (with ".exe" when the
runner is a Windows program, ".html" when it is the web runner); a SCRIPT
whose name does not end in ".cvn" needs -o. Its mode is
0777 less the umask. A regular file at PROGRAM is replaced in one step;
anything else there (a folder, a device, a FIFO) is refused and left as it
is, and so is a PROGRAM that is SCRIPT, the runner, a file to pack, the
packer itself, a packer beside it or a runner that it takes by default,
also through a link or a hard link. Until it is complete the program is
written under a temporary name beside it, readable by its owner alone; a
signal that ends the packer meanwhile removes it.

The script is read as UTF-8 text with LF line breaks and turned into the text
the runner reads: a leading byte order mark is dropped, every LF becomes CR LF
(an existing CR LF stays as it is, and so does a lone CR), and every character
becomes its byte in the Windows-1252 code page. A character that code page
cannot hold, or bytes that are not UTF-8, stop the packer with an error naming
SCRIPT:LINE:COLUMN (the column counts characters), and no program is written.
A SCRIPT of more than 16 MiB, or a stream that gives more (/dev/zero), is
refused. The packer prints the texts of scripts and the names of files with
their control characters shown as \t, \r, \n, \0 or \xHH.

Every packing also checks the script, as --check does, and reports what it
finds as warnings. The runner runs only the first 1000 bytes after the
marker; a longer script is packed whole, with a warning.

Modes and options:
  -o PROGRAM     the program to write
  --check        check the script and write no program: one line on standard
                 error for each place where the script silently does something
                 else than it seems to, SCRIPT:LINE:COLUMN: warning: TEXT
  --trace        run the script on the console, with no display: each line as
                 the engine reaches it ("[LINE] TEXT", numbered from 1 as the
                 checker numbers lines), what the window, the dialogs and
                 "shell" would do, and the variables left at the end. A
                 message box reads a button's number or name from a line of
                 standard input, an input box a line of text; an empty line
                 or the end of the input gives the default button and the
                 default answer. An answer that names no button of its box
                 stops the trace with status 4. Pictures are checked to
                 exist, not decoded; "shell" starts nothing. In a line,
                 control characters are shown as \t, \r, \n, \0 or \xHH, and
                 a run of N NUL characters as \0{N}. Texts are shown in
                 double quotes, with \\, \", \r, \n, \t, and \xHH for every
                 other control character, so that each reads back as it is.
                 The trace writes at most 64 MiB: the line that would pass
                 that is left out, and the run stops with one line on
                 standard error saying so, and status 3.
  --steps N      with --trace: stop the run after N lines, with one line on
                 standard error saying so and the variables as they stand
                 (default 100000; 0 for no bound)
  --add FILE     pack the file into the program, under its name as given: a
                 relative path, "/" between folders (or "\" on Windows),
                 no ".."; "./" and repeated "/" are dropped from it. A
                 symbolic link that leads out of the folder it is added
                 from is refused; give where it leads as PATH to pack it
  --add NAME=PATH  pack the file at PATH, wherever it lies (absolute, or
                   relative with ".." in it), under the name NAME, as a script
                   beside its pictures names them when it is packed from
                   another folder. A packed name never holds "=", so the first
                   "=" separates NAME from PATH: a file whose name holds "="
                   is packed with a NAME. Both forms repeatable. A script's
                   "picture" and "icon" find a packed file by that name
                   (letter case counts, "\" and "/" alike) before they look in
                   the current folder, so the program needs no files beside
                   it. The script is then padded with NUL characters or cut to
                   the 1000 bytes that run, and a mark and the files follow
                   it, so that a program cut short later is known; together
                   they may hold 64 MiB. With --check: which pictures the
                   program would read from the current folder, each with the
                   --add that packs it from beside the script.
  --list PROGRAM   print what a program holds: "runner SYSTEM VERSION" (the
                   system that its runner is for), the script
                   (UTF-8, LF line breaks, without the NUL padding; other
                   control characters than line breaks and tabs shown as
                   --trace shows them) and a line "SIZE NAME" for each
                   packed file; status 1 when the packed files are damaged
                   or cut short
  --target SYSTEM  the system the program runs on: linux (the default on
                   Linux), windows (the default on Windows) or web: one
                   page that any browser runs, with the program's bytes
                   in it base64-encoded
  --runner PATH  the runner to copy (default: the target's runner, corvane,
                 corvane.exe or corvane-web.js, beside corvane-pack, else in ../lib/corvane/
                 from corvane-pack's folder): a Corvane runner that
                 holds no script yet, and of the system that --target
                 names when both are given
  --raw          use the script's bytes as they are, with no conversion
  --strict       make warnings errors: status 1, and no program is written
  -h, --help     show this text and do nothing else
  --version      show the packer's version and do nothing else
)";

// True for the options that take the next word as their value. A name added here also needs its
// own branch in ParseCommandLine, whose last branch takes whatever is left to be --steps.
bool IsValue(const std::string& argument) {
  return argument == "-o" || argument == "--runner" || argument == "--steps" || argument == "--add" ||
         argument == "--list" || argument == "--target";
}

// A whole number of lines, written in decimal digits alone.
std::optional<uint64_t> StepCount(const std::string& text) {
  uint64_t steps = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, steps);
  // from_chars takes no sign and no leading space for an unsigned number, and stops at the first
  // character that is no digit: "12x" leaves stop at the "x", before end, and is refused. A number
  // past 64 bits gives an error code and is refused too, not cut.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return steps;
}

// The program's default name: the script's own name without ".cvn", in the
// current folder; nothing when the script's name does not end so.
std::optional<std::string> DefaultProgram(const std::string& script) {
  // Only the last part of the path counts, which is what puts the program in the current folder:
  // "scripts/calc.cvn" gives "calc".
  const std::string name = std::filesystem::path(script).filename().string();
  // A script named just ".cvn" is refused as well, since nothing would be left for the program's
  // name. Letter case counts: "calc.CVN" does not match.
  if (!name.ends_with(kScriptSuffix) || name.size() == kScriptSuffix.size()) return std::nullopt;
  return name.substr(0, name.size() - kScriptSuffix.size());
}

// What is wrong with a command line whose words each made sense; nothing
// when it is right.
std::optional<std::string> Conflict(const Options& options, int modes) {
  // modes counts how often a mode option was given, while options.mode holds only the last one. So
  // "--check --list P" arrives here with modes at 2 and is refused, and "--list P --check" is
  // caught by the test of modes further down.
  if (options.mode == Mode::List) {
    const bool alone = modes == 1 && options.script.empty() && !options.programGiven && !options.runner &&
                       options.added.empty() && !options.raw && !options.strict && !options.steps;
    if (alone) return std::nullopt;
    return "--list takes a program and nothing else";
  }
  if (options.mode == Mode::Trace && !options.added.empty()) return "--add is for packing and --check";
  if (modes > 1 || (options.mode != Mode::Pack && (options.programGiven || options.runner))) {
    return "--check and --trace write no program and take no other mode";
  }
  // From here on at most one mode option was given, and it is not --list.
  if (options.mode == Mode::Trace && options.strict) return "--strict is for packing and --check";
  if (options.mode != Mode::Trace && options.steps) return "--steps is for --trace";
  // Asked last, so that a wrong mix of options is named before a script that was left out.
  if (options.script.empty()) return "a script is needed";
  return std::nullopt;
}

}  // namespace

// The line break is added after Shown has done its work, so it is the one that ends the line; a
// line break inside a file's name comes out escaped and cannot split the message.
void Tell(std::string_view line) { std::cerr << Shown(line, TextFrom::System) << '\n'; }

void Complain(std::string_view message) { Tell("corvane-pack: " + std::string(message)); }

std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  // Help and version are kept apart from options.mode, so that a --check or --trace later on the
  // line does not replace them. --help wins over --version in either order: it overwrites, while
  // --version only fills an empty place.
  std::optional<Mode> shown;
  int modes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      shown = Mode::Help;
    } else if (argument == "--version") {
      shown = shown.value_or(Mode::Version);
    } else if (argument == "--raw") {
      options.raw = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument == "--check" || argument == "--trace") {
      options.mode = argument == "--check" ? Mode::Check : Mode::Trace;
      // Counted even when the same mode comes twice, so "--check --check" is a conflict too.
      ++modes;
    } else if (IsValue(argument)) {
      // An empty value names no file; --steps says so itself.
      if (i + 1 == argc || (argv[i + 1][0] == '\0' && argument != "--steps")) {
        // The test for the last word comes first and keeps the second one from reading argv[argc],
        // which is a null pointer. An empty value for --steps passes here and is refused by
        // StepCount.
        Complain(argument + " needs a value");
        return std::nullopt;
      }
      // Stepping i past the value keeps the loop from reading it as an option: "-o --raw" names a
      // program "--raw". When an option is repeated the later value replaces the earlier one,
      // except for --add, which collects them.
      const std::string value = argv[++i];
      if (argument == "-o") {
        options.program = value;
        options.programGiven = true;
      } else if (argument == "--runner") {
        options.runner = value;
      } else if (argument == "--target") {
        const Target* target = FindTarget(value);
        if (!target) {
          Complain("unknown target " + value + "; the targets are " + TargetNames());
          return std::nullopt;
        }
        // options.target is a string_view, so it takes the name held by the target's row; value is
        // gone at the end of this turn of the loop.
        options.target = target->name;
        options.targetGiven = true;
      } else if (argument == "--add") {
        // Kept as typed, NAME= included; it is split only when the files are read or compared with
        // the program's path.
        options.added.push_back(value);
      } else if (argument == "--list") {
        options.mode = Mode::List;
        options.listed = value;
        ++modes;
      } else if (!(options.steps = StepCount(value))) {
        // The condition tests whether StepCount gave a number, not whether that number is zero, so
        // "--steps 0" is accepted and means no bound.
        Complain("--steps takes a number of lines, 0 for no bound: " + value);
        return std::nullopt;
      }
    } else if (argument.starts_with("-")) {
      // Reached by a lone "-" as well. A script whose name starts with "-" has to be given with a
      // folder, as "./-calc.cvn".
      Complain("unknown option " + argument);
      return std::nullopt;
    } else if (options.script.empty()) {
      options.script = argument;
    } else {
      Complain("more than one script: " + argument);
      return std::nullopt;
    }
  }
  if (shown) {
    // Returns before the conflicts and the default name are looked at, so --help needs no script.
    // The loop has still read every word, so an unknown option beside --help is refused.
    options.mode = *shown;
    return options;
  }
  // Judged only after the loop, because options may come in any order: in "--steps 5 --trace
  // calc.cvn" the mode is not yet known when --steps is read.
  if (const auto conflict = Conflict(options, modes)) {
    Complain(*conflict);
    return std::nullopt;
  }
  if (options.mode == Mode::Pack && !options.programGiven) {
    const auto program = DefaultProgram(options.script);
    if (!program) {
      Complain(options.script + " does not end in \".cvn\"; name the program with -o PROGRAM");
      return std::nullopt;
    }
    // Still without the ending of the target's system: programGiven stays false, and that tells
    // Pack to append the runner's suffix, so "calc" can become "calc.exe".
    options.program = *program;
  }
  return options;
}

std::string HelpText() {
  std::string text(kHelp);
  text += "\nExit status:\n";
  for (const auto& row : kExitStatuses) {
    // The rows come from the same enum whose values the packer returns, so numbers and meanings
    // here follow the table: kWrongCommandLine gives "  2  wrong command line".
    text += "  " + std::to_string(row.status) + "  " + std::string(row.meaning) + "\n";
  }
  return text;
}

}  // namespace corvane::pack
