// Pictures read with the Windows imaging component: BMP, PNG, GIF, JPEG and
// ICO, as on Linux, and no other format.
#pragma once

#include "platform/images.h"

namespace corvane::win32 {

class Win32Images : public Images {
 public:
  // The empty path gives the empty picture; no file is "file not found", a
  // file that is no picture of those formats "invalid picture".
  PictureRef LoadPicture(const std::string& path) override;
  // The format is told by the bytes themselves.
  PictureRef LoadPictureData(std::string_view bytes) override;
};

}  // namespace corvane::win32
