/*
 * Composes a client area's pixels from the background colour, the picture and a mask of what is
 * drawn. Because the mask is kept apart from the pixels, a resize, a new picture or a clear can
 * rebuild them through Recompose. Changes gather in one rectangle, which TakeChanges hands over
 * and empties. Resize has to come before Light, since it obtains the storage.
 */
#include "window/pixel_surface.h"

#include <algorithm>

namespace corvane {
namespace {

// Straight alpha over an opaque pixel, channel by channel in either order.
uint32_t Blend(uint32_t over, uint32_t under, uint32_t opaque) {
  const uint32_t alpha = over >> 24;
  uint32_t result = opaque;
  for (int shift : {0, 8, 16}) {
    const uint32_t top = (over >> shift) & 0xFF;
    const uint32_t bottom = (under >> shift) & 0xFF;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 over 51 gives 32077 / 255, about
    // 125.8, and is stored as 126.
    result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void PixelSurface::Resize(int width, int height, const Storage& storage) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  drawn_.Resize(width, height);
  pixels_ = storage(width, height);
  width_ = width;
  height_ = height;
  // Runs last because Index uses the new width_ as its row length; it writes every pixel, so
  // nothing depends on what the new storage held.
  Recompose({0, 0, width_, height_});
}

void PixelSurface::SetPicture(const PixelPicture* picture) {
  picture_.clear();
  pictureWidth_ = picture ? picture->width() : 0;
  pictureHeight_ = picture ? picture->height() : 0;
  if (picture) {
    picture_.reserve(picture->pixels().size());
    for (uint32_t pixel : picture->pixels()) picture_.push_back(Blend(pixel, background_, opaque_));
  }
  Recompose({0, 0, width_, height_});
}

void PixelSurface::Light(const LinePixels& line) {
  LightMarked(line, pixels_, width_, drawing_, drawn_);
  const PixelRect bounds = line.Bounds();
  MarkChanged(bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height);
}

void PixelSurface::Clear() { Clear({0, 0, width_, height_}); }

void PixelSurface::Clear(const PixelRect& part) {
  const int left = std::clamp(part.left, 0, width_);
  const int top = std::clamp(part.top, 0, height_);
  // With `left` as the lower bound, a part outside the surface becomes empty, not negative. On a
  // surface 100 wide, left -5 and width 20 clear columns 0 to 14.
  const int right = std::clamp(part.left + part.width, left, width_);
  const int bottom = std::clamp(part.top + part.height, top, height_);
  for (int y = top; y < bottom; ++y) {
    drawn_.Clear(left, right, y);
  }
  Recompose({left, top, right - left, bottom - top});
}

uint32_t PixelSurface::Underneath(int x, int y) const {
  if (x < pictureWidth_ && y < pictureHeight_) return picture_[static_cast<std::size_t>(y) * pictureWidth_ + x];
  return background_;
}

void PixelSurface::Recompose(const PixelRect& part) {
  for (int y = part.top; y < part.top + part.height; ++y) {
    for (int x = part.left; x < part.left + part.width; ++x) {
      pixels_[Index(x, y)] = drawn_.Drawn(x, y) ? drawing_ : Underneath(x, y);
    }
  }
  MarkChanged(part.left, part.top, part.left + part.width, part.top + part.height);
}

void PixelSurface::MarkChanged(int left, int top, int right, int bottom) {
  // An empty rectangle is replaced, not merged, or its zeros would stretch the first change to the
  // top-left corner.
  if (!HasChanges()) {
    changedLeft_ = left, changedTop_ = top, changedRight_ = right, changedBottom_ = bottom;
    return;
  }
  changedLeft_ = std::min(changedLeft_, left);
  changedTop_ = std::min(changedTop_, top);
  changedRight_ = std::max(changedRight_, right);
  changedBottom_ = std::max(changedBottom_, bottom);
}

PixelRect PixelSurface::TakeChanges() {
  const PixelRect changed{changedLeft_, changedTop_, changedRight_ - changedLeft_, changedBottom_ - changedTop_};
  changedLeft_ = changedTop_ = changedRight_ = changedBottom_ = 0;
  return changed;
}

}  // namespace corvane
