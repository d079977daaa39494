/*
 * Keeps what scripts draw in a transparent image of the client area's size, apart from the picture
 * and the background beneath it. Lines are clipped in real coordinates, then turned into pixels
 * and painted into that image. Paint lays the layers together, and ColourAt runs the same Paint on
 * a single pixel, so that both agree on what is shown.
 */
#include "host/drawing_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane {
namespace {

// Cuts the line from a to b down to the part inside the rectangle
// [0, width] x [0, height] (Liang and Barsky), so that no painter meets
// coordinates far beyond the client area. Nothing when no part is inside.
std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, double width, double height) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double enter = 0;
  double leave = 1;
  const double towards[4] = {-dx, dx, -dy, dy};
  // For the left, right, top and bottom edge, the distance from a to the edge, negative when a is
  // beyond it. Divided by the movement towards that edge, it gives the fraction of the line at
  // which the edge is crossed.
  const double room[4] = {a.x(), width - a.x(), a.y(), height - a.y()};
  for (int edge = 0; edge < 4; ++edge) {
    if (towards[edge] == 0) {
      // A line parallel to the edge never crosses it: it is wholly beyond it or not limited by it.
      // This also avoids dividing by zero, as for a line of one point.
      if (room[edge] < 0) return std::nullopt;
      continue;
    }
    const double t = room[edge] / towards[edge];
    // Moving away from an edge enters the rectangle, moving towards it leaves. From (-10, 5) to
    // (10, 5), the left edge gives t = -10 / -20 = 0.5, so the line starts at (0, 5).
    if (towards[edge] < 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  if (enter > leave) return std::nullopt;
  return std::pair{QPointF(a.x() + enter * dx, a.y() + enter * dy), QPointF(a.x() + leave * dx, a.y() + leave * dy)};
}

int PixelIndex(double position, int extent) {
  // A position on the far edge belongs to the last pixel: 100.0 in an extent of 100 gives 99. The
  // extent must be at least 1, so callers first rule out a null drawing.
  return std::clamp(static_cast<int>(std::floor(position)), 0, extent - 1);
}

// The pixel of a point in the client area or on its edge.
QPoint PixelOf(QPointF position, QSize size) {
  return QPoint(PixelIndex(position.x(), size.width()), PixelIndex(position.y(), size.height()));
}

}  // namespace

void DrawingSurface::Resize(QSize size) {
  QImage resized(size, QImage::Format_ARGB32_Premultiplied);
  resized.fill(Qt::transparent);
  // The old drawing keeps its place at the top left and is cut where the new size is smaller. An
  // empty size gives a null image, on which no painter can work.
  if (!resized.isNull() && !drawing_.isNull()) QPainter(&resized).drawImage(0, 0, drawing_);
  drawing_ = std::move(resized);
}

void DrawingSurface::Clear() { drawing_.fill(Qt::transparent); }

void DrawingSurface::Clear(const QRegion& region) {
  if (drawing_.isNull()) return;
  QPainter painter(&drawing_);
  // Under the default mode, painting a transparent colour would leave the pixels as they were.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect& rect : region) painter.fillRect(rect, Qt::transparent);
}

std::optional<QPoint> DrawingSurface::PixelAt(QPointF position) const {
  const double width = drawing_.width();
  const double height = drawing_.height();
  const bool inside = position.x() >= 0 && position.x() <= width && position.y() >= 0 && position.y() <= height;
  if (drawing_.isNull() || !inside) return std::nullopt;
  return PixelOf(position, drawing_.size());
}

QRect DrawingSurface::DrawLine(QPointF from, QPointF to, const QColor& colour) {
  if (drawing_.isNull()) return QRect();
  const auto clipped = ClipLine(from, to, drawing_.width(), drawing_.height());
  if (!clipped) return QRect();
  const QPoint start = PixelOf(clipped->first, drawing_.size());
  const QPoint end = PixelOf(clipped->second, drawing_.size());
  QPainter painter(&drawing_);
  // The square cap covers the end pixel too, which a flat cap would not.
  painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(start, end);
  return QRect(start, end).normalized();
}

QRect DrawingSurface::DrawPixel(QPoint pixel, const QColor& colour) {
  // The pixel must lie inside the drawing. Its colour is replaced, not blended as a painter would
  // do with a translucent one.
  drawing_.setPixelColor(pixel, colour);
  return QRect(pixel, QSize(1, 1));
}

void DrawingSurface::Paint(QPainter& painter, const QRect& area, const QColor& background) const {
  painter.fillRect(area, background);
  if (!picture_.isNull()) painter.drawImage(area.topLeft(), picture_, area);
  painter.drawImage(area.topLeft(), drawing_, area);
}

QColor DrawingSurface::ColourAt(QPoint pixel, const QColor& background) const {
  QImage shown(1, 1, QImage::Format_RGB32);
  QPainter painter(&shown);
  // Moves the wanted pixel to (0, 0), the only one the image has.
  painter.translate(-pixel);
  Paint(painter, QRect(pixel, QSize(1, 1)), background);
  painter.end();
  return shown.pixelColor(0, 0);
}

}  // namespace corvane
