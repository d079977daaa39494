// Writes the images of the runner's .ico file (8 bits a pixel with its
// transparency mask, as tools/icon/make_icon.py makes it) as C++ arrays of
// ARGB pixels, so that the runner shows its icon without reading an image
// format when it starts.
//
//   corvane-icon-pixels INPUT.ico OUTPUT.h
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Read(const Bytes& bytes, std::size_t at, int length) {
  if (at + length > bytes.size()) throw std::runtime_error("the icon file ends early");
  uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

struct Image {
  int side = 0;
  std::vector<uint32_t> argb;  // top row first
};

// One square image of the directory entry at `entry`: its palette, its
// colour rows and its mask rows, both bottom row first and padded to 4 bytes.
Image ImageAt(const Bytes& bytes, std::size_t entry) {
  const std::size_t header = Read(bytes, entry + 12, 4);
  const int side = static_cast<int>(Read(bytes, header + 4, 4));
  if (side <= 0 || side > 256 || Read(bytes, header + 8, 4) != 2u * side) throw std::runtime_error("not a square image");
  if (Read(bytes, header + 14, 2) != 8) throw std::runtime_error("not 8 bits a pixel");
  const uint32_t used = Read(bytes, header + 32, 4);
  const std::size_t palette = header + Read(bytes, header, 4);
  const std::size_t colours = palette + 4 * (used ? used : 256);
  const std::size_t colourRow = (side + 3) / 4 * 4;
  const std::size_t maskRow = ((side + 7) / 8 + 3) / 4 * 4;
  const std::size_t mask = colours + colourRow * side;
  Image image{side, {}};
  for (int y = 0; y < side; ++y) {
    const std::size_t row = side - 1 - y;
    for (int x = 0; x < side; ++x) {
      const uint32_t index = Read(bytes, colours + row * colourRow + x, 1);
      const bool transparent = Read(bytes, mask + row * maskRow + x / 8, 1) & (0x80 >> (x % 8));
      // A palette entry is blue, green, red and a spare byte: read as one
      // little-endian number, 0xRRGGBB.
      const uint32_t rgb = Read(bytes, palette + 4 * index, 3);
      image.argb.push_back(transparent ? 0 : 0xFF000000 | rgb);
    }
  }
  return image;
}

std::string Source(const std::vector<Image>& images) {
  std::string text =
      "// Made at build time by corvane-icon-pixels from qt/resources/corvane.ico.\n"
      "#pragma once\n\n#include <cstdint>\n\nnamespace corvane::own_icon {\n\n"
      "struct Image {\n  int side;\n  const uint32_t* argb;  // top row first\n};\n\n";
  char hex[32];
  for (const Image& image : images) {
    text += "inline constexpr uint32_t kPixels" + std::to_string(image.side) + "[] = {";
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
      std::snprintf(hex, sizeof hex, "%s0x%08X,", i % 8 ? " " : "\n    ", image.argb[i]);
      text += hex;
    }
    text += "\n};\n\n";
  }
  text += "inline constexpr Image kImages[] = {";
  for (const Image& image : images) {
    const std::string side = std::to_string(image.side);
    text += "{" + side + ", kPixels" + side + "}, ";
  }
  return text + "};\n\n}  // namespace corvane::own_icon\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-icon-pixels INPUT.ico OUTPUT.h\n");
    return 2;
  }
  try {
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) throw std::runtime_error("cannot open it");
    const Bytes bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<Image> images;
    const uint32_t count = Read(bytes, 4, 2);
    for (uint32_t i = 0; i < count; ++i) images.push_back(ImageAt(bytes, 6 + 16 * i));
    std::ofstream output(argv[2]);
    output << Source(images);
    if (!output) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-icon-pixels: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
