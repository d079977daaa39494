// The one error type of the runner: every failure carries one of these kinds.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace corvane {

enum class ErrorKind {
  InvalidArgument,
  DivisionByZero,
  Overflow,
  TypeMismatch,
  IndexOutOfRange,
  FileNotFound,
  InvalidPicture,
  AlreadyLoaded,
  ElementDoesNotExist,
};

// The number shown in the run-time error report (listed in the README).
int ErrorNumber(ErrorKind kind);
const char* ErrorDescription(ErrorKind kind);

class Error : public std::exception {
 public:
  explicit Error(ErrorKind kind) : kind_(kind) {}
  ErrorKind kind() const { return kind_; }
  int number() const { return ErrorNumber(kind_); }
  const char* what() const noexcept override { return ErrorDescription(kind_); }

  // Where a run-time error happened, as the line loop tells it on the way
  // out: the one-based line number (0 for none) and the line as the script
  // has it.
  int line() const { return line_; }
  const std::string& lineText() const { return lineText_; }
  void SetLine(int line, std::string_view text) {
    line_ = line;
    lineText_ = text;
  }

  // The file as the script named it, for a file or a picture that cannot be
  // had; empty for other errors.
  const std::string& file() const { return file_; }
  void SetFile(std::string_view file) { file_ = file; }

  // The system's own reason why a file could not be read, such as
  // "Permission denied", for the tools' messages; empty when it gave none.
  const std::string& reason() const { return reason_; }
  void SetReason(std::string_view reason) { reason_ = reason; }

 private:
  ErrorKind kind_;
  int line_ = 0;
  std::string lineText_;
  std::string file_;
  std::string reason_;
};

}  // namespace corvane
