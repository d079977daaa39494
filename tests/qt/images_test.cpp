/*
 * Loads pictures through QtImages from files and from memory, and checks their size and colour or
 * the kind of error raised. Nearly all of them come from one small single-coloured sample, which
 * Qt encodes, except for the GIF that is put together by hand. Each test has its own temporary
 * folder; the fixture's helpers write into it, load a picture that should be good, or catch the
 * error of one that should not.
 */
#include "qt/qt_images.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"
#include "qt/qt_picture.h"

namespace corvane {
namespace {

class Images : public testing::Test {
 protected:
  std::string PathOf(const QString& name) const { return dir_.filePath(name).toStdString(); }

  void WriteFile(const QString& name, const QByteArray& contents) const {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }

  // The reference points into the picture held by picture_, so it is good only until the next call
  // or the end of the test.
  const QImage& Loaded(const std::string& path) {
    picture_ = images_.LoadPicture(path);
    const auto* qtPicture = dynamic_cast<const QtPicture*>(picture_.get());
    // Throws because an ASSERT cannot be used in a function that returns a value; GoogleTest
    // reports the exception as a failure.
    if (!qtPicture) throw std::logic_error("not a QtPicture");
    return qtPicture->image();
  }

  // The kind of error raised, or nothing when none is.
  std::optional<ErrorKind> ErrorOf(const std::string& path) {
    // Catches only the program's own Error. Any other exception passes through and fails the test.
    try {
      images_.LoadPicture(path);
    } catch (const Error& error) {
      return error.kind();
    }
    return std::nullopt;
  }

  // The folder and its files are deleted when the fixture is destroyed.
  QTemporaryDir dir_;
  QtImages images_;
  PictureRef picture_;
};

QImage Sample() {
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 40));
  return image;
}

// Qt writes no GIF, so this one is written by hand: a table of two colours
// and every pixel a 3-bit code after a clear code, so no code table grows.
QByteArray SampleGif() {
  const QImage sample = Sample();
  const QColor colour = sample.pixelColor(0, 0);
  QByteArray gif("GIF89a");
  // GIF stores numbers with the low byte first, so the width 24 is written as 0x18, 0x00.
  const auto word = [&gif](int value) { gif.append(char(value & 0xFF)).append(char(value >> 8)); };
  const auto size = [&] { word(sample.width()); word(sample.height()); };
  size();
  // The length is given because the text holds zero bytes, at which it would otherwise end.
  gif.append("\x80\0\0", 3);
  // The sample's colour is entry 0 of the table; the three zeros make entry 1 black.
  gif.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue())).append(3, '\0');
  gif.append(',');
  word(0);
  word(0);
  size();
  gif.append('\0');

  // With a smallest code size of 2, the codes 0 to 3 are colours, 4 clears the code table and 5
  // ends the data, and each code takes 3 bits.
  constexpr unsigned kClear = 4, kEnd = 5, kColour = 0;
  QByteArray codes;
  unsigned bits = 0, count = 0;
  const auto put = [&](unsigned code) {
    // Packs the codes from the lowest bit up. Codes 4, 0, 4 give 4 + (4 << 6) = 260 in 9 bits:
    // byte 4 goes out, and one bit of value 1 waits for the next code.
    bits |= code << count;
    for (count += 3; count >= 8; count -= 8, bits >>= 8) codes.append(char(bits & 0xFF));
  };
  for (int pixel = 0; pixel < sample.width() * sample.height(); ++pixel) {
    put(kClear);
    put(kColour);
  }
  put(kEnd);
  // 384 pixels take 768 codes, and with the end code that is 2307 bits, or 288 bytes and 3 bits
  // over. Those last bits are written here.
  if (count > 0) codes.append(char(bits));

  gif.append('\2');  // the smallest code size
  // A data block begins with its length in one byte, so it holds at most 255 bytes; the 289 bytes
  // here become blocks of 255 and 34.
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    gif.append(char(block.size())).append(block);
  }
  // An empty block closes the image data, and the semicolon closes the file.
  return gif.append('\0').append(';');
}

TEST_F(Images, EveryFormatLoadsWithItsSize) {
  const QList<QByteArray> readable = QImageReader::supportedImageFormats();
  for (const char* format : {"bmp", "png", "gif", "jpg", "ico"}) {
    SCOPED_TRACE(format);
    // Checked first, so that a missing Qt image plugin is named as the cause and not taken for a
    // loading error.
    ASSERT_TRUE(readable.contains(format)) << "no reader installed";
    const QString name = QString("sample.") + format;
    if (QByteArray(format) == "gif") {
      WriteFile(name, SampleGif());
    } else {
      ASSERT_TRUE(Sample().save(dir_.filePath(name), format));
    }
    const QImage& image = Loaded(PathOf(name));
    EXPECT_EQ(image.size(), QSize(24, 16));
    if (QByteArray(format) != "jpg") {  // the one lossy format
      EXPECT_EQ(image.pixelColor(5, 5), QColor(200, 30, 40));
    }
  }
}

TEST_F(Images, RelativePathsStartAtTheCurrentDirectory) {
  ASSERT_TRUE(Sample().save(dir_.filePath("here.png")));
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir_.path());
  // Copies the size and puts the current directory back before the check, as the directory belongs
  // to the whole process.
  const QSize size = Loaded("here.png").size();
  QDir::setCurrent(before);
  EXPECT_EQ(size, QSize(24, 16));
}

TEST_F(Images, PathIsReadInTheCodePage) {
  ASSERT_TRUE(Sample().save(dir_.filePath(QString::fromUtf8("caf\u00e9.png"))));
  // The accented letter is one byte in the code page but two in the UTF-8 that PathOf gives, so
  // that part of the name is added by hand.
  EXPECT_EQ(Loaded(PathOf("caf") + "\xE9.png").size(), QSize(24, 16));
}

TEST_F(Images, EmptyPathIsTheEmptyPicture) { EXPECT_EQ(images_.LoadPicture(""), nullptr); }

TEST_F(Images, NoFileAtThePathIsFileNotFound) {
  EXPECT_EQ(ErrorOf(PathOf("nothere.bmp")), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf("nothere.bmp"), ErrorKind::FileNotFound);
  EXPECT_EQ(ErrorOf(dir_.path().toStdString()), ErrorKind::FileNotFound);  // a directory is no file
}

TEST_F(Images, FileThatIsNoImageIsInvalidPicture) {
  WriteFile("empty.bmp", "");
  WriteFile("text.png", "this is no picture\r\n");
  // 40 bytes hold the PNG signature and the whole header chunk, 33 bytes together, but no complete
  // image data. The file is thus recognised as a PNG and fails only when its pixels are read.
  WriteFile("cut.png", [] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Sample().save(&buffer, "png");
    return bytes.left(40);
  }());
  for (const char* name : {"empty.bmp", "text.png", "cut.png"}) {
    EXPECT_EQ(ErrorOf(PathOf(name)), ErrorKind::InvalidPicture) << name;
  }
}

// Qt reads more formats than the Windows window does; a program shows the
// same pictures on both systems.
TEST_F(Images, FormatsThatTheWindowsWindowCannotReadAreInvalidPicture) {
  for (const char* format : {"ppm", "xpm", "xbm"}) {
    SCOPED_TRACE(format);
    const QString name = QString("sample.") + format;
    ASSERT_TRUE(Sample().save(dir_.filePath(name), format));
    // The file is a sound image that Qt has just written, so it is refused for its format alone.
    EXPECT_EQ(ErrorOf(PathOf(name)), ErrorKind::InvalidPicture);
  }
}

// The bytes of a file in each format, as a program holds them packed.
QByteArray Encoded(const char* format) {
  if (QByteArray(format) == "gif") return SampleGif();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Sample().save(&buffer, format);
  return bytes;
}

// Bytes bring no file name, so the format has to be found from their contents.
TEST_F(Images, BytesLoadAsTheirFileDoesWhateverTheFormat) {
  for (const char* format : {"bmp", "png", "gif", "jpg", "ico"}) {
    SCOPED_TRACE(format);
    const QByteArray bytes = Encoded(format);
    // The size is passed along because image data contains zero bytes.
    const auto picture = images_.LoadPictureData(std::string_view(bytes.constData(), bytes.size()));
    const auto* qtPicture = dynamic_cast<const QtPicture*>(picture.get());
    ASSERT_NE(qtPicture, nullptr);
    EXPECT_EQ(qtPicture->image().size(), QSize(24, 16));
    if (QByteArray(format) != "jpg") {  // the one lossy format
      EXPECT_EQ(qtPicture->image().pixelColor(5, 5), QColor(200, 30, 40));
    }
  }
}

TEST_F(Images, BytesThatAreNoImageAreInvalidPicture) {
  // No bytes at all are an error here, whereas an empty path stands for the empty picture.
  const std::string cases[] = {"", "this is no picture\r\n", Encoded("png").left(40).toStdString()};
  for (const std::string& bytes : cases) {
    std::optional<ErrorKind> kind;
    try {
      images_.LoadPictureData(bytes);
    } catch (const Error& error) {
      kind = error.kind();
    }
    EXPECT_EQ(kind, ErrorKind::InvalidPicture) << bytes.size();
  }
}

}  // namespace
}  // namespace corvane
