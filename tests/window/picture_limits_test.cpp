// The largest picture a window shows, read from the headers of image files
// made here byte by byte: only the header is written, so that no test needs
// a giant file.
#include "window/picture_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/error_of.h"

namespace corvane::testing {
namespace {

std::string BigEndian(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = bytes - 1; i >= 0; --i) text.push_back(static_cast<char>(value >> (8 * i)));
  return text;
}

std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text.push_back(static_cast<char>(value >> (8 * i)));
  return text;
}

// The signature and the header chunk, without its checksum or any data.
std::string Png(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13, 4) + "IHDR" + BigEndian(width, 4) +
         BigEndian(height, 4) + std::string("\x01\x00\x00\x00\x00", 5);
}

std::string Dib(std::int32_t width, std::int32_t height) {
  return LittleEndian(40, 4) + LittleEndian(static_cast<std::uint32_t>(width), 4) +
         LittleEndian(static_cast<std::uint32_t>(height), 4) + std::string(28, '\0');
}

std::string Bmp(std::int32_t width, std::int32_t height) { return "BM" + std::string(12, '\0') + Dib(width, height); }

// The 12-byte information header of the oldest BMPs, with 16-bit sizes.
std::string CoreBmp(std::uint16_t width, std::uint16_t height) {
  return "BM" + std::string(12, '\0') + LittleEndian(12, 4) + LittleEndian(width, 2) + LittleEndian(height, 2) +
         std::string(4, '\0');
}

std::string GifFrame(std::uint16_t width, std::uint16_t height) {
  // The descriptor, the LZW code size and one sub-block of data.
  return "\x2C" + std::string(4, '\0') + LittleEndian(width, 2) + LittleEndian(height, 2) + std::string(1, '\0') +
         "\x02\x01\x44" + std::string(1, '\0');
}

// A screen with a global colour table of two colours, a comment, the frames.
std::string Gif(std::uint16_t width, std::uint16_t height, const std::string& frames) {
  return "GIF89a" + LittleEndian(width, 2) + LittleEndian(height, 2) + "\x80" + std::string(2, '\0') +
         std::string(6, '\x7f') + "\x21\xFE\x03" + "abc" + std::string(1, '\0') + frames + "\x3B";
}

// An application segment of Exif size before the frame header.
std::string Jpeg(std::uint16_t width, std::uint16_t height, unsigned char frame = 0xC2) {
  return "\xFF\xD8\xFF\xE1" + BigEndian(2 + 60000, 2) + std::string(60000, 'e') + "\xFF" + std::string(1, '\xFF') +
         static_cast<char>(frame) + BigEndian(11, 2) + "\x08" + BigEndian(height, 2) + BigEndian(width, 2) +
         "\x01\x01\x11" + std::string(1, '\0') + "\xFF\xDA";
}

// An ICO of one image, the directory saying 16 x 16 and the image its own.
std::string Ico(const std::string& image) {
  return std::string("\0\0\1\0\1\0", 6) + "\x10\x10" + std::string(6, '\0') + LittleEndian(image.size(), 4) +
         LittleEndian(22, 4) + image;
}

struct Case {
  const char* name;
  std::string bytes;
  bool shown;
};

const Case kCases[] = {
    {"PNG of 20000 x 20000", Png(20000, 20000), false},
    {"PNG of 6000 x 6000", Png(6000, 6000), true},
    {"PNG of 16384 x 4096, the most of both", Png(16384, 4096), true},
    {"PNG one pixel too wide", Png(16385, 1), false},
    {"PNG one row too many for the area", Png(8192, 8193), false},
    {"PNG with a width beyond 2^31", Png(0x80000001u, 1), false},
    {"BMP of 16384 x 4096", Bmp(16384, 4096), true},
    {"BMP rows top-down", Bmp(4000, -4000), true},
    {"BMP top-down too tall", Bmp(100, -20000), false},
    {"BMP of the smallest negative height", Bmp(1, INT32_MIN), false},
    {"BMP with the core header", CoreBmp(20000, 1), false},
    {"GIF of 2000 x 2000", Gif(2000, 2000, GifFrame(2000, 2000)), true},
    {"GIF with a screen too wide", Gif(20000, 10, GifFrame(10, 10)), false},
    {"GIF with a frame too wide", Gif(10, 10, GifFrame(10, 10) + GifFrame(20000, 10)), false},
    {"GIF with frames too many together", Gif(6000, 6000, GifFrame(6000, 6000) + GifFrame(6000, 6000)), false},
    {"progressive JPEG of 8000 x 8000", Jpeg(8000, 8000), true},
    {"baseline JPEG of 20000 x 100", Jpeg(20000, 100, 0xC0), false},
    {"JPEG too large after an Exif segment", Jpeg(9000, 9000), false},
    {"ICO of a PNG too large", Ico(Png(20000, 20000)), false},
    {"ICO of a DIB whose height counts the mask", Ico(Dib(8192, 2 * 8192)), true},
    {"ICO of a DIB too large", Ico(Dib(16384, 2 * 16384)), false},
    {"another format", "P6\n20000 20000\n255\n", true},
    {"a PNG cut short in its header", Png(20000, 20000).substr(0, 20), true},
    {"nothing", "", true},
};

TEST(PictureLimits, AHeaderThatDeclaresMoreIsAnInvalidPicture) {
  for (const Case& c : kCases) {
    EXPECT_EQ(ErrorOf([&] { RefuseOversizedPicture(c.bytes); }),
              c.shown ? std::nullopt : std::optional(ErrorKind::InvalidPicture))
        << c.name;
  }
}

TEST(PictureLimits, ADecodedPictureIsShownUpTo16384ASideAnd64Megapixels) {
  EXPECT_TRUE(IsWithinPictureLimits(16384, 4096));
  EXPECT_TRUE(IsWithinPictureLimits(1, 16384));
  EXPECT_FALSE(IsWithinPictureLimits(16385, 1));
  EXPECT_FALSE(IsWithinPictureLimits(8193, 8192));
}

}  // namespace
}  // namespace corvane::testing
