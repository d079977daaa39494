// Pictures in the page: a page has no file system, so only the files packed
// into the program are pictures; their bytes are decoded by the browser.
#pragma once

#include "platform/images.h"

namespace corvane::web {

class WebImages : public Images {
 public:
  // The empty path gives the empty picture; any other is "file not found".
  PictureRef LoadPicture(const std::string& path) override;
  // BMP, PNG, GIF, JPEG and ICO, recognised by their first bytes as the
  // desktop runners read them; anything else is "invalid picture".
  PictureRef LoadPictureData(std::string_view bytes) override;
};

}  // namespace corvane::web
