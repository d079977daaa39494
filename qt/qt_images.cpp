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

// The formats that the Windows window reads too; Qt's other readers (PPM,
// XPM, SVG and the rest) are left out, so that a program shows the same
// pictures on both systems.
bool IsSharedFormat(const QByteArray& format) {
  for (const char* shared : {"bmp", "png", "gif", "jpeg", "jpg", "ico"}) {
    if (format == shared) return true;
  }
  return false;
}

PictureRef Decoded(QImageReader& reader) {
  if (!IsSharedFormat(reader.format())) throw Error(ErrorKind::InvalidPicture);
  QImage image = reader.read();
  if (image.isNull()) throw Error(ErrorKind::InvalidPicture);
  return std::make_shared<QtPicture>(std::move(image));
}

}  // namespace

PictureRef QtImages::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  const QString filePath = ToQString(path);
  // A directory is no file either, so it is "file not found" as well.
  if (!QFileInfo(filePath).isFile()) throw Error(ErrorKind::FileNotFound);
  QImageReader reader(filePath);
  return Decoded(reader);
}

PictureRef QtImages::LoadPictureData(std::string_view bytes) {
  // The bytes are only read here, so Qt may look at them without a copy.
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Decoded(reader);
}

}  // namespace corvane
