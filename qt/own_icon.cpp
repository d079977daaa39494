#include "qt/own_icon.h"

#include <QImage>
#include <QPixmap>

#include "qt/own_icon_pixels.h"

namespace corvane {

QIcon OwnIcon() {
  QIcon icon;
  for (const own_icon::Image& image : own_icon::kImages) {
    // The image only reads the pixels; the pixmap takes a copy of them.
    const QImage pixels(reinterpret_cast<const uchar*>(image.argb), image.side, image.side, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(pixels));
  }
  return icon;
}

}  // namespace corvane
