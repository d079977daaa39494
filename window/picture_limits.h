// The largest picture that a window shows, the same on every system: at
// most 16,384 pixels a side and 64 megapixels (67,108,864 pixels, 256 MiB
// at 32 bits a pixel), the images of one file together (a GIF's frames, an
// ICO's images). A file whose header declares more is refused before any
// decoder reads it, so that no header makes a decoder take gigabytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/byte_reader.h"

namespace corvane {

inline constexpr std::uint64_t kLargestPictureSide = 16384;
inline constexpr std::uint64_t kLargestPictureArea = std::uint64_t{64} << 20;

// Whether a decoded picture of that size is shown.
bool IsWithinPictureLimits(std::uint64_t width, std::uint64_t height);

// "Invalid picture" when the file's header declares more than the limits.
void RefuseOversizedPicture(ByteReader& file);
void RefuseOversizedPicture(std::string_view bytes);

}  // namespace corvane
