// The packer's exit statuses: one table, which --help prints as it stands.
#pragma once

#include <string_view>

namespace corvane::pack {

enum ExitStatus : int {
  kDone = 0,
  kFailed = 1,
  kWrongCommandLine = 2,
  kStepBound = 3,
  kAnswerDoesNotFit = 4,
};

struct ExitStatusRow {
  ExitStatus status;
  std::string_view meaning;
};

inline constexpr ExitStatusRow kExitStatuses[] = {
    {kDone, "done: the program was written, the check passed, or the run ended"},
    {kFailed, "failed, and nothing was written; or the run ended with a run-time error"},
    {kWrongCommandLine, "wrong command line"},
    {kStepBound, "the trace stopped at its step bound or its bound of output"},
    {kAnswerDoesNotFit, "a trace answer that does not fit its dialog"},
};

}  // namespace corvane::pack
