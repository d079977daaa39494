// The file that a check program is given, read whole; on a failure the
// program says why and gives up with 2, as it does for a wrong command line.
#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "core/error.h"
#include "os/read_whole_file.h"

inline std::optional<std::string> ReadNamedFile(const char* path) {
  try {
    return corvane::ReadWholeFile(path);
  } catch (const corvane::Error& error) {
    std::cerr << path << ": " << error.what() << '\n';
    return std::nullopt;
  }
}
