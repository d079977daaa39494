// What the runner tells its user when something goes wrong, the same for
// every window system: each line on standard error starts with the
// program's name, and the boxes are shown through the dialogs interface.
#pragma once

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/own_file_error.h"
#include "platform/dialogs.h"
#include "platform/exit_status.h"

namespace corvane::modMain {

using corvane::kNoDisplayStatus;
using corvane::kRunTimeErrorStatus;

// The error's description, with the file as the script gave it where there
// is one, its control characters escaped: File not found: "sky.png".
std::string DescriptionOf(const Error& error);

// run-time error N: DESCRIPTION (line L)
std::string RunTimeErrorLine(const Error& error);

// line L: DESCRIPTION, for an error that the engine reports and goes on.
std::string ExpressionErrorLine(const Error& error, int line);

// The "Run-time error" box's text: Run-time error N: DESCRIPTION, and on a
// line of its own Line L: TEXT, the line as the script has it.
std::string RunTimeErrorText(const Error& error);

class ErrorReport {
 public:
  // programName: as ProgramName gives it.
  explicit ErrorReport(std::string programName) : programName_(std::move(programName)) {}

  const std::string& programName() const { return programName_; }

  // NAME: TEXT on standard error, the 8-bit text in UTF-8, both with their
  // control characters shown escaped.
  void Line(std::string_view text) const;

  // On standard error and in the "Run-time error" box; the exit status.
  int RunTimeError(const Error& error, Dialogs& dialogs) const;
  int UnreadableOwnFile(const OwnFileUnreadable& error, Dialogs& dialogs) const;
  // A failure of none of the numbered kinds, which nothing should raise
  // (a call into the window system that failed unforeseen): "run-time
  // error: DESCRIPTION", and the box where the dialogs can still be had.
  int Failure(std::string_view description) const;
  int Failure(std::string_view description, Dialogs& dialogs) const;

  // NAME: line L: DESCRIPTION, beside the "Error" box that the engine shows.
  void ExpressionError(const Error& error, int line) const;

 private:
  std::string programName_;
};

}  // namespace corvane::modMain
