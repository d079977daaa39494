// The runner's image at the start of a runner or a program file, read in
// blocks: a runner of any size is scanned and copied without being held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/executable_file.h"
#include "platform/byte_reader.h"

namespace corvane::pack {

// The version that the runner's stamp names in the file's first imageSize
// bytes; nothing when they hold no stamp.
std::optional<std::string> VersionInImage(ByteReader& file, std::uint64_t imageSize);

// A Windows program starts with the two letters of its DOS header.
bool IsWindowsProgram(ByteReader& file);

// Hands the file's first imageSize bytes to write, a block at a time.
void CopyImage(ByteReader& file, std::uint64_t imageSize, const WriteBytes& write);

}  // namespace corvane::pack
