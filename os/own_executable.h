// The running program's own executable file, for the start-up that finds
// the script appended to it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/byte_reader.h"

namespace corvane {

// The running executable itself, whatever its name or extension, opened
// for reading in pieces. Raises OwnFileUnreadable when the program may not
// read its own file.
std::unique_ptr<ByteReader> OpenOwnExecutable();

// Where the running executable lies, with links resolved.
std::filesystem::path OwnExecutablePath();

}  // namespace corvane
