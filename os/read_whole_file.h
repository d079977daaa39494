// Reading a file whole, for the tools and the tests that take a script, a
// runner or a packed file in one piece.
#pragma once

#include <filesystem>
#include <string>

namespace corvane {

// The whole file as bytes, one character a byte. A missing or unreadable
// file, or one that is no regular file, raises FileNotFound with the
// system's reason. Nothing is ever created or written.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace corvane
