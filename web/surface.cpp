#include "web/surface.h"

namespace corvane::web {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// 0xRRGGBB as the canvas's bytes R, G, B, A read on a little-endian machine.
uint32_t PixelOf(uint32_t colour) {
  return kOpaque | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

Surface::Surface(uint32_t background, uint32_t drawing)
    : pixels_(PixelOf(background), PixelOf(drawing), kOpaque) {}

void Surface::Resize(int width, int height) {
  pixels_.Resize(width, height, [this](int newWidth, int newHeight) {
    storage_.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    return storage_.data();
  });
}

uint32_t Surface::ColourAt(int x, int y) const {
  const uint32_t pixel = pixels_.PixelAt(x, y);
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace corvane::web
