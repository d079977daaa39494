/*
 * Keeps the window's pixels in a bitmap whose memory PixelSurface draws into directly. Resize
 * swaps in a new bitmap, and the copies bring either the changed part or a requested part onto the
 * window.
 */
#include "win32/surface.h"

#include <new>

namespace corvane::win32 {
namespace {

// A top-down 32-bit bitmap whose pixels the program writes itself.
GdiObject<HBITMAP> MakeBitmap(int width, int height, uint32_t*& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory.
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

}  // namespace

void Surface::Resize(int width, int height) {
  pixels_.Resize(width, height, [this](int newWidth, int newHeight) {
    uint32_t* pixels = nullptr;
    // The assignment deletes the previous bitmap, so pointers to its pixels end here; if
    // MakeBitmap throws, the previous one stays.
    bitmap_ = MakeBitmap(newWidth, newHeight, pixels);
    return pixels;
  });
}

void Surface::CopyChanges(HDC window) {
  if (!HasChanges()) return;
  const PixelRect changed = pixels_.TakeChanges();
  Copy(window, {changed.left, changed.top, changed.left + changed.width, changed.top + changed.height});
}

void Surface::Copy(HDC window, const RECT& part) const {
  if (!bitmap_) return;
  MemoryDc memory(window);
  // Declared after the memory context, so the bitmap is deselected before that context is deleted.
  const Selected selected(memory.get(), bitmap_.get());
  BitBlt(window, part.left, part.top, part.right - part.left, part.bottom - part.top, memory.get(), part.left, part.top,
         SRCCOPY);
}

}  // namespace corvane::win32
