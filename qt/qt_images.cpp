#include "qt/qt_images.h"

#include <QFileInfo>
#include <QImageReader>
#include <memory>

#include "core/error.h"
#include "qt/qt_picture.h"
#include "qt/text_conversion.h"

namespace corvane {

PictureRef QtImages::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  const QString filePath = ToQString(path);
  // A directory is no file either, so it is "file not found" as well.
  if (!QFileInfo(filePath).isFile()) throw Error(ErrorKind::FileNotFound);
  QImage image = QImageReader(filePath).read();
  if (image.isNull()) throw Error(ErrorKind::InvalidPicture);
  return std::make_shared<QtPicture>(std::move(image));
}

}  // namespace corvane
