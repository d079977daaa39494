/*
 * Finds the sizes that a picture file states in its headers, without decoding a pixel.
 * DeclaredPictureSizes tells the format by the leading bytes and hands a HeaderBytes to that
 * format's reader, which steps through the file by offsets. A read past the end ends the walk: the
 * GIF and icon readers keep the images found so far, the others give an empty result. PngAt and
 * DibAt take an offset because an icon holds such images inside it.
 */
#include "window/picture_header.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {
namespace {

// Reads at byte positions, and says "no more" past the end of the file.
class HeaderBytes {
 public:
  // The size is asked for once and bounds each later read; the reader is held by reference and
  // must outlive this object.
  explicit HeaderBytes(ByteReader& file) : file_(file), size_(file.Size()) {}

  template <std::size_t N>
  std::optional<std::array<unsigned char, N>> At(std::uint64_t offset) const {
    std::array<unsigned char, N> bytes{};
    // Subtracting from size_, after offset is known not to exceed it, avoids the wrap that offset
    // + N could have with a huge offset.
    if (offset > size_ || N > size_ - offset) return std::nullopt;
    file_.ReadAt(offset, {reinterpret_cast<char*>(bytes.data()), N});
    return bytes;
  }
  bool Starts(std::uint64_t offset, std::string_view signature) const {
    if (offset > size_ || signature.size() > size_ - offset) return false;
    std::string text(signature.size(), '\0');
    file_.ReadAt(offset, text);
    return text == signature;
  }

 private:
  ByteReader& file_;
  std::uint64_t size_;
};

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

std::uint32_t LittleEndian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// A signed 32-bit size, whose sign only says which way the rows run.
std::uint64_t Magnitude(std::uint32_t value) {
  // Widened to 64 bits before the sign is turned, since -2147483648 has no positive counterpart in
  // 32 bits.
  const auto size = static_cast<std::int64_t>(static_cast<std::int32_t>(value));
  return static_cast<std::uint64_t>(size < 0 ? -size : size);
}

DeclaredSizes Images(std::vector<PictureSize> images, PictureSize canvas = {}) {
  DeclaredSizes declared;
  declared.images = std::move(images);
  declared.canvas = canvas;
  return declared;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The IHDR chunk comes first: its length and name, then width and height.
std::optional<PictureSize> PngAt(const HeaderBytes& file, std::uint64_t offset) {
  if (!file.Starts(offset, kPngSignature)) return std::nullopt;
  // The 16 bytes after the signature are length, name, width and height, four bytes each.
  const auto header = file.At<16>(offset + 8);
  if (!header || std::string_view(reinterpret_cast<const char*>(header->data() + 4), 4) != "IHDR") return std::nullopt;
  return PictureSize{BigEndian(header->data() + 8, 4), BigEndian(header->data() + 12, 4)};
}

// The information header of a DIB: the 12-byte core form has 16-bit sizes.
std::optional<PictureSize> DibAt(const HeaderBytes& file, std::uint64_t offset) {
  const auto header = file.At<12>(offset);
  if (!header) return std::nullopt;
  const std::uint32_t headerSize = LittleEndian(header->data(), 4);
  if (headerSize == 12) return PictureSize{LittleEndian(header->data() + 4, 2), LittleEndian(header->data() + 6, 2)};
  return PictureSize{Magnitude(LittleEndian(header->data() + 4, 4)), Magnitude(LittleEndian(header->data() + 8, 4))};
}

DeclaredSizes Bmp(const HeaderBytes& file) {
  // The information header follows the 14-byte file header.
  const auto size = DibAt(file, 14);
  if (!size) return {};
  return Images({*size});
}

// Each directory entry names its image, a PNG or a DIB whose height counts
// the mask's rows too.
DeclaredSizes Ico(const HeaderBytes& file) {
  const auto header = file.At<6>(0);
  if (!header) return {};
  const std::uint32_t count = LittleEndian(header->data() + 4, 2);
  std::vector<PictureSize> sizes;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The directory starts after the 6-byte header with 16 bytes an entry, so entry 2 is at 38. A
    // count larger than the file holds stops at the first entry cut short.
    const auto entry = file.At<16>(6 + 16 * std::uint64_t{i});
    if (!entry) break;
    const std::uint32_t offset = LittleEndian(entry->data() + 12, 4);
    if (const auto png = PngAt(file, offset)) {
      sizes.push_back(*png);
    } else if (auto dib = DibAt(file, offset)) {
      // A 32 by 32 icon states a height of 64 here.
      dib->height /= 2;
      sizes.push_back(*dib);
    } else {
      // Reached when the entry's offset leaves no room for a header. The entry's own sizes are
      // single bytes, where 0 stands for 256.
      sizes.push_back({(*entry)[0] ? (*entry)[0] : 256u, (*entry)[1] ? (*entry)[1] : 256u});
    }
  }
  return Images(std::move(sizes));
}

// The screen, then every image descriptor, passing over colour tables,
// extensions and the data in their sub-blocks.
DeclaredSizes Gif(const HeaderBytes& file) {
  const auto screen = file.At<7>(6);
  if (!screen) return {};
  const PictureSize canvas{LittleEndian(screen->data(), 2), LittleEndian(screen->data() + 2, 2)};
  std::vector<PictureSize> sizes;
  // Bit 7 says that a table follows, and the low three bits give its length at three bytes a
  // colour: flags 0x87 give 3 << 8 = 768 bytes for 256 colours.
  auto colourTable = [](unsigned char flags) -> std::uint64_t { return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0; };
  // 13 is the 6-byte signature and the 7-byte screen descriptor.
  std::uint64_t at = 13 + colourTable((*screen)[4]);
  // Moves `at` past a chain of length-prefixed blocks and its closing zero length; false when the
  // file ends before that zero.
  auto passSubBlocks = [&] {
    while (const auto length = file.At<1>(at)) {
      ++at;
      if ((*length)[0] == 0) return true;
      at += (*length)[0];
    }
    return false;
  };
  while (const auto introducer = file.At<1>(at)) {
    if ((*introducer)[0] == 0x21) {
      // Passes the introducer and the label; the rest of an extension is sub-blocks.
      at += 2;
    } else if ((*introducer)[0] == 0x2C) {
      const auto image = file.At<10>(at);
      if (!image) break;
      sizes.push_back({LittleEndian(image->data() + 5, 2), LittleEndian(image->data() + 7, 2)});
      // The descriptor, its own colour table if it has one, and the one byte of code size that
      // stands before the image data.
      at += 10 + colourTable((*image)[9]) + 1;
    } else {
      break;
    }
    if (!passSubBlocks()) break;
  }
  return Images(std::move(sizes), canvas);
}

bool IsStartOfFrame(unsigned char marker) {
  // C4, C8 and CC lie within the range but are no frame headers: C4 holds Huffman tables, C8 is
  // reserved and CC sets up arithmetic coding.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments up to the first frame header, which holds height and width.
DeclaredSizes Jpeg(const HeaderBytes& file) {
  std::uint64_t at = 2;
  while (const auto segment = file.At<4>(at)) {
    if ((*segment)[0] != 0xFF) return {};
    const unsigned char marker = (*segment)[1];
    // A marker may be preceded by extra FF bytes, so step one byte and read again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // The markers that stand alone, without a length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    // The scan data or the end of the image came before a frame header, so there is no size to
    // tell.
    if (marker == 0xDA || marker == 0xD9) return {};
    if (IsStartOfFrame(marker)) {
      // After the marker and length come one byte of sample precision, then the sizes.
      const auto frame = file.At<5>(at + 4);
      if (!frame) return {};
      return Images({{BigEndian(frame->data() + 3, 2), BigEndian(frame->data() + 1, 2)}});
    }
    // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
    // Even a length of 0 moves on, so the loop ends.
    at += 2 + BigEndian(segment->data() + 2, 2);
  }
  return {};
}

}  // namespace

DeclaredSizes DeclaredPictureSizes(ByteReader& file) {
  const HeaderBytes bytes(file);
  if (const auto png = PngAt(bytes, 0)) return Images({*png});
  if (bytes.Starts(0, "BM")) return Bmp(bytes);
  if (bytes.Starts(0, "GIF87a") || bytes.Starts(0, "GIF89a")) return Gif(bytes);
  if (bytes.Starts(0, "\xFF\xD8")) return Jpeg(bytes);
  // The explicit length of 4 keeps the zero bytes, at the first of which a plain literal would
  // end. Type 1 is an icon and type 2 a cursor, with the same directory layout.
  if (bytes.Starts(0, std::string_view("\0\0\1\0", 4)) || bytes.Starts(0, std::string_view("\0\0\2\0", 4))) {
    return Ico(bytes);
  }
  return {};
}

}  // namespace corvane
