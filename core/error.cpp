/*
 * Gives each error kind its number and its text.
 */
#include "core/error.h"

namespace corvane {

// Follows the enumerator order: InvalidArgument is 1, FileNotFound 6. A kind inserted in the
// middle would renumber those after it.
int ErrorNumber(ErrorKind kind) { return static_cast<int>(kind) + 1; }

const char* ErrorDescription(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::InvalidArgument: return "Invalid argument";
    case ErrorKind::DivisionByZero: return "Division by zero";
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::TypeMismatch: return "Type mismatch";
    case ErrorKind::IndexOutOfRange: return "Index out of range";
    case ErrorKind::FileNotFound: return "File not found";
    case ErrorKind::InvalidPicture: return "Invalid picture";
    case ErrorKind::AlreadyLoaded: return "Already loaded";
    case ErrorKind::ElementDoesNotExist: return "Element does not exist";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

}  // namespace corvane
