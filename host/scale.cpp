/*
 * Turns scale units into pixels of the client area. Until a setter is called, the extents follow
 * the client size in twips; from then on they are fixed, and resizing changes the pixels per unit
 * instead.
 */
#include "host/scale.h"

#include <cmath>

#include "engine/error.h"

namespace corvane {
namespace {

// Pixels per scale unit; a client area of no size has none.
double PixelsPerUnit(int pixels, float units) {
  if (units == 0) return 0;
  return pixels / static_cast<double>(units);
}

void RefuseZero(float extent) {
  if (extent == 0) throw Error(ErrorKind::InvalidArgument);
}

}  // namespace

void Scale::SetClientSize(int widthPixels, int heightPixels) {
  clientWidth_ = widthPixels;
  clientHeight_ = heightPixels;
}

float Scale::width() const {
  if (userDefined_) return width_;
  return static_cast<float>(clientWidth_ * twips_.x);
}

float Scale::height() const {
  if (userDefined_) return height_;
  return static_cast<float>(clientHeight_ * twips_.y);
}

void Scale::SetLeft(float left) {
  BecomeUserDefined();
  left_ = left;
}

void Scale::SetTop(float top) {
  BecomeUserDefined();
  top_ = top;
}

void Scale::SetWidth(float width) {
  // Refused before anything changes, so a failed call leaves the scale as it was. Negative widths
  // pass and turn the axis round.
  RefuseZero(width);
  BecomeUserDefined();
  width_ = width;
}

void Scale::SetHeight(float height) {
  RefuseZero(height);
  BecomeUserDefined();
  height_ = height;
}

double Scale::PixelX(float x) const {
  // With left 100, width -100 and 200 pixels, x = 75 gives -25 * -2 = 50.
  return (static_cast<double>(x) - left_) * PixelsPerUnit(clientWidth_, width());
}

double Scale::PixelY(float y) const {
  return (static_cast<double>(y) - top_) * PixelsPerUnit(clientHeight_, height());
}

double Scale::PixelsAcross(float length) const {
  // The absolute extent keeps a length's sign the same on a reversed axis.
  return length * PixelsPerUnit(clientWidth_, std::fabs(width()));
}

double Scale::PixelsDown(float length) const {
  return length * PixelsPerUnit(clientHeight_, std::fabs(height()));
}

// The twips values that the client area gave so far become the user's own.
void Scale::BecomeUserDefined() {
  if (userDefined_) return;
  // Both extents are read before the flag is set, since width() and height() would otherwise
  // return the members being filled.
  width_ = width();
  height_ = height();
  userDefined_ = true;
}

}  // namespace corvane
