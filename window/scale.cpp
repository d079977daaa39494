#include "window/scale.h"

#include <cmath>

#include "core/error.h"

namespace corvane {
namespace {

// How many pixels of a client area `pixels` wide a distance in scale units
// covers, where `units` span it; multiplied first, so that the far edge of
// the client area comes out as exactly its size.
double PixelsOf(double distance, int pixels, float units) {
  if (units == 0) return 0;
  return distance * pixels / units;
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
  return PixelsOf(static_cast<double>(x) - left_, clientWidth_, width());
}

double Scale::PixelY(float y) const {
  return PixelsOf(static_cast<double>(y) - top_, clientHeight_, height());
}

double Scale::PixelsAcross(float length) const {
  return PixelsOf(length, clientWidth_, std::fabs(width()));
}

double Scale::PixelsDown(float length) const {
  return PixelsOf(length, clientHeight_, std::fabs(height()));
}

// The twips values that the client area gave so far become the user's own.
void Scale::BecomeUserDefined() {
  if (userDefined_) return;
  width_ = width();
  height_ = height();
  userDefined_ = true;
}

}  // namespace corvane
