// Reading files whole, and the running program's own executable file, for
// the start-up that finds the script appended to it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/byte_reader.h"

namespace corvane {

// The whole file as bytes, one character a byte. A missing or unreadable
// file, or one that is no regular file, raises FileNotFound with the
// system's reason. Nothing is ever created or written.
std::string ReadWholeFile(const std::filesystem::path& path);

// The running executable itself, whatever its name or extension, opened
// for reading in pieces. Raises OwnFileUnreadable when the program may not
// read its own file.
std::unique_ptr<ByteReader> OpenOwnExecutable();

// Where the running executable lies, with links resolved.
std::filesystem::path OwnExecutablePath();

}  // namespace corvane
