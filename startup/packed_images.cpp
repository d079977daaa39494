#include "startup/packed_images.h"

#include "core/error.h"

namespace corvane {

PictureRef PackedImages::LoadPicture(const std::string& path) {
  const layout::PackedFile* packed = path.empty() || !ownFile_ ? nullptr : packed_.Find(path);
  if (!packed) return images_.LoadPicture(path);
  const auto bytes = layout::ReadPackedFile(*ownFile_, *packed);
  // The program's file has become shorter since it started.
  if (!bytes) throw Error(ErrorKind::FileNotFound);
  return images_.LoadPictureData(*bytes);
}

}  // namespace corvane
