// The window system's pictures, with the files packed into the program looked
// up first: a packed file is read from the program's own file when a script
// asks for it, and never written anywhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/images.h"
#include "platform/byte_reader.h"
#include "startup/packed_files.h"

namespace corvane {

class PackedImages : public Images {
 public:
  using OpenOwnFile = std::function<std::unique_ptr<ByteReader>()>;

  PackedImages(Images& images, layout::PackedFiles packed, OpenOwnFile openOwnFile)
      : images_(images), packed_(std::move(packed)), openOwnFile_(std::move(openOwnFile)) {}

  // A packed file of that name, else the file system, as the window system
  // reads it.
  PictureRef LoadPicture(const std::string& path) override;
  PictureRef LoadPictureData(std::string_view bytes) override { return images_.LoadPictureData(bytes); }

 private:
  Images& images_;
  layout::PackedFiles packed_;
  OpenOwnFile openOwnFile_;
};

}  // namespace corvane
