#include "tests/e2e/image_files.h"

#include <algorithm>
#include <string_view>

#include "startup/crc32.h"

namespace corvane::e2e {
namespace {

void AppendBigEndian32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendChunk(std::string& png, const std::string& type, const std::string& data) {
  AppendBigEndian32(png, static_cast<uint32_t>(data.size()));
  png += type + data;
  AppendBigEndian32(png, Crc32(type + data));
}

uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// The zlib stream of the bytes in stored (uncompressed) deflate blocks.
std::string Stored(const std::string& bytes) {
  std::string stream = "\x78\x01";
  constexpr std::size_t kMaxBlock = 65535;
  for (std::size_t at = 0; at == 0 || at < bytes.size(); at += kMaxBlock) {
    const std::string block = bytes.substr(at, kMaxBlock);
    stream.push_back(at + kMaxBlock >= bytes.size() ? '\x01' : '\x00');
    AppendLittleEndian(stream, static_cast<uint32_t>(block.size()), 2);
    AppendLittleEndian(stream, static_cast<uint32_t>(~block.size() & 0xFFFF), 2);
    stream += block;
  }
  AppendBigEndian32(stream, Adler32(bytes));
  return stream;
}

// The bits of a JPEG scan, a zero stuffed after each 0xFF byte, the last
// byte filled up with ones.
class ScanBits {
 public:
  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<uint8_t>(byte_ << 1 | ((bits >> i) & 1));
      if (++filled_ == 8) Flush();
    }
  }
  std::string Finish() {
    while (filled_ != 0) Put(1, 1);
    return std::move(bytes_);
  }

 private:
  void Flush() {
    bytes_.push_back(static_cast<char>(byte_));
    if (byte_ == 0xFF) bytes_.push_back('\0');
    byte_ = 0;
    filled_ = 0;
  }
  std::string bytes_;
  uint8_t byte_ = 0;
  int filled_ = 0;
};

void AppendBigEndian16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

void AppendSegment(std::string& jpeg, char marker, const std::string& data) {
  jpeg += "\xFF";
  jpeg.push_back(marker);
  AppendBigEndian16(jpeg, static_cast<uint32_t>(data.size() + 2));
  jpeg += data;
}

// A Huffman table of one code, the bit 0, for the symbol.
std::string OneCodeTable(char tableClass, char symbol) {
  std::string table(1, tableClass);
  table.push_back('\x01');
  table += std::string(15, '\0');
  table.push_back(symbol);
  return table;
}

// The header of a scan of the one component from coefficient `first` to `last`.
std::string ScanHeader(char first, char last) { return std::string("\x01\x01\x00", 3) + first + last + '\0'; }

// A zlib stream in one block of deflate's fixed Huffman codes, of literal
// bytes and runs of zeros after a zero, each run copies of the byte before.
class FixedDeflate {
 public:
  void Literal(uint8_t byte) {
    if (byte < 144) {
      Code(0x30u + byte, 8);
    } else {
      Code(0x190u + (byte - 144u), 9);
    }
    Count(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
  void Zeros(std::size_t count) {
    while (count >= 3) {
      const std::size_t length = count >= 258 ? 258 : std::min<std::size_t>(count, 10);
      if (length == 258) {
        Code(0xC5, 8);  // length 258
      } else {
        Code(static_cast<uint32_t>(length - 2), 7);  // lengths 3 to 10
      }
      Code(0, 5);  // distance 1
      CountZeros(length);
      count -= length;
    }
    for (; count > 0; --count) Literal(0);
  }
  std::string Finish() {
    Code(0, 7);  // the end of the block
    if (bitCount_ > 0) Bits(0, 8 - bitCount_);
    AppendBigEndian32(stream_, (b_ << 16) | a_);
    return std::move(stream_);
  }

 private:
  void Bits(uint32_t bits, int count) {  // least significant bit first
    bitBuffer_ |= bits << bitCount_;
    bitCount_ += count;
    while (bitCount_ >= 8) {
      stream_.push_back(static_cast<char>(bitBuffer_ & 0xFF));
      bitBuffer_ >>= 8;
      bitCount_ -= 8;
    }
  }
  void Code(uint32_t code, int length) {  // Huffman codes go most significant bit first
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Count(std::string_view bytes) {
    for (const char c : bytes) {
      a_ = (a_ + static_cast<unsigned char>(c)) % 65521;
      b_ = (b_ + a_) % 65521;
    }
  }
  void CountZeros(std::size_t count) { b_ = static_cast<uint32_t>((b_ + uint64_t{count % 65521} * a_) % 65521); }

  // The zlib header, then the last block's flag and the fixed codes' type.
  std::string stream_ = "\x78\x01";
  uint32_t bitBuffer_ = 0b011;
  int bitCount_ = 3;
  uint32_t a_ = 1;
  uint32_t b_ = 0;
};

}  // namespace

std::string SlowJpeg(int side, int scans) {
  const int blocks = ((side + 7) / 8) * ((side + 7) / 8);
  std::string jpeg = "\xFF\xD8";
  AppendSegment(jpeg, '\xDB', std::string(1, '\0') + std::string(64, '\x01'));
  std::string frame = "\x08";
  AppendBigEndian16(frame, static_cast<uint32_t>(side));
  AppendBigEndian16(frame, static_cast<uint32_t>(side));
  frame += std::string("\x01\x01\x11\x00", 4);
  AppendSegment(jpeg, '\xC2', frame);
  AppendSegment(jpeg, '\xC4', OneCodeTable('\x00', '\x00') + OneCodeTable('\x10', '\xE0'));
  // Every block's DC difference is 0: mid grey.
  AppendSegment(jpeg, '\xDA', ScanHeader('\x00', '\x00'));
  ScanBits dc;
  for (int i = 0; i < blocks; ++i) dc.Put(0, 1);
  jpeg += dc.Finish();
  // Each scan says "no more coefficients" for runs of 32,767 blocks.
  ScanBits ac;
  for (int left = blocks; left > 0; left -= 32767) ac.Put(0x3FFF, 15);
  const std::string acData = ac.Finish();
  for (int i = 0; i < scans; ++i) {
    AppendSegment(jpeg, '\xDA', ScanHeader('\x01', '\x3F'));
    jpeg += acData;
  }
  return jpeg + "\xFF\xD9";
}

std::string BlackBitPng(int width, int height) {
  std::string header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, no interlace
  // Each row's filter byte and its pixels are all zeros.
  FixedDeflate rows;
  rows.Literal(0);
  rows.Zeros(static_cast<std::size_t>(height) * ((width + 7) / 8 + 1) - 1);
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", rows.Finish());
  AppendChunk(png, "IEND", "");
  return png;
}

std::string SolidRgbaPng(int width, int height, uint32_t colour) {
  std::string header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  // Each row is filtered by its left neighbour: the first pixel, then zeros.
  FixedDeflate rows;
  for (int y = 0; y < height; ++y) {
    rows.Literal(1);
    for (int shift = 16; shift >= 0; shift -= 8) rows.Literal(static_cast<uint8_t>(colour >> shift));
    rows.Literal(0xFF);
    rows.Literal(0);
    rows.Zeros(static_cast<std::size_t>(width - 1) * 4 - 1);
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", rows.Finish());
  AppendChunk(png, "IEND", "");
  return png;
}

std::string SolidPng(int width, int height, uint32_t colour) {
  std::string header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back('\0');  // no filter
    for (int x = 0; x < width; ++x) {
      for (int shift = 16; shift >= 0; shift -= 8) rows.push_back(static_cast<char>((colour >> shift) & 0xFF));
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", Stored(rows));
  AppendChunk(png, "IEND", "");
  return png;
}

std::string OneColourPng(int width, int height, uint32_t colour) {
  std::string header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string("\x01\x03\x00\x00\x00", 5);  // 1 bit, a palette, no interlace
  std::string palette;
  for (int shift = 16; shift >= 0; shift -= 8) palette.push_back(static_cast<char>((colour >> shift) & 0xFF));
  const std::size_t rowBytes = 1 + (static_cast<std::size_t>(width) + 7) / 8;  // no filter, then index 0
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", Stored(std::string(rowBytes * static_cast<std::size_t>(height), '\0')));
  AppendChunk(png, "IEND", "");
  return png;
}

std::string WithDamagedNote(std::string png) {
  std::string note;
  AppendChunk(note, "tEXt", std::string("Comment\0hi", 10));
  note.back() ^= 1;  // the checksum no longer fits
  constexpr std::size_t kAfterHeader = 8 + 12 + 13;
  return png.insert(kAfterHeader, note);
}

std::string SolidIco(int size, uint32_t colour) {
  const int maskRowBytes = ((size + 31) / 32) * 4;
  const uint32_t imageSize = static_cast<uint32_t>(40 + size * size * 4 + maskRowBytes * size);
  std::string ico;
  AppendLittleEndian(ico, 0, 2);
  AppendLittleEndian(ico, 1, 2);  // an icon
  AppendLittleEndian(ico, 1, 2);  // one image
  ico.push_back(static_cast<char>(size));
  ico.push_back(static_cast<char>(size));
  AppendLittleEndian(ico, 0, 2);   // no palette, reserved
  AppendLittleEndian(ico, 1, 2);   // planes
  AppendLittleEndian(ico, 32, 2);  // bits a pixel
  AppendLittleEndian(ico, imageSize, 4);
  AppendLittleEndian(ico, 22, 4);  // where the image begins
  // The image: a bitmap header whose height counts the mask's rows too.
  AppendLittleEndian(ico, 40, 4);
  AppendLittleEndian(ico, static_cast<uint32_t>(size), 4);
  AppendLittleEndian(ico, static_cast<uint32_t>(2 * size), 4);
  AppendLittleEndian(ico, 1, 2);
  AppendLittleEndian(ico, 32, 2);
  ico += std::string(24, '\0');
  for (int i = 0; i < size * size; ++i) AppendLittleEndian(ico, 0xFF000000u | colour, 4);
  ico += std::string(static_cast<std::size_t>(maskRowBytes * size), '\0');  // every pixel opaque
  return ico;
}

}  // namespace corvane::e2e
