#include "startup/error_report.h"

#include <cstdio>

#include "core/shown_text.h"

namespace corvane::modMain {
namespace {

// The line as its author wrote it: without the NUL characters that fill up
// the script window after a short script's last line.
std::string_view WrittenLine(std::string_view text) { return text.substr(0, text.find_last_not_of('\0') + 1); }

}  // namespace

std::string DescriptionOf(const Error& error) {
  std::string description = error.what();
  if (!error.file().empty()) description += ": \"" + EscapedControls(error.file()) + "\"";
  return description;
}

std::string RunTimeErrorLine(const Error& error) {
  std::string line = "run-time error " + std::to_string(error.number()) + ": " + DescriptionOf(error);
  if (error.line() != 0) line += " (line " + std::to_string(error.line()) + ")";
  return line;
}

std::string RunTimeErrorText(const Error& error) {
  std::string text = "Run-time error " + std::to_string(error.number()) + ": " + DescriptionOf(error);
  if (error.line() != 0) {
    text += "\nLine " + std::to_string(error.line()) + ": ";
    text += WrittenLine(error.lineText());
  }
  return text;
}

// The program's name as the system gave it, and a text that may hold a
// script's file names and lines: neither reaches the terminal raw.
void ErrorReport::Line(std::string_view text) const {
  const std::string line = Shown(programName_, TextFrom::System) + ": " + Shown(text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

int ErrorReport::RunTimeError(const Error& error, Dialogs& dialogs) const {
  Line(RunTimeErrorLine(error));
  dialogs.FailureBox(RunTimeErrorText(error), "Run-time error");
  return kRunTimeErrorStatus;
}

// The program has no script to run; it says so in a box as well, since a
// program started from a desktop has no console.
int ErrorReport::UnreadableOwnFile(const OwnFileUnreadable& error, Dialogs& dialogs) const {
  Line(std::string("cannot read the program's own file: ") + error.what());
  dialogs.FailureBox(std::string("Cannot read the program's own file: ") + error.what(), programName_);
  return kRunTimeErrorStatus;
}

int ErrorReport::Failure(std::string_view description) const {
  Line("run-time error: " + std::string(description));
  return kRunTimeErrorStatus;
}

int ErrorReport::Failure(std::string_view description, Dialogs& dialogs) const {
  Failure(description);
  dialogs.FailureBox("Run-time error: " + std::string(description), "Run-time error");
  return kRunTimeErrorStatus;
}

std::string ExpressionErrorLine(const Error& error, int line) {
  return "line " + std::to_string(line) + ": " + error.what();
}

void ErrorReport::ExpressionError(const Error& error, int line) const { Line(ExpressionErrorLine(error, line)); }

}  // namespace corvane::modMain
