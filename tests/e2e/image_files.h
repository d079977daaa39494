// Small image files of one colour, written byte by byte so that the
// end-to-end tests need no image library: a PNG and a one-image ICO.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::e2e {

// A PNG of width x height pixels of the colour 0xRRGGBB.
std::string SolidPng(int width, int height, uint32_t colour);
// The same with one bit a pixel and a palette of that one colour: a large
// picture in a small file, and small for the decoders too.
std::string OneColourPng(int width, int height, uint32_t colour);
// The PNG with a text note whose checksum is wrong after its header: a
// damage that readers of PNG files pass over, showing the picture.
std::string WithDamagedNote(std::string png);
// An ICO holding one image of size x size pixels of the colour, 32 bits a
// pixel.
std::string SolidIco(int size, uint32_t colour);

}  // namespace corvane::e2e
