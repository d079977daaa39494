#include "qt/qt_images.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <memory>

#include "core/error.h"
#include "qt/qt_picture.h"
#include "qt/text_conversion.h"

namespace corvane {
namespace {

PictureRef Decoded(QImage image) {
  if (image.isNull()) throw Error(ErrorKind::InvalidPicture);
  return std::make_shared<QtPicture>(std::move(image));
}

}  // namespace

PictureRef QtImages::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  const QString filePath = ToQString(path);
  // A directory is no file either, so it is "file not found" as well.
  if (!QFileInfo(filePath).isFile()) throw Error(ErrorKind::FileNotFound);
  return Decoded(QImageReader(filePath).read());
}

PictureRef QtImages::LoadPictureData(std::string_view bytes) {
  // The bytes are only read here, so Qt may look at them without a copy.
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  return Decoded(QImageReader(&buffer).read());
}

}  // namespace corvane
