// The console trace: runs a script as the runner would, with no display,
// and prints each line as the engine reaches it, what the window, the
// dialogs and the program start would do, and the variables the run leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane {

enum class TraceEnd { ScriptEnded, StepBoundReached, OutputBoundReached };

// An answer on standard input that the dialog has no button for: no user
// could have answered so, and the trace stops. what() names the dialog and
// the answer.
class AnswerDoesNotFit : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// packed: the script as the packer appends it; the run sees its first 1000
// bytes, filled up with NUL characters, as the runner does. An error that
// ends the run leaves as corvane::Error, after the trace up to it, and an
// answer that does not fit as AnswerDoesNotFit. Lines are numbered from 1.
// maxSteps: the run stops before its line number maxSteps + 1 (0: never),
// and the variables printed are those at the stop.
// complain: takes the line that the program writes on standard error for an
// error that the engine reports and goes on from, "line L: DESCRIPTION".
// maxBytes: the output is whole lines of at most that many bytes together
// (0: no bound); the run stops before the line after the first that did not
// fit, and prints no more.
TraceEnd Trace(std::string_view packed, std::istream& answers, std::ostream& out, uint64_t maxSteps = 0,
               const std::function<void(const std::string&)>& complain = {}, uint64_t maxBytes = 0);

}  // namespace corvane
