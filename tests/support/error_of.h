// The kind of the error an operation raises, or nothing when it raises none.
#pragma once

#include <functional>
#include <optional>

#include "core/error.h"

namespace corvane::testing {

inline std::optional<ErrorKind> ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Error& error) {
    return error.kind();
  }
  return std::nullopt;
}

}  // namespace corvane::testing
