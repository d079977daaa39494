// The window's coordinate system: scale left, top, width and height map
// scale units onto the pixels of the client area.
#pragma once

namespace corvane {

// 1440 twips to the logical inch of the screen.
struct TwipsPerPixel {
  double x;
  double y;

  static TwipsPerPixel ForDotsPerInch(double dpiX, double dpiY) { return {1440.0 / dpiX, 1440.0 / dpiY}; }
};

class Scale {
 public:
  explicit Scale(TwipsPerPixel twips) : twips_(twips) {}

  void SetClientSize(int widthPixels, int heightPixels);

  // Until a script sets one value, the scale is in twips from the client
  // area's top-left corner and its width and height follow the client area.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const;
  float height() const;

  // A width or height of 0 is refused; a negative one turns its axis round.
  void SetLeft(float left);
  void SetTop(float top);
  void SetWidth(float width);
  void SetHeight(float height);

  // The distance in pixels of a point from the client area's left or top
  // edge; not rounded, and outside the client area where the point is.
  double PixelX(float x) const;
  double PixelY(float y) const;

  // How many pixels a length in scale units covers, whichever way its axis runs.
  double PixelsAcross(float length) const;
  double PixelsDown(float length) const;

 private:
  void BecomeUserDefined();

  TwipsPerPixel twips_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool userDefined_ = false;
  float left_ = 0;
  float top_ = 0;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace corvane
