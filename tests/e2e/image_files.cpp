#include "tests/e2e/image_files.h"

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

}  // namespace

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
