#include "win32/surface.h"

#include <algorithm>

#include "win32/win32_picture.h"

namespace corvane::win32 {
namespace {

// A top-down 32-bit bitmap whose pixels the program writes itself.
GdiObject<HBITMAP> MakeBitmap(int width, int height, uint32_t*& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  pixels = bitmap ? static_cast<uint32_t*>(bits) : nullptr;
  if (!bitmap) throw std::bad_alloc();
  return bitmap;
}

uint32_t Blend(uint32_t over, uint32_t under) {
  const uint32_t alpha = over >> 24;
  uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t top = (over >> shift) & 0xFF;
    const uint32_t bottom = (under >> shift) & 0xFF;
    result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void Surface::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  drawn_.Resize(width, height);
  bitmap_ = MakeBitmap(width, height, pixels_);
  width_ = width;
  height_ = height;
  Recompose({0, 0, width_, height_});
}

void Surface::SetPicture(const Win32Picture* picture) {
  picture_.clear();
  pictureWidth_ = picture ? picture->width() : 0;
  pictureHeight_ = picture ? picture->height() : 0;
  if (picture) {
    picture_.reserve(picture->pixels().size());
    for (uint32_t pixel : picture->pixels()) picture_.push_back(Blend(pixel, background_));
  }
  Recompose({0, 0, width_, height_});
}

void Surface::Light(const LinePixels& line) {
  LightMarked(line, pixels_, width_, drawing_, drawn_);
  const PixelRect bounds = line.Bounds();
  MarkChanged(bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height);
}

void Surface::Clear() { Clear({0, 0, width_, height_}); }

void Surface::Clear(const PixelRect& part) {
  const int left = std::clamp(part.left, 0, width_);
  const int top = std::clamp(part.top, 0, height_);
  const int right = std::clamp(part.left + part.width, left, width_);
  const int bottom = std::clamp(part.top + part.height, top, height_);
  for (int y = top; y < bottom; ++y) {
    drawn_.Clear(left, right, y);
  }
  Recompose({left, top, right - left, bottom - top});
}

uint32_t Surface::Underneath(int x, int y) const {
  if (x < pictureWidth_ && y < pictureHeight_) return picture_[static_cast<std::size_t>(y) * pictureWidth_ + x];
  return background_;
}

void Surface::Recompose(const PixelRect& part) {
  for (int y = part.top; y < part.top + part.height; ++y) {
    for (int x = part.left; x < part.left + part.width; ++x) {
      pixels_[Index(x, y)] = drawn_.Drawn(x, y) ? drawing_ : Underneath(x, y);
    }
  }
  MarkChanged(part.left, part.top, part.left + part.width, part.top + part.height);
}

void Surface::MarkChanged(int left, int top, int right, int bottom) {
  if (!HasChanges()) {
    changed_ = {left, top, right, bottom};
    return;
  }
  changed_ = {std::min<LONG>(changed_.left, left), std::min<LONG>(changed_.top, top),
              std::max<LONG>(changed_.right, right), std::max<LONG>(changed_.bottom, bottom)};
}

void Surface::CopyChanges(HDC window) {
  if (!HasChanges()) return;
  Copy(window, changed_);
  changed_ = {};
}

void Surface::Copy(HDC window, const RECT& part) const {
  if (!bitmap_) return;
  MemoryDc memory(window);
  const Selected selected(memory.get(), bitmap_.get());
  BitBlt(window, part.left, part.top, part.right - part.left, part.bottom - part.top, memory.get(), part.left, part.top,
         SRCCOPY);
}

}  // namespace corvane::win32
