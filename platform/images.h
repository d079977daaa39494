// Image loading for the window's icon and background picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// A loaded picture; what it holds is the window layer's business.
class Picture {
 public:
  virtual ~Picture() = default;
};

// The empty picture is the null reference.
using PictureRef = std::shared_ptr<const Picture>;

class Images {
 public:
  virtual ~Images() = default;
  // The empty path gives the empty picture; no file is "file not found", a
  // file that is no readable image "invalid picture".
  virtual PictureRef LoadPicture(const std::string& path) = 0;
  // The same for the bytes of an image file held in memory: bytes that are
  // no readable image are "invalid picture".
  virtual PictureRef LoadPictureData(std::string_view bytes) = 0;
};

}  // namespace corvane
