// The runner's image at the start of a runner or a program file, read in
// blocks: a runner of any size is scanned and copied without being held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/executable_file.h"
#include "platform/byte_reader.h"
#include "startup/runner_stamp.h"

namespace corvane::pack {

// The runner's first stamp in the file's first imageSize bytes; nothing when
// they hold none.
std::optional<RunnerStamp> StampInImage(ByteReader& file, std::uint64_t imageSize);

// The first bytes of the file, which tell the runners made before stamps
// named their system apart.
std::string ImageStart(ByteReader& file);

// Hands the file's first imageSize bytes to write, a block at a time.
void CopyImage(ByteReader& file, std::uint64_t imageSize, const WriteBytes& write);

}  // namespace corvane::pack
