#include "qt/qt_images.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>
#include <memory>

#include "core/error.h"
#include "qt/qt_picture.h"
#include "qt/text_conversion.h"
#include "window/picture_limits.h"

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

// Qt's readers, and libpng itself, write their complaints about a damaged
// file to standard error; the runner reports a picture it cannot show as its
// own error, and says nothing about one that it shows, as the Windows runner.
class QuietReaders {
 public:
  QuietReaders()
      : previousHandler_(qInstallMessageHandler(Drop)), savedError_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0 && savedError_ >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietReaders() {
    if (savedError_ >= 0) {
      dup2(savedError_, STDERR_FILENO);
      close(savedError_);
    }
    qInstallMessageHandler(previousHandler_);
  }
  QuietReaders(const QuietReaders&) = delete;
  QuietReaders& operator=(const QuietReaders&) = delete;

 private:
  static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
  QtMessageHandler previousHandler_;
  int savedError_;
};

// The file's header, read by byte position.
class FileBytes : public ByteReader {
 public:
  explicit FileBytes(QFile& file) : file_(file) {}
  std::uint64_t Size() const override { return static_cast<std::uint64_t>(file_.size()); }
  void ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    const auto wanted = static_cast<qint64>(buffer.size());
    if (!file_.seek(static_cast<qint64>(offset)) || file_.read(buffer.data(), wanted) != wanted) {
      throw Error(ErrorKind::InvalidPicture);
    }
  }

 private:
  QFile& file_;
};

// Room for the largest picture at 64 bits a pixel, the widest that Qt's
// readers decode into; the limits themselves are the window's.
constexpr int kDecodingLimitMiB = static_cast<int>(kLargestPictureArea * 8 >> 20);

PictureRef Decoded(QImageReader& reader) {
  const QuietReaders quiet;
  if (!IsSharedFormat(reader.format())) throw Error(ErrorKind::InvalidPicture);
  QImageReader::setAllocationLimit(kDecodingLimitMiB);
  QImage image = reader.read();
  if (image.isNull() || !IsWithinPictureLimits(static_cast<std::uint64_t>(image.width()),
                                               static_cast<std::uint64_t>(image.height()))) {
    throw Error(ErrorKind::InvalidPicture);
  }
  return std::make_shared<QtPicture>(std::move(image));
}

}  // namespace

PictureRef QtImages::LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  const QString filePath = ToQString(path);
  // A directory is no file either, so it is "file not found" as well.
  if (!QFileInfo(filePath).isFile()) throw Error(ErrorKind::FileNotFound);
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) throw Error(ErrorKind::InvalidPicture);
  FileBytes header(file);
  RefuseOversizedPicture(header);
  QImageReader reader(filePath);
  return Decoded(reader);
}

PictureRef QtImages::LoadPictureData(std::string_view bytes) {
  // The bytes are only read here, so Qt may look at them without a copy.
  RefuseOversizedPicture(bytes);
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Decoded(reader);
}

}  // namespace corvane
