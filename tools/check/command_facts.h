// What the checker knows of each command beyond its name: how many
// arguments it reads and whether it gives a result.
#pragma once

#include <string_view>

namespace corvane::check {

// What a command gives: nothing (Empty), the answer of a dialog, which a
// call may well drop, or the value that a text function computes.
enum class Result { None, Answer, Value };

struct CommandFacts {
  std::string_view name;
  int arguments;  // the highest index the entry reads, plus one
  Result result;
};

// The facts of the command with this lower-case name, or null.
const CommandFacts* FactsOf(std::string_view lowerCaseName);

// The command name nearest to a name that is none, within two edits (one
// for a name of three characters or fewer); empty when none is that near.
std::string_view NearestCommand(std::string_view lowerCaseName);

}  // namespace corvane::check
