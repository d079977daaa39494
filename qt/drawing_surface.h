// What the window shows under its controls: the background colour, the
// background picture and what has been drawn since that part was last
// repainted by the window system. Coordinates are pixels of the client area.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <optional>

class QPainter;

namespace corvane {

class DrawingSurface {
 public:
  // The surface starts with no pixels. A new size keeps what is drawn inside
  // both the old and the new size; the new part holds nothing drawn.
  void Resize(QSize size);

  void Clear();
  void Clear(const QRegion& region);

  // The pixel that holds a point: a point on the right or bottom edge
  // belongs to the last pixel, a point outside the client area to none.
  std::optional<QPoint> PixelAt(QPointF position) const;

  // Each gives back the part of the client area that changed.
  QRect DrawLine(QPointF from, QPointF to, const QColor& colour);
  QRect DrawPixel(QPoint pixel, const QColor& colour);

  // A null image removes the picture.
  void SetPicture(QImage picture) { picture_ = std::move(picture); }

  void Paint(QPainter& painter, const QRect& area, const QColor& background) const;
  QColor ColourAt(QPoint pixel, const QColor& background) const;

 private:
  QImage drawing_;
  QImage picture_;
};

}  // namespace corvane
