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

// A grey progressive JPEG of side x side pixels whose picture is in its
// first scan and that repeats an empty scan of every other coefficient
// `scans` times: a small file that takes its decoder long.
std::string SlowJpeg(int side, int scans);
// Small files of huge pictures: a PNG of one bit a pixel, all black, and
// one of 32 bits, RGBA, of the colour and opaque.
std::string BlackBitPng(int width, int height);
std::string SolidRgbaPng(int width, int height, uint32_t colour);

}  // namespace corvane::e2e
