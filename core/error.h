// The one error type of the runner: every failure carries one of these kinds.
#pragma once

#include <exception>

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

 private:
  ErrorKind kind_;
};

}  // namespace corvane
