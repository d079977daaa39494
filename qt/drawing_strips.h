// What has been drawn on the window, in pixels of the client area, kept in
// strips of rows across it. A strip is made when something is first drawn in
// it, so a window with nothing drawn holds no image; a change of size copies
// one strip at a time, so no second copy of the whole drawing is ever held.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <span>
#include <vector>

#include "window/window_backend.h"

class QPainter;

namespace corvane {

class DrawingStrips {
 public:
  // Keeps what is drawn inside both the old and the new size; the new part
  // holds nothing drawn.
  void Resize(QSize size);

  // The spans lie inside the size; `ink` is premultiplied. Gives back the
  // rectangle that holds them.
  QRect Light(std::span<const PixelSpan> spans, QRgb ink);
  void Clear();
  void Clear(const QRect& area);

  // What is drawn in the area, over what the painter has there.
  void Paint(QPainter& painter, const QRect& area) const;

 private:
  static constexpr int kStripRows = 32;

  QImage MadeStrip() const;
  QRect StripRect(std::size_t index) const;

  QSize size_;
  // Null where nothing has been drawn since the strip was last cleared.
  std::vector<QImage> strips_;
};

}  // namespace corvane
