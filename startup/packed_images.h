// The window system's pictures, with the files packed into the program looked
// up first: a packed file is read from the program's own file when a script
// asks for it, through the file opened at start, so that a file put in the
// program's place meanwhile is never read; nothing is written anywhere.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/images.h"
#include "platform/byte_reader.h"
#include "startup/packed_files.h"

namespace corvane {

class PackedImages : public Images {
 public:
  PackedImages(Images& images, layout::PackedFiles packed, std::unique_ptr<ByteReader> ownFile)
      : images_(images), packed_(std::move(packed)), ownFile_(std::move(ownFile)) {}

  // A packed file of that name, else the file system, as the window system
  // reads it.
  PictureRef LoadPicture(const std::string& path) override;
  PictureRef LoadPictureData(std::string_view bytes) override { return images_.LoadPictureData(bytes); }

 private:
  Images& images_;
  layout::PackedFiles packed_;
  std::unique_ptr<ByteReader> ownFile_;  // none when nothing is packed
};

}  // namespace corvane
