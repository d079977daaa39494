// Calls one entry of the command table as RunCommand does, on the recording
// stand-in, and catches the error it raises.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_table.h"
#include "core/error.h"
#include "tests/support/recording_platform.h"

namespace corvane {

// Failure messages show a value's kind and text form.
inline void PrintTo(const Value& value, std::ostream* out) {
  static const char* const kKinds[] = {"Empty", "Text", "Double", "Long", "Integer"};
  *out << kKinds[static_cast<int>(value.kind())] << " \"" << TextForm(value) << '"';
}

inline std::ostream& operator<<(std::ostream& out, ErrorKind kind) { return out << ErrorDescription(kind); }

namespace testing {

using Log = std::vector<std::string>;

struct Outcome {
  Value result;
  std::optional<ErrorKind> error;
  std::string file;  // the file that the error names
};

inline Outcome CallEntry(RecordingPlatform& recorder, std::string_view name,
                         const std::vector<std::string>& elements) {
  const Command* command = FindCommand(commands::Table(), name);
  if (command == nullptr) {
    ADD_FAILURE() << "no command " << name;
    return {};
  }
  Platform platform = recorder.platform();
  try {
    return {command->entry(ArgumentList(elements), platform), std::nullopt, {}};
  } catch (const Error& error) {
    return {Value(), error.kind(), error.file()};
  }
}

}  // namespace testing
}  // namespace corvane
