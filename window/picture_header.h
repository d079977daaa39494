// The sizes that an image file's header declares, read before any decoder
// sees the file: a PNG's, a BMP's, a JPEG's first frame, every frame of a
// GIF and its screen, every image of an ICO.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_reader.h"

namespace corvane {

struct PictureSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;

  bool operator==(const PictureSize&) const = default;
};

struct DeclaredSizes {
  // Each image of the file once: for an ICO as its own header says.
  std::vector<PictureSize> images;
  // The screen that a GIF's frames are shown on.
  PictureSize canvas;
};

// Nothing for a file of another format, or one cut short before its header
// has said it: the decoders decide about those.
DeclaredSizes DeclaredPictureSizes(ByteReader& file);

}  // namespace corvane
