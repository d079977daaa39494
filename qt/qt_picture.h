// A loaded picture as the Qt window shows it: one image.
#pragma once

#include <QImage>
#include <utility>

#include "platform/images.h"

namespace corvane {

class QtPicture : public Picture {
 public:
  explicit QtPicture(QImage image) : image_(std::move(image)) {}
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace corvane
