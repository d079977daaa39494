// The CRC-32 of zlib and PNG (polynomial 0xEDB88320), for the table of
// packed files.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace corvane
