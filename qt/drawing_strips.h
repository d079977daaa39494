// What has been drawn on the window, in pixels of the client area, kept in
// strips of rows across it. A strip is made when something is first drawn in
// it, so a window with nothing drawn holds no image; a change of size copies
// one strip at a time, so no second copy of the whole drawing is ever held.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "window/window_backend.h"

class QPainter;

namespace corvane {

class DrawingStrips {
 public:
  // Keeps what is drawn inside both the old and the new size; the new part
  // holds nothing drawn.
  void Resize(QSize size);

  // Writes each pixel of the line, all inside the size, straight into its
  // strip; `ink` is premultiplied. Gives back the rectangle that holds them.
  QRect Light(const LinePixels& line, QRgb ink);
  void Clear();
  void Clear(const QRect& area);

  // What is drawn in the area, over what the painter has there.
  void Paint(QPainter& painter, const QRect& area) const;

 private:
  static constexpr int kStripRows = 32;

  // The image and its first pixel, taken once so that lighting a pixel does
  // not ask the image again; both null where nothing has been drawn since
  // the strip was last cleared.
  struct Strip {
    QImage image;
    QRgb* pixels = nullptr;
  };

  // False when the image cannot be made.
  bool Make(std::size_t index);
  // Makes each strip of rows top to bottom (excluded) that is not made yet;
  // false when one of them cannot be made.
  bool MakeRows(int top, int bottom);
  // Points the table of rows at the strip's rows, or at none.
  void PointRows(std::size_t index);
  QRect StripRect(std::size_t index) const;

  QSize size_;
  std::vector<Strip> strips_;
  // The first pixel of each row, null in a strip that is not made: a line
  // looks its rows up here, with nothing to work out a pixel at a time.
  std::vector<QRgb*> rows_;
};

}  // namespace corvane
