// The window system's pictures, decoded where the run window is still
// served (frmRun::WhileServed): a picture that takes long to decode leaves
// the window answering, and a close during it ends the program at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/images.h"
#include "window/frm_run.h"

namespace corvane {

class ServedImages : public Images {
 public:
  ServedImages(Images& images, frmRun& window) : images_(images), window_(window) {}

  PictureRef LoadPicture(const std::string& path) override {
    PictureRef picture;
    window_.WhileServed([&] { picture = images_.LoadPicture(path); });
    return picture;
  }
  PictureRef LoadPictureData(std::string_view bytes) override {
    PictureRef picture;
    window_.WhileServed([&] { picture = images_.LoadPictureData(bytes); });
    return picture;
  }

 private:
  Images& images_;
  frmRun& window_;
};

}  // namespace corvane
