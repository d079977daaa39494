// Pictures read from image files by Qt's image readers (BMP, PNG, GIF, JPEG
// and ICO among them); an icon file gives its first image.
#pragma once

#include "platform/images.h"

namespace corvane {

class QtImages : public Images {
 public:
  PictureRef LoadPicture(const std::string& path) override;
  // The format is told by the bytes themselves.
  PictureRef LoadPictureData(std::string_view bytes) override;
};

}  // namespace corvane
