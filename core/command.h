// One row of a command table: the name that scripts call, the entry that
// runs it, and what the checker knows of it. The engine is given a table of
// such rows when it is made; the commands layer holds the one table.
#pragma once

#include <span>
#include <string_view>

#include "core/argument_list.h"
#include "core/value.h"

namespace corvane {

struct Platform;

using CommandEntry = Value (*)(const ArgumentList& args, Platform& platform);
// An entry that stores its result into `result` where it stands, using the
// room of the text that it holds. It changes `result` only after its last
// read and check, so an error leaves it as it was.
using CommandEntryInPlace = void (*)(const ArgumentList& args, Platform& platform, Value& result);

// The entry that gives the in-place entry's result as a value of its own.
template <CommandEntryInPlace inPlace>
Value Giving(const ArgumentList& args, Platform& platform) {
  Value result;
  inPlace(args, platform, result);
  return result;
}

// What a command gives: nothing (Empty), the answer of a dialog, which a
// call may well drop, or the value that a text function computes.
enum class CommandResult { None, Answer, Computed };

// What a command does that the order of a script's lines matters for.
enum class CommandEffect {
  Other,      // nothing of that kind
  Shows,      // makes the window visible
  Hides,      // makes the window invisible
  Draws,      // draws on the window's surface
  Clears,     // clears the window's drawing
  ReadsFile,  // reads the picture file that its first argument names
  MakesBox,   // creates the output box
  WritesBox,  // writes into the output box
};

struct Command {
  std::string_view name;
  CommandEntry entry;
  int arguments;  // the highest index the entry reads, plus one
  CommandResult result;
  CommandEffect effect = CommandEffect::Other;
  // The same entry storing in place, for the commands with a computed
  // result; null for the others.
  CommandEntryInPlace inPlace = nullptr;
};

// The rows, in the one order that the editor files and the tests follow too;
// a name is found by exact match, so the order decides nothing at run time.
using CommandTable = std::span<const Command>;

// The row whose name equals the lower-cased name, or null.
const Command* FindCommand(CommandTable table, std::string_view lowerCaseName);

}  // namespace corvane
